#pragma once
// LayerArt: the shapes of one background layer, built once from a seed and replayed every frame.
//
// Shapes live in a tile `period` units wide that repeats along x, so a layer covers any camera
// position; a shape may overhang its tile (the neighbouring copies are drawn too). Shapes draw in
// the order they were added, each across every visible tile, so a haze band added after a ridge
// veils that ridge everywhere. Motion (drifting clouds, pulsing lava, flickering lanterns, rising
// smoke, lightning) is a pure function of game time: the art keeps no per-frame state.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace eng {
class Painter;
}

namespace content {

enum class ArtMotion : std::uint8_t {
  None,
  Drift,    // slides along x at `speed` units/s, wrapped by the period: clouds, fog banks
  Pulse,    // alpha breathes down by `amount` at `speed` rad/s: lava glow, moon halo
  Flicker,  // alpha jitters down by `amount`, `speed` sets how fast: lanterns, embers in cracks
  Twinkle,  // a brief bright peak now and then: stars
  Rise,     // climbs `amount` units every 1/`speed` s, fading, growing by `grow`, leaning `lean`
  Flash,    // seen only while lightning flashes; `amount` = the bolt it belongs to, -1 any bolt
};

struct ArtMotionDef {
  ArtMotion kind = ArtMotion::None;
  float speed = 0;
  float amount = 0;
  float phase = 0;  // seconds (Drift: units) added to game time, so copies move out of step
  float grow = 0;   // Rise only: extra radius fraction at the top of the climb
  float lean = 0;   // Rise only: x offset at the top of the climb
};

/// Lightning brightness 0..1 at game time `t` (seconds), and which of `bolts` bolts strikes.
struct LightningState {
  float brightness = 0;
  int bolt = -1;
};
LightningState Lightning(double t, int bolts);

class LayerArt {
 public:
  explicit LayerArt(float period = 40) { setPeriod(period); }

  float period() const { return period_; }
  /// Width of the repeating tile in units; kept at least 1 so a tile always has room.
  void setPeriod(float period) { period_ = period < 1 ? 1 : period; }
  std::size_t shapeCount() const { return shapes_.size(); }
  /// How many bolts the Flash shapes of this layer name (for Lightning).
  void setBolts(int bolts) { bolts_ = bolts; }

  // --- Building (local units of the layer tile) ------------------------------------------------
  /// A full-width vertical gradient from `y0` to `y1`; extended flat below/above when asked.
  void Band(float y0, float y1, eng::Color bottom, eng::Color top, bool extendDown = false, bool extendUp = false,
            ArtMotionDef motion = {});
  /// A silhouette over `bottom`: `tops` are samples in increasing x.
  void Ridge(std::span<const eng::Vec2> tops, float bottom, eng::Color color, ArtMotionDef motion = {});
  /// A band between two curves sampled at the same x (snow caps, strata).
  void Strip(std::span<const eng::Vec2> bottoms, std::span<const eng::Vec2> tops, eng::Color color,
             ArtMotionDef motion = {});
  void Polygon(std::span<const eng::Vec2> points, eng::Color color, ArtMotionDef motion = {});
  void Rect(eng::Rect r, eng::Color color, ArtMotionDef motion = {});
  void Circle(eng::Vec2 center, float radius, eng::Color color, ArtMotionDef motion = {});
  void Glow(eng::Vec2 center, float radius, eng::Color inner, eng::Color outer, ArtMotionDef motion = {});
  void Capsule(eng::Vec2 a, eng::Vec2 b, float radius, eng::Color color, ArtMotionDef motion = {});
  void Polyline(std::span<const eng::Vec2> points, float width, eng::Color color, ArtMotionDef motion = {});

  // --- Drawing -------------------------------------------------------------------------------
  /// Draws the shapes that meet `visible` (layer units), at game time `time` seconds.
  void Draw(eng::Painter& painter, eng::Rect visible, double time) const;

 private:
  enum class Kind : std::uint8_t { Band, Strip, Polygon, Circle, Glow, Capsule, Polyline };
  struct Shape {
    Kind kind = Kind::Polygon;
    bool extendDown = false, extendUp = false;
    ArtMotionDef motion;
    eng::Color color, color2;
    std::uint32_t first = 0, count = 0;  // into points_ (Strip: bottom/top pairs)
    float radius = 0;                    // circle, glow, capsule radius; polyline width
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
  };
  struct Pose {
    eng::Vec2 offset;
    float alpha = 1;
    float scale = 1;
  };

  Shape& Add(Kind kind, std::span<const eng::Vec2> points, eng::Color color, ArtMotionDef motion, float pad);
  Pose PoseAt(const Shape& s, double time, const LightningState& flash) const;
  void DrawShape(eng::Painter& painter, const Shape& s, const Pose& pose, float tileX, eng::Rect visible) const;

  float period_ = 40;
  int bolts_ = 0;
  std::vector<Shape> shapes_;
  std::vector<eng::Vec2> points_;
};

}  // namespace content
