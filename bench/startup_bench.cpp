// Start-up costs: handing the content to a fresh engine, and loading "GamePlay" for stage 60
// (the scene's objects, the fighter's body, the HUD, and its first frame, where every Start runs).
#include <benchmark/benchmark.h>

#include "content/game_content.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "game/state/game_manager.h"

namespace {

using GM = game::GameManager;
constexpr float kFrame = 1.0f / 60.0f;

void BM_RegisterContent(benchmark::State& state) {
  for (auto _ : state) {
    eng::Engine engine;
    content::RegisterContent(engine);
    benchmark::DoNotOptimize(&engine);
  }
}
BENCHMARK(BM_RegisterContent)->Unit(benchmark::kMillisecond);

void BM_LoadGamePlayStage60(benchmark::State& state) {
  eng::Engine engine;
  GM::ResetToInitialValues();
  GM::Tutorial = 5;
  content::RegisterContent(engine);
  content::CreatePersistentObjects(engine);
  for (auto _ : state) {
    GM::stage = 60;
    eng::Random::Seed(5);
    engine.LoadSceneNow("GamePlay");
    engine.Step(kFrame);
  }
}
BENCHMARK(BM_LoadGamePlayStage60)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
