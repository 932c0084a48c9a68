#pragma once
// HitImpacts: what a landed blow looks like. The struck body freezes in its pose for a few frames
// and flashes hot, and a spark bursts at the contact; the last step of a combo and the skills hit
// harder (a longer freeze, a bigger spark with a ring of the weapon's light). Pure show: it only
// listens to BattleFeel::BlowLanded and never touches what the battle counts.

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/core/draw.h"
#include "game/battle/battle_feel.h"

namespace content {

class HitImpacts : public eng::Drawable {
 public:
  static constexpr std::size_t kCapacity = 32;

  /// How each weight of blow lands.
  struct Feel {
    float freeze;  // seconds the struck body's pose holds
    float flash;   // seconds the flash holds at full before it fades
    float life;    // seconds of the spark
    float size;    // the spark's reach, world units
    int rays;
    bool ring;     // a ring of the weapon's light
  };
  static const Feel& FeelOf(game::BlowWeight weight);

  struct Spark {
    eng::Vec2 at{};
    float age = 0;
    game::BlowWeight weight = game::BlowWeight::Light;
    float turn = 0;  // degrees, so no two sparks look alike
    eng::Color light{};
    bool live = false;
  };

  /// The blow's answer: freezes and flashes `body` (may be null) and starts a spark at `at`.
  void Land(eng::SkeletonAnimation* body, eng::Vec2 at, game::BlowWeight weight);
  /// Ages every spark by `dt` seconds (Update does this with the frame's time).
  void Advance(float dt);
  std::size_t liveCount() const;
  const std::array<Spark, kCapacity>& sparks() const { return sparks_; }

  void Draw(eng::Painter& painter) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  std::array<Spark, kCapacity> sparks_{};
  std::size_t next_ = 0;
  int subscription_ = 0;
  std::uint32_t turnSeed_ = 0x17a5;
};

}  // namespace content
