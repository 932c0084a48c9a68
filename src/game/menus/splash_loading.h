#pragma once
// SplashLoading: the entry scene's logo screen; it leads to the main menu after 2 s.

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace game {

class SplashLoading : public eng::Component {
 public:
  static constexpr float kSeconds = 2.0f;  // game time on the splash

  /// Waits kSeconds, then loads "Menu".
  eng::Routine LoadingGame();

 protected:
  void Start() override;
};

}  // namespace game
