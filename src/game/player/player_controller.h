#pragma once
// The fighter's controller, reduced to the entries the touch input and the battle need for now;
// the fighter core grows it into the full component (walking, combos, skills, damage).

#include "engine/core/component.h"

namespace game {

class PlayerController : public eng::Component {
 public:
  /// The attack button was tapped: asks for the next combo hit (the per-frame update plays it).
  virtual void OnclickAttack() { attack = true; }
  /// Called by the wave spawner right after a level-up: the level-up effect and the new maximum
  /// health.
  virtual void countDownBlood() {}

  /// Attack request set by the button, consumed by the per-frame update.
  bool attack = false;
  /// The fighter has died; the boss escorts stop coming.
  bool PlayerisDeath = false;
};

}  // namespace game
