#pragma once
// EffectOfsystemWinLose: the win and loss panels open vertically, on real time so they play at
// any time scale (0.5 after a win, 0 when paused).

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class EffectOfsystemWinLose : public eng::Component {
 public:
  /// Seconds the opening takes.
  static constexpr float kOpenSeconds = 0.75f;

  // Designer-set; the scene sets their starting vertical scale.
  eng::Handle<eng::GameObject> tab_center;    // the panel's background sprite
  eng::Handle<eng::GameObject> inTab_center;  // the panel's content

 protected:
  void OnEnable() override;
};

}  // namespace game
