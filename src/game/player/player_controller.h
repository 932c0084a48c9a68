#pragma once
// The fighter's controller, reduced to the one entry the touch input needs for now; the fighter
// core grows it into the full component (walking, combos, skills, damage).

#include "engine/core/component.h"

namespace game {

class PlayerController : public eng::Component {
 public:
  /// The attack button was tapped: asks for the next combo hit (the per-frame update plays it).
  virtual void OnclickAttack() { attack = true; }

  /// Attack request set by the button, consumed by the per-frame update.
  bool attack = false;
};

}  // namespace game
