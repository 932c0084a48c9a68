#pragma once
// On the on-screen attack button: a touch-down on the button itself taps the fighter's attack.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace eng {
struct TouchGesture;
}

namespace game {

class BtnAttackController : public eng::Component {
 public:
  /// The fighter, carrying the PlayerController (set in the scene).
  eng::Handle<eng::GameObject> Player;

  /// Touch-down handler: attacks when the gesture picked this button's own object.
  void BtnAttack(const eng::TouchGesture& gesture);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int subscription_ = 0;
};

}  // namespace game
