#pragma once
// What the renderer draws: Drawable components seen by a Camera.
//
// Every frame the renderer takes the engine's active drawables, sorts them by space (world
// first, then HUD), sorting layer, order in layer and creation, and calls Draw with a Painter whose
// transform is already the object's world transform, so Draw works in the object's local units.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class Painter;

/// Which camera draws a drawable: the world camera that follows the action, or the fixed HUD one.
enum class DrawSpace : std::uint8_t { World, Hud };

class Drawable : public Component {
 public:
  Drawable();
  ~Drawable() override;

  /// Draws in the object's local space. Called once per rendered frame while active and enabled.
  virtual void Draw(Painter& painter) = 0;
  /// A box in local units that holds everything Draw paints, for culling; false when unknown
  /// (then the drawable is never culled).
  virtual bool LocalBounds(Rect& /*out*/) const { return false; }

  DrawSpace space = DrawSpace::World;
  int sortingLayer = 0;   // larger draws later (on top)
  int orderInLayer = 0;   // larger draws later within a layer
  Color tint = Color::White();
  std::uint64_t sequence() const { return sequence_; }

 private:
  std::uint64_t sequence_;
};

/// An orthographic camera: its object's position is the centre of the view.
class Camera : public Component {
 public:
  Camera();
  ~Camera() override;

  DrawSpace space = DrawSpace::World;
  /// World units shown from the bottom to the top of the view.
  float viewHeight = 10;
  /// Width over height of the logical view.
  static constexpr float kAspect = 16.0f / 9.0f;
  Color background = Color::Hex(0x20242c);
  /// Screen shake offset added to the view centre, in world units (kept out of the transform).
  Vec2 shake{};

  Vec2 center() const;
  /// The world rectangle the camera shows.
  Rect viewRect() const;
};

}  // namespace eng
