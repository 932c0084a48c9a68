// The fighter in a busy battle: 30 enemies and 2 bombs in the registries, one engine frame with
// the fighter walking (a steady frame must not touch the heap), and with the combo tapped every
// 0.1 s so that the sweeps, the hand-over and the clip changes all run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "content/player/fighter_templates.h"
#include "engine/core/engine.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/enemies/enemy_controller.h"
#include "game/player/player_controller.h"
#include "game/player/scene_ports.h"
#include "game/state/game_manager.h"

#include "allocation_counter.h"

namespace {

// Replaces the enemy's reaction to a blow with a count, so being hit changes nothing else in it
// and the load stays even.
class CountingEnemy : public game::EnemyController {
 public:
  long hits = 0;
  void Hit_Player(int, bool, int) override { ++hits; }
};

struct Battle {
  explicit Battle(int weapon) {
    // This state is static and outlives a Battle, so each one starts with a reset. The weapon and
    // its level are set afterwards, where the reset cannot undo them.
    game::GameManager::ResetToInitialValues();
    game::GameManager::Tutorial = 1;
    game::GameManager::indexVukhi = weapon;
    game::GameManager::levelUpgrade[static_cast<std::size_t>(weapon)] = 0;
    content::RegisterFighterTemplates(engine);
    for (int i = 0; i < 30; ++i) {
      eng::GameObject& o = engine.CreateObject("enemy");
      // x runs from -5 to 18, then wraps: enemies 24 to 29 stand on the same spots as 0 to 5.
      o.transform().setPosition({static_cast<float>(i % 24) - 5.0f, -2.3f});
      enemies.push_back(&o.AddComponent<CountingEnemy>());
      game::GameManager::AllEnemy.push_back(o);
    }
    for (float x : {2.0f, 9.0f}) {
      eng::GameObject& bomb = engine.CreateObject("bomb");
      bomb.transform().setPosition({x, -2.0f});
      game::GameManager::AllBoom.push_back(bomb);
    }
    eng::GameObject& fighter = engine.CreateObject("Player");
    fighter.transform().setPosition({5, -2.3f});
    // The scene has no ground, so with gravity on the fighter would fall away from the enemies.
    fighter.AddComponent<eng::Rigidbody2D>().setGravityScale(0);
    player = &fighter.AddComponent<game::PlayerController>();
    player->speed = 0;  // walk in place: the same frame every time
    engine.RunFor(0.5f);
  }
  // Sums over all enemies, so one sweep that reaches three of them adds three.
  long Hits() const {
    long n = 0;
    for (auto* e : enemies) n += e->hits;
    return n;
  }
  // The pointers below refer to components created in this engine and are usable only while it
  // lives.
  eng::Engine engine;
  std::vector<CountingEnemy*> enemies;
  game::PlayerController* player = nullptr;
};

void BM_FighterWalkingFrame(benchmark::State& state) {
  Battle b(static_cast<int>(state.range(0)));
  b.player->Playergoright();
  // One second of walking before the count is taken keeps start-up allocations out of
  // allocs/frame.
  b.engine.RunFor(1.0f);
  const long allocations = g_allocations;
  for (auto _ : state) b.engine.Step(1.0f / 60.0f);
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(g_allocations - allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FighterWalkingFrame)->Arg(0)->Arg(4)->Arg(9)->Unit(benchmark::kMicrosecond);

void BM_FighterComboFrame(benchmark::State& state) {
  Battle b(static_cast<int>(state.range(0)));
  long frame = 0;
  // Blows landed before the loop are subtracted below, leaving only those from measured frames.
  const long hits = b.Hits();
  for (auto _ : state) {
    // Taps fall on frames 0, 6, 12 and so on; six frames of 1/60 s make the 0.1 s interval.
    if (frame++ % 6 == 0) b.player->OnclickAttack();
    b.engine.Step(1.0f / 60.0f);
  }
  state.counters["hits/frame"] =
      benchmark::Counter(static_cast<double>(b.Hits() - hits) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FighterComboFrame)->Arg(0)->Arg(4)->Arg(9)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
