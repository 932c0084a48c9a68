// One frame of the battle scene: the battle controller's HUD counters, the spawner's win check
// and every timer, with the field holding N enemies (stand-ins with no behaviour of their own), and
// the same frame drawn onto a recording canvas with the real HUD art, background and weather. "allocs/frame" counts heap allocations during the
// measured frames; a steady battle must show 0 outside the drawing back end.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <string>

#include "content/game_content.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/ui/recording_canvas.h"
#include "engine/ui/renderer.h"
#include "game/enemies/enemy_controller.h"
#include "game/state/game_manager.h"

#include "allocation_counter.h"
#include "battle_setup.h"
#include "frame_measure.h"
#include "silent_music.h"

namespace {

using GM = game::GameManager;
constexpr float kFrame = 1.0f / 60.0f;

/// The battle of stage 60 with `enemies` on the field, past its first wave tick.
void StartBattle(eng::Engine& engine, int enemies) {
  bench::FreshGame(60);
  eng::Random::Seed(5);
  for (int id = 0; id <= 30; ++id)
    engine.resources().Register("Enemy/" + std::to_string(id), [id](eng::Engine& e) -> eng::GameObject& {
      eng::GameObject& o = e.CreateObject("Enemy/" + std::to_string(id));
      o.setTag("Enemy");
      o.AddComponent<game::EnemyController>().typeOfEnemy = id;
      return o;
    });
  content::RegisterContent(engine);  // the real sprites, backgrounds and weathers
  engine.LoadSceneNow("GamePlay");
  engine.Step(kFrame);
  GM::AllEnemy.clear();  // the stand-ins below hold the field, so no wave comes
  const eng::Template* tmpl = engine.resources().Load("Enemy/3");
  for (int i = 0; i < enemies; ++i)
    GM::AllEnemy.emplace_back(engine.Instantiate(*tmpl, {static_cast<float>(i % 24 - 5), -1.8f}));
  if (enemies == 0) GM::AllEnemy.emplace_back(engine.CreateObject("a far-off enemy"));
  engine.RunFor(30, kFrame);  // past the first ticks and the music's start
}

void BM_BattleFrame(benchmark::State& state) {
  eng::Engine engine;
  StartBattle(engine, static_cast<int>(state.range(0)));
  bench::MeasureFrames(state, engine);
}
BENCHMARK(BM_BattleFrame)->Arg(0)->Arg(30)->Unit(benchmark::kMicrosecond);

void BM_BattleFrameDrawn(benchmark::State& state) {
  eng::Engine engine;
  StartBattle(engine, static_cast<int>(state.range(0)));
  bench::MeasureDrawnFrames(state, engine);
}
BENCHMARK(BM_BattleFrameDrawn)->Arg(0)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
