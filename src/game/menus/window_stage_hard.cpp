/*
 * Gives the shared stage window the hard campaign's own progress counter.
 */
#include "game/menus/window_stage_hard.h"

#include "game/state/game_manager.h"

namespace game {

int WindowStageHard::UnlockedStages() const { return GameManager::key_stageHard; }

}  // namespace game
