#pragma once
// The opening the battle benchmarks share: a fresh game state past the lessons at a stage (the
// caller sets any further field in between), then the battle scene loaded and stepped once.

#include "content/game_content.h"
#include "content/scenes/gameplay_scene.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "game/state/game_manager.h"

namespace bench {

/// A new game's state, the lessons done, at `stage`.
inline void FreshGame(int stage) {
  game::GameManager::ResetToInitialValues();
  game::GameManager::Tutorial = 5;
  game::GameManager::stage = stage;
  game::GameManager::map = game::GameManager::RegionOfStage(stage, false);  // as a player reaches it
}

/// Seeds the random source with `seed`, registers the content, loads "GamePlay" and steps one
/// 1/60 s frame.
inline void OpenGamePlay(eng::Engine& engine, unsigned seed) {
  eng::Random::Seed(seed);
  content::RegisterContent(engine);
  engine.LoadSceneNow(content::kGamePlaySceneName);
  engine.Step(1.0f / 60.0f);
}

}  // namespace bench
