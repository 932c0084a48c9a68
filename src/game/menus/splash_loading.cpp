/*
 * Start launches a coroutine that suspends for the splash time and then requests the main menu.
 */
#include "game/menus/splash_loading.h"

#include "engine/core/engine.h"
#include "game/menus/scene_names.h"

namespace game {

void SplashLoading::Start() { StartRoutine("LoadingGame", LoadingGame()); }

eng::Routine SplashLoading::LoadingGame() {
  co_await eng::Wait(kSeconds);
  engine().scenes().LoadScene(scenes::kMenu);
}

}  // namespace game
