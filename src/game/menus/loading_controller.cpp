/*
 * Start launches a coroutine that suspends for the fixed wait and then asks the engine for the
 * battle scene.
 */
#include "game/menus/loading_controller.h"

#include "engine/core/engine.h"
#include "game/menus/scene_names.h"

namespace game {

void LoadingController::Start() { StartRoutine("LoadingGame", LoadingGame()); }

eng::Routine LoadingController::LoadingGame() {
  co_await eng::Wait(kSeconds);
  engine().scenes().LoadScene(scenes::kGameplay);
}

}  // namespace game
