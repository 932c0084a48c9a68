// The heaviest battles, simulated only (update, physics, animation; nothing drawn), frame by
// frame: each frame is timed on its own so the median and the 99th percentile show, and the heap
// allocations of the measured frames are counted. The autoplay bot plays the fighter (attacks,
// skills, slides) with the fighter taking no damage, so a run lasts; its thinking is not timed.
//
//   Stage60LastWave   stage 60's last wave (boss 6) with its escorts every 10 s
//   EndlessTurn31     endless mode at its 31-enemy turns, boss 3 with its bombs and laser,
//                     archers' arrows in flight
//   Field/N           the same kind of frame with N live enemies that do not die (growth)
//
// Counters: median_ms, p99_ms, max_ms, allocs/frame, enemies (mean live), spawn_ms (median of the
// frames in which an enemy came onto the field), spawn/median against frames of as many physics
// steps, and its worst case; death_ms, the median of the frames in which an enemy died.
// WB_SIM_FINGERPRINT=1 prints where each battle ended (a change that must keep the battle the same
// prints the same); WB_SIM_DUMP_SPAWNS=1 under callgrind dumps one profile per spawning frame and
// per frame without a physics step, to set the two side by side.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include <valgrind/callgrind.h>

#include "app/bot/battle_bot.h"
#include "content/enemies/register_enemies.h"
#include "content/game_content.h"
#include "content/scenes/gameplay_scene.h"
#include "content/sounds/sound_bank.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/pointer_input.h"
#include "game/battle/game_play_controller.h"
#include "game/battle/spawn_enemy.h"
#include "game/enemies/enemy_tables.h"
#include "game/enemies/enemy_controller.h"
#include "game/player/player_controller.h"
#include "game/state/game_manager.h"

#include "allocation_counter.h"
#include "battle_setup.h"
#include "allocation_trace.h"
#include "silent_music.h"

namespace {

using GM = game::GameManager;
using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;

struct Loadout {
  int weapon, upgrade, level;
};

/// The battle scene of `stage` loaded and past its first frame, the fighter equipped and
/// taking no damage.
game::SpawnEnemy* LoadBattle(eng::Engine& engine, int stage, Loadout l, unsigned seed) {
  bench::FreshGame(stage);
  GM::indexVukhi = l.weapon;
  GM::levelUpgrade[static_cast<std::size_t>(l.weapon)] = l.upgrade;
  GM::levelPlayer = l.level;
  eng::Random::Seed(seed);
  content::RegisterContent(engine);
  // The window game's simulation: the pieces of the dead fall and land, as they do on screen.
  eng::PhysicsWorld::Get(engine).setSimulateShowOnly(true);
  // The music loops are made on workers at start-up; a battle measured meanwhile would share
  // the one core with them.
  for (const eng::AudioClipRef& loop : content::SoundBank::Shared().music()) (void)loop->samples();
  engine.LoadSceneNow(content::kGamePlaySceneName);
  eng::PointerInput::Get(engine).setCanvasSize({1280, 720});
  engine.Step(kFrame);
  if (eng::GameObject* f = engine.FindWithTag("Player"))
    if (auto* p = f->GetComponent<game::PlayerController>()) p->hesotangthu = 0;
  eng::GameObject* c = engine.Find("GamePlayController");
  auto* controller = c ? c->GetComponent<game::GamePlayController>() : nullptr;
  return controller ? controller->_spawn.get() : nullptr;
}

struct Run {
  std::vector<double> ms;       // every measured frame
  std::vector<int> steps;       // physics steps in each measured frame (0 or 1 at 1/60 s)
  std::vector<std::size_t> spawnFrames;  // frames in which the field gained an enemy
  std::vector<double> deathMs;           // frames in which an enemy died
  long long allocations = 0;
  double enemies = 0;
  double bodies = 0, contacts = 0;  // means over the measured frames
};

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

/// Warms for `warm` frames, then times `frames` frames one by one, the bot thinking before each.
Run Measure(eng::Engine& engine, int warm, int frames) {
  app::BattleBot bot(engine);
  for (int i = 0; i < warm; ++i) {
    bot.Think();
    engine.Step(kFrame);
  }
  const eng::PhysicsWorld* world = eng::PhysicsWorld::Find(engine);
  Run r;
  r.ms.reserve(static_cast<std::size_t>(frames));
  r.steps.reserve(static_cast<std::size_t>(frames));
  r.spawnFrames.reserve(static_cast<std::size_t>(frames));
  long long live = 0, bodies = 0, contacts = 0;
  bench::AllocationTrace::Start();
  for (int i = 0; i < frames; ++i) {
    bench::AllocationTrace::paused = true;  // the bot's thinking is not counted
    bot.Think();
    bench::AllocationTrace::paused = false;
    const std::size_t before = GM::AllEnemy.size();
    const int killsBefore = GM::numberKill;
    const std::uint64_t s0 = world ? world->stepCount() : 0;
    const long long a0 = g_allocations;
    static const bool dumpSpawns = std::getenv("WB_SIM_DUMP_SPAWNS") != nullptr;
    if (dumpSpawns) CALLGRIND_ZERO_STATS;
    const auto t0 = Clock::now();
    engine.Step(kFrame);
    const auto t1 = Clock::now();
    if (dumpSpawns && GM::AllEnemy.size() > before) CALLGRIND_DUMP_STATS_AT("spawn");
    else if (dumpSpawns && world && world->stepCount() == s0) CALLGRIND_DUMP_STATS_AT("still");
    r.allocations += g_allocations - a0;
    const double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
    r.ms.push_back(ms);
    r.steps.push_back(world ? static_cast<int>(world->stepCount() - s0) : 0);
    if (GM::AllEnemy.size() > before) r.spawnFrames.push_back(r.ms.size() - 1);
    if (GM::numberKill != killsBefore) r.deathMs.push_back(ms);
    live += static_cast<long long>(GM::AllEnemy.size());
    if (world) {
      bodies += static_cast<long long>(world->bodyCount());
      contacts += static_cast<long long>(world->contactCount());
      if (std::getenv("WB_SIM_TRACE") && ms > 1.0)
        std::fprintf(stderr, "frame %d %.2f ms enemies %zu (before %zu) bodies %zu awake %zu contacts %zu touching %zu objects %zu\n", i, ms,
                     GM::AllEnemy.size(), before, world->bodyCount(), world->awakeBodyCount(), world->contactCount(), world->touchingPairCount(),
                     engine.objects().size());
    }
  }
  bench::AllocationTrace::Stop(frames);
  if (std::getenv("WB_SIM_FINGERPRINT")) {
    // Where everything ended, to tell at a glance that a change kept the battle the same.
    double sum = 0;
    for (const eng::GameObject* o : engine.objects()) {
      const eng::Vec2 p = o->transform().position();
      sum += static_cast<double>(p.x) * 1.000003 + static_cast<double>(p.y) * 0.999997 + (o->activeSelf() ? 1 : 0);
    }
    std::fprintf(stderr, "fingerprint %zu objects %.9g kills %d\n", engine.objects().size(), sum, GM::numberKill);
  }
  r.enemies = static_cast<double>(live) / frames;
  r.bodies = static_cast<double>(bodies) / frames;
  r.contacts = static_cast<double>(contacts) / frames;
  bot.ReleaseAll();
  return r;
}

void Report(benchmark::State& state, const Run& r) {
  const double median = Percentile(r.ms, 0.5);
  state.SetIterationTime(median / 1000.0);
  state.counters["median_ms"] = median;
  state.counters["p99_ms"] = Percentile(r.ms, 0.99);
  state.counters["max_ms"] = Percentile(r.ms, 1.0);
  state.counters["allocs/frame"] = static_cast<double>(r.allocations) / static_cast<double>(r.ms.size());
  state.counters["enemies"] = r.enemies;
  state.counters["bodies"] = r.bodies;
  state.counters["contacts"] = r.contacts;
  state.counters["frames"] = static_cast<double>(r.ms.size());
  if (!r.spawnFrames.empty()) {
    // A spawning frame is set beside the median of the frames with as many physics steps (at
    // 1/60 s frames and 0.02 s steps one frame in six has none, and the 0.2 s spawn gap lands
    // on those), so the ratio shows what the spawn itself costs.
    std::vector<double> spawnMs, ratios;
    for (const std::size_t f : r.spawnFrames) {
      std::vector<double> same;
      for (std::size_t i = 0; i < r.ms.size(); ++i)
        if (r.steps[i] == r.steps[f] && !std::binary_search(r.spawnFrames.begin(), r.spawnFrames.end(), i))
          same.push_back(r.ms[i]);
      const double base = Percentile(same, 0.5);
      spawnMs.push_back(r.ms[f]);
      if (base > 0) ratios.push_back(r.ms[f] / base);
    }
    state.counters["spawn_ms"] = Percentile(spawnMs, 0.5);
    state.counters["spawn/all_median"] = median > 0 ? Percentile(spawnMs, 0.5) / median : 0;
    state.counters["spawn/median"] = Percentile(ratios, 0.5);
    state.counters["spawn_worst/median"] = Percentile(ratios, 1.0);
    state.counters["spawn_frames"] = static_cast<double>(r.spawnFrames.size());
  }
  state.counters["kills"] = static_cast<double>(GM::numberKill);
  if (!r.deathMs.empty()) {
    state.counters["death_ms"] = Percentile(r.deathMs, 0.5);
    state.counters["death_frames"] = static_cast<double>(r.deathMs.size());
  }
}

// Stage 60 from its last wave: the boss and its wave arrive at the first tick (2 s), escorts
// every 10 s. A mid-level zed fighter: the skills and the clone run, the boss lives on.
void BM_Stage60LastWave(benchmark::State& state) {
  for (auto _ : state) {
    eng::Engine engine;
    game::SpawnEnemy* spawn = LoadBattle(engine, 60, {9, 1, 20}, 60);
    if (spawn) spawn->countWave = game::SpawnEnemy::WaveCount(60) - 1;
    Report(state, Measure(engine, 120, 60 * 40));
  }
}
BENCHMARK(BM_Stage60LastWave)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Endless at its 31-enemy turns with boss 3 (bombs, laser) due at the next turn.
void BM_EndlessTurn31(benchmark::State& state) {
  for (auto _ : state) {
    eng::Engine engine;
    game::SpawnEnemy* spawn = LoadBattle(engine, GM::kEndlessStage, {9, 1, 20}, 61);
    if (spawn) {
      spawn->EnemyEndless = game::SpawnEnemy::kMaxEndlessTurn;
      spawn->a = 2;  // the 100-kill row's boss: boss 3
    }
    GM::numberKill = 150;
    Report(state, Measure(engine, 120, 60 * 40));
  }
}
BENCHMARK(BM_EndlessTurn31)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// N live enemies of the endless mix (archers included) and boss 3, none of which dies; no waves.
void BM_Field(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    eng::Engine engine;
    game::SpawnEnemy* spawn = LoadBattle(engine, GM::kEndlessStage, {9, 1, 20}, 7);
    if (spawn) spawn->CancelInvoke();
    for (int i = 0; i < n; ++i) {
      const int id = i == 0 ? game::enemy_tables::BossId(3) : eng::Random::Range(0, game::enemy_tables::kOrdinaryKinds);
      const eng::Vec2 at{static_cast<float>(eng::Random::Range(-5, 19)), id == 27 ? -1.0f : -1.8f};
      eng::GameObject& o = engine.Instantiate(*engine.resources().Load(content::EnemyPath(id)), at);
      GM::AllEnemy.emplace_back(o);
      if (auto* e = o.GetComponent<game::EnemyController>()) e->HealthMaxEnemy = e->localHealthEnemy = 1e12f;
    }
    Report(state, Measure(engine, 180, 60 * 10));
  }
}
BENCHMARK(BM_Field)->Arg(40)->Arg(100)->Arg(200)->Arg(400)->Iterations(1)->UseManualTime()->Unit(
    benchmark::kMillisecond);

// The endless battle's physics at its heaviest (the turn out, ragdolls of the dead on the
// ground), with callgrind's instrumentation on for a few hundred frames only
// (scripts/bench_steps/40_physics_callgrind.sh counts the instructions of the physics step).
void BM_EndlessPhysicsCallgrind(benchmark::State& state) {
  for (auto _ : state) {
    eng::Engine engine;
    game::SpawnEnemy* spawn = LoadBattle(engine, GM::kEndlessStage, {9, 1, 20}, 61);
    if (spawn) {
      spawn->EnemyEndless = game::SpawnEnemy::kMaxEndlessTurn;
      spawn->a = 2;
    }
    GM::numberKill = 150;
    app::BattleBot bot(engine);
    for (int i = 0; i < 120 + 300; ++i) {
      bot.Think();
      engine.Step(kFrame);
    }
    const eng::PhysicsWorld* world = eng::PhysicsWorld::Find(engine);
    const std::uint64_t before = world ? world->stepCount() : 0;
    CALLGRIND_START_INSTRUMENTATION;
    for (int i = 0; i < 240; ++i) {
      bot.Think();
      engine.Step(kFrame);
    }
    CALLGRIND_STOP_INSTRUMENTATION;
    state.counters["steps"] = static_cast<double>(world ? world->stepCount() - before : 0);
    state.counters["bodies"] = static_cast<double>(world ? world->bodyCount() : 0);
    state.counters["contacts"] = static_cast<double>(world ? world->contactCount() : 0);
    bot.ReleaseAll();
  }
}
BENCHMARK(BM_EndlessPhysicsCallgrind)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
