#pragma once
// TinkerController: the fairy companion's flight. It hovers beside the fighter, pacing from one
// side to the other, and flies after the fighter once it is more than 1.5 units away. Its
// healing belongs to the fighter's stats; this only moves it.

#include "engine/anim/skeleton_animation.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/tween/tween.h"

namespace game {

class TinkerController : public eng::Component {
 public:
  static constexpr float kNearFighter = 1.5f;  // within this it paces, world units
  static constexpr float kLegSeconds = 3;      // one pacing leg
  static constexpr float kSpeed = 1.5f;        // following, units per second

  // Designer-set.
  eng::Handle<eng::GameObject> Player;           // the fighter
  eng::Handle<eng::SkeletonAnimation> skeleton;  // its rig, only turned (found when empty)

  float distance = 0;  // horizontal, to the fighter
  eng::Tween _tweenMove;
  bool isMove = false;

  /// Completion of a pacing leg: starts the next one across the fighter.
  void FlipMove();

 protected:
  void Start() override;
  void Update() override;

 private:
  void Face(bool right);
};

}  // namespace game
