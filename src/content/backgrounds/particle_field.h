#pragma once
// ParticleField: one depth slice of a weather (rain, snow or falling leaves).
//
// Particles live in a fixed array, all alive all the time: each falls through a box that repeats
// over the whole plane, and Draw shows every copy that meets the view, so the view is always full
// whatever the camera does and nothing is ever spawned or freed. Each particle has a depth: 1 is
// fixed in the world like the ground, smaller values slide with the camera like the far layers.
// A weather uses two fields: a far one behind the hills and a near one over the ground.

#include <array>
#include <cstdint>
#include <vector>

#include "content/backgrounds/art_random.h"
#include "engine/core/draw.h"

namespace content {

enum class WeatherKind : std::uint8_t { Rain, Snow, Leaves };

class ParticleField : public eng::Drawable {
 public:
  static constexpr int kCapacity = 192;
  static constexpr int kSplashCapacity = 24;
  /// The repeating box particles fall through, in world units: the view (17.8 x 10) plus room
  /// for a streak or a leaf to leave it before it wraps.
  static constexpr float kBoxWidth = 21;
  static constexpr float kBoxHeight = 12.5f;
  /// How far outside the view a particle is still drawn, in world units; no particle reaches
  /// further than this from its anchor, so nothing pops at the edges.
  static constexpr float kMargin = 0.8f;

  /// Fills the pool for `kind`; `near` picks the near slice (bigger, faster, world-fixed).
  void Setup(WeatherKind kind, bool near, std::uint64_t seed);

  WeatherKind kind() const { return kind_; }
  bool near() const { return near_; }
  /// Particles in the pool: fixed from Setup on.
  int particleCount() const { return count_; }
  /// Particle copies drawn by the last Draw.
  int drawnCount() const { return drawn_; }

  /// Draws every particle copy that meets the view.
  void Draw(eng::Painter& painter) override;

 protected:
  /// Moves the particles on scaled game time (the weather stops while the game is paused). Only
  /// drawing shows them, so the steps are owed until the next Draw, which takes them in order: a
  /// run that never draws (headless) never pays for them, and a drawn one sees the same weather.
  void Update() override;

 private:
  struct Particle {
    eng::Vec2 position;  // in the box, 0..kBoxWidth x 0..kBoxHeight
    eng::Vec2 velocity;  // world units per second
    float depth = 1;
    float size = 0.05f;
    float phase = 0;     // sway phase, radians
    float angle = 0;     // leaves: degrees
    float spin = 0;      // leaves: degrees per second
    float alpha = 1;
    std::uint8_t tone = 0;
  };
  struct Splash {
    float x = 0, y = 0;  // x in the box, y in the world
    float age = 0, life = 0.3f;
  };

  void DrawParticle(eng::Painter& painter, const Particle& p, eng::Vec2 at) const;
  void DrawSplash(eng::Painter& painter, const Splash& s, eng::Vec2 at) const;
  void RespawnSplash(Splash& s);
  void Advance(float dt);
  void Settle();

  struct OwedSteps {
    float dt;
    std::uint64_t count;
  };

  WeatherKind kind_ = WeatherKind::Rain;
  bool near_ = false;
  int count_ = 0;
  int splashCount_ = 0;
  int drawn_ = 0;
  float sway_ = 0;
  float swayRate_ = 0;
  double clock_ = 0;
  ArtRandom rng_{1};
  std::array<Particle, kCapacity> particles_{};
  std::array<Splash, kSplashCapacity> splashes_{};
  std::vector<OwedSteps> owed_;  // one entry per run of equal frame times since the last Draw
};

}  // namespace content
