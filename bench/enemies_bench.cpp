// The enemies' own cost per frame: N real "Enemy/<id>" resources (rig, body, controller, weapon
// look) in the battle scene, walking up to and striking the fighter (kept alive), physics stepping.
// "allocs/frame" counts heap allocations in the measured frames: melee enemies in steady state
// should show 0 (archers fire arrows, which are new objects by design). The blows land on a
// counting link ("blows/frame"); the Fighter variant hands them to the real fighter's
// Hit_Enemy, so its own cost per blow shows too.
// BM_HealthBarsCrowd/N: drawing alone, N enemy health bars on the battle ground (a crowd walking
// over the field, some bars overlapping, so some are lifted), one rendered frame each.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <new>
#include <span>
#include <string_view>
#include <vector>

#include "content/enemies/register_enemies.h"
#include "content/game_content.h"
#include "content/scenes/gameplay_scene.h"
#include "engine/core/engine.h"
#include "engine/core/draw.h"
#include "engine/core/random.h"
#include "engine/ui/renderer.h"
#include "game/battle/game_play_controller.h"
#include "game/battle/spawn_enemy.h"
#include "game/enemies/enemy_health_bar.h"
#include "game/enemies/fighter_link.h"
#include "game/player/player_controller.h"
#include "game/state/game_manager.h"

#include "allocation_counter.h"
#include "battle_setup.h"
#include "silent_music.h"

namespace {

using GM = game::GameManager;
constexpr float kFrame = 1.0f / 60.0f;

class CountingLink final : public game::FighterLink {
 public:
  void Hit_Enemy(eng::GameObject& fighter, int damage) override {
    ++blows;
    if (forward)
      if (auto* p = fighter.GetComponent<game::PlayerController>()) p->Hit_Enemy(damage);
  }
  void SetBanra(eng::GameObject&, bool) override {}
  long long blows = 0;
  bool forward = false;
};

void Field(eng::Engine& engine, int enemies, bool withArchers) {
  bench::FreshGame(30);
  GM::map = 2;
  bench::OpenGamePlay(engine, 3);
  if (eng::GameObject* o = engine.Find("GamePlayController"))
    if (auto* c = o->GetComponent<game::GamePlayController>(); c && c->_spawn) c->_spawn->CancelInvoke();
  eng::GameObject& fighter = *engine.FindWithTag("Player");
  fighter.transform().setPosition({6, content::kGroundTop});
  if (auto* player = fighter.GetComponent<game::PlayerController>()) player->hesotangthu = 0;  // takes no damage
  constexpr int kMelee[] = {0, 4, 8, 9, 13, 18, 20, 24};
  constexpr int kMixed[] = {0, 4, 8, 9, 13, 15, 18, 20, 24, 16};
  for (int i = 0; i < enemies; ++i) {
    const int id = withArchers ? kMixed[i % 10] : kMelee[i % 8];
    const float x = i % 2 ? 6.5f + 0.4f * static_cast<float>(i) : 5.5f - 0.4f * static_cast<float>(i);
    GM::AllEnemy.emplace_back(engine.Instantiate(*engine.resources().Load(content::EnemyPath(id)), {x, -1.8f}));
  }
  engine.RunFor(5, kFrame);  // everyone has walked up and is attacking
}

void Run(benchmark::State& state, bool withArchers, bool toFighter = false) {
  CountingLink link;
  link.forward = toFighter;
  game::FighterLink::SetCurrent(&link);
  eng::Engine engine;
  Field(engine, static_cast<int>(state.range(0)), withArchers);
  link.blows = 0;
  const long long before = g_allocations;
  long long frames = 0;
  for (auto _ : state) {
    engine.Step(kFrame);
    ++frames;
  }
  state.counters["allocs/frame"] = static_cast<double>(g_allocations - before) / static_cast<double>(frames);
  state.counters["blows/frame"] = static_cast<double>(link.blows) / static_cast<double>(frames);
  game::FighterLink::SetCurrent(nullptr);
}

void BM_EnemiesMelee(benchmark::State& state) { Run(state, false); }
void BM_EnemiesWithArchers(benchmark::State& state) { Run(state, true); }
void BM_EnemiesOnTheFighter(benchmark::State& state) { Run(state, false, true); }
BENCHMARK(BM_EnemiesMelee)->Arg(0)->Arg(10)->Arg(30)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnemiesWithArchers)->Arg(30)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnemiesOnTheFighter)->Arg(30)->Unit(benchmark::kMicrosecond);

/// Takes the triangles and drops them: only the game's side of the drawing is measured.
class DiscardingCanvas final : public eng::Canvas {
 public:
  eng::Vec2 size() const override { return {1280, 720}; }
  void Triangles(std::span<const eng::Vertex>) override {}
  void Text(std::string_view, eng::Vec2, float, eng::Color, eng::TextAlign, bool, float) override {}
  eng::Vec2 MeasureText(std::string_view, float, bool) override { return {}; }
};

void BM_HealthBarsCrowd(benchmark::State& state) {
  eng::Engine engine;
  auto& camera = engine.CreateObject("Main Camera").AddComponent<eng::Camera>();
  camera.viewHeight = 16;
  camera.transform().setPosition({7, 0});
  const int n = static_cast<int>(state.range(0));
  std::vector<eng::Transform*> bars;
  for (int i = 0; i < n; ++i) {
    eng::GameObject& o = engine.CreateObject("HealthBar");
    o.AddComponent<game::EnemyHealthBar>().clipX = static_cast<float>(i % 5) * 0.15f;
    bars.push_back(&o.transform());
  }
  eng::Renderer renderer;
  DiscardingCanvas canvas;
  float t = 0;
  for (auto _ : state) {
    t += kFrame;
    for (int i = 0; i < n; ++i) {
      const float home = -5 + 24 * static_cast<float>((i * 37) % n) / static_cast<float>(n);
      bars[static_cast<std::size_t>(i)]->setPosition({home + std::sin(t + static_cast<float>(i)), (i % 3) * 0.1f});
    }
    engine.Step(kFrame);
    renderer.Render(engine, canvas);
  }
}
BENCHMARK(BM_HealthBarsCrowd)->Arg(30)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
