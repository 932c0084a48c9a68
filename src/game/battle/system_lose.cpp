/*
 * Copies the battle's counters into whichever labels are set and then saves, all once in Start;
 * the two button handlers do no saving and simply load a scene by name.
 */
#include "game/battle/system_lose.h"

#include <string>

#include "engine/core/engine.h"
#include "game/state/game_manager.h"
#include "game/state/save_game_controller.h"

namespace game {

void SystemLose::Start() {
  if (textMeshKill) textMeshKill->text = std::to_string(GameManager::numberKill);
  if (texhMeshCoin) texhMeshCoin->text = std::to_string(GameManager::TotalgoldStage);
  SaveGameController::SaveGame();
}

void SystemLose::OnclickMap() { engine().scenes().LoadScene("SelectMap"); }

void SystemLose::OnclickReplay() { engine().scenes().LoadScene("GamePlay"); }

}  // namespace game
