// What building one enemy costs, as the spares do it after a spawn: an "Enemy/<id>" template
// built hidden inside a build scope, then destroyed at the end of the frame. "allocs/build" counts
// the heap allocations of the build alone; a melee kind (9), an archer (15) and a boss (27).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "content/enemies/register_enemies.h"
#include "content/game_content.h"
#include "content/scenes/gameplay_scene.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "game/state/game_manager.h"

#include "allocation_counter.h"
#include "battle_setup.h"
#include "silent_music.h"

namespace {

using GM = game::GameManager;
constexpr float kFrame = 1.0f / 60.0f;

void BM_EnemyBuild(benchmark::State& state) {
  const int id = static_cast<int>(state.range(0));
  eng::Engine engine;
  bench::FreshGame(30);
  bench::OpenGamePlay(engine, 3);
  const eng::Template* tmpl = engine.resources().Load(content::EnemyPath(id));
  long long allocations = 0, builds = 0;
  for (auto _ : state) {
    const long long before = g_allocations;
    eng::GameObject* o = nullptr;
    {
      eng::Engine::BuildScope scope(engine);
      o = &tmpl->build(engine);
      o->SetActive(false);
    }
    allocations += g_allocations - before;
    ++builds;
    state.PauseTiming();
    engine.Destroy(*o);
    engine.Step(kFrame);
    state.ResumeTiming();
  }
  state.counters["allocs/build"] = static_cast<double>(allocations) / static_cast<double>(builds);
}
BENCHMARK(BM_EnemyBuild)->Arg(9)->Arg(15)->Arg(27)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
