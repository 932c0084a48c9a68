#pragma once
// LoadingController: the screen between the stage map and the battle. The wait is fixed; nothing
// loads in the background meanwhile.

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace game {

class LoadingController : public eng::Component {
 public:
  static constexpr float kSeconds = 5.5f;  // game time before the battle

  /// Waits kSeconds, then loads "Gameplay".
  eng::Routine LoadingGame();

 protected:
  void Start() override;
};

}  // namespace game
