#pragma once
// DamageNumbers: the numbers that float up from an enemy when it is hit and fade. Pure show:
// they are never counted. A fixed ring of slots, so a flurry of hits reuses the oldest number
// rather than allocating; drawn in world space on the damage-numbers layer. Blows landing together
// (a skill on a crowd) stack their numbers in rows, so each stays readable; where a number goes
// depends only on the numbers already shown, never on a random stream.

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/core/draw.h"

namespace content {

class DamageNumbers : public eng::Drawable {
 public:
  static constexpr std::size_t kCapacity = 48;
  static constexpr float kLife = 0.8f;    // seconds
  static constexpr float kRise = 0.8f;    // world units over the life
  static constexpr float kHeight = 0.42f;  // text height, world units
  static constexpr float kHeavyHeight = 0.62f;
  static constexpr float kGap = 0.1f;   // world units between stacked numbers
  static constexpr int kRows = 6;       // a stack grows this high, then beside itself

  struct Number {
    eng::Vec2 start{};
    float age = 0;    // seconds
    float width = 0, height = 0;  // of the text, world units
    int damage = 0;
    bool heavy = false;
    bool live = false;
    char text[12]{};
  };

  /// Starts a number showing `damage` at `at` (world units).
  void Spawn(eng::Vec2 at, int damage, bool heavy);
  /// Ages every number by `dt` seconds (Update does this with the frame's time).
  void Advance(float dt);

  std::size_t liveCount() const;
  const std::array<Number, kCapacity>& numbers() const { return numbers_; }
  /// Where a number is drawn now (world units) and its opacity 0..1.
  static eng::Vec2 PositionOf(const Number& n);
  static float AlphaOf(const Number& n);
  /// Opacity of its dark outline: gone before the number, so a fading number leaves no smear.
  static float OutlineAlphaOf(const Number& n);

  void Draw(eng::Painter& painter) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  /// True when a number of `size` starting at `start` now would cover `other`, now or at the end
  /// of `other`'s life (the gap between two rising numbers only closes when the newer is below).
  static bool Covers(eng::Vec2 start, eng::Vec2 size, const Number& other);

  std::array<Number, kCapacity> numbers_{};
  std::size_t next_ = 0;
  int subscription_ = 0;
};

}  // namespace content
