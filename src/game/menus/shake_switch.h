#pragma once
// ShakeSwitch: the settings panel's screen-shake button. It shows "on" or "off" as the player's
// camera_shake setting stands (eng::Settings); a tap flips it and remembers it in the settings file.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class GameObject;
}

namespace game {

class ShakeSwitch : public eng::Component {
 public:
  // Designer-set: the two faces of the button.
  eng::Handle<eng::GameObject> shakeOn;
  eng::Handle<eng::GameObject> shakeOff;

  /// A tap on either face: the shake is switched the other way.
  void OnclickShake();

 protected:
  void Start() override { Show(); }

 private:
  void Show();
};

}  // namespace game
