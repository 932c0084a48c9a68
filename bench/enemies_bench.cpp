// The enemies' own cost per frame: N real "Enemy/<id>" resources (rig, body, controller, weapon
// look) in the battle scene, walking up to and striking a stand-in fighter, physics stepping.
// "allocs/frame" counts heap allocations in the measured frames: melee enemies in steady state
// should show 0 (archers fire arrows, which are new objects by design).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "content/enemies/register_enemies.h"
#include "content/game_content.h"
#include "content/scenes/gameplay_scene.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "game/battle/game_play_controller.h"
#include "game/battle/spawn_enemy.h"
#include "game/state/game_manager.h"

namespace {
long long g_allocations = 0;
}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using GM = game::GameManager;
constexpr float kFrame = 1.0f / 60.0f;

void Field(eng::Engine& engine, int enemies, bool withArchers) {
  GM::ResetToInitialValues();
  GM::Tutorial = 5;
  GM::stage = 30;
  GM::map = 2;
  eng::Random::Seed(3);
  content::RegisterContent(engine);
  engine.LoadSceneNow(content::kGamePlaySceneName);
  engine.Step(kFrame);
  if (eng::GameObject* o = engine.Find("GamePlayController"))
    if (auto* c = o->GetComponent<game::GamePlayController>(); c && c->_spawn) c->_spawn->CancelInvoke();
  eng::GameObject& target = engine.CreateObject("stand-in fighter");
  target.setTag("Player");
  target.transform().setPosition({6, content::kGroundTop});
  constexpr int kMelee[] = {0, 4, 8, 9, 13, 18, 20, 24};
  constexpr int kMixed[] = {0, 4, 8, 9, 13, 15, 18, 20, 24, 16};
  for (int i = 0; i < enemies; ++i) {
    const int id = withArchers ? kMixed[i % 10] : kMelee[i % 8];
    const float x = i % 2 ? 6.5f + 0.4f * static_cast<float>(i) : 5.5f - 0.4f * static_cast<float>(i);
    GM::AllEnemy.emplace_back(engine.Instantiate(*engine.resources().Load(content::EnemyPath(id)), {x, -1.8f}));
  }
  engine.RunFor(5, kFrame);  // everyone has walked up and is attacking
}

void Run(benchmark::State& state, bool withArchers) {
  eng::Engine engine;
  Field(engine, static_cast<int>(state.range(0)), withArchers);
  const long long before = g_allocations;
  long long frames = 0;
  for (auto _ : state) {
    engine.Step(kFrame);
    ++frames;
  }
  state.counters["allocs/frame"] = static_cast<double>(g_allocations - before) / static_cast<double>(frames);
}

void BM_EnemiesMelee(benchmark::State& state) { Run(state, false); }
void BM_EnemiesWithArchers(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_EnemiesMelee)->Arg(10)->Arg(30)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnemiesWithArchers)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
