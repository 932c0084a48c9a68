// Physics step cost: a battle-sized scene (60 fighters and crates on the ground, walking into each
// other) and Box2D's classic 5050-box pyramid as a yardstick for the machine.
//
// Goal: the battle scene below 0.2 ms per 0.02 s step on one core.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include <valgrind/callgrind.h>

#include "engine/core/engine.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/capsule_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace {

constexpr float kGroundTop = -2.3f;

// Walks its body towards a point and back, as enemies close in on the fighter; keeps contacts
// changing instead of letting the pile settle.
class Walker : public eng::Component {
 public:
  float target = 0;
  int contacts = 0;
  void FixedUpdate() override {
    auto* rb = gameObject().GetComponent<eng::Rigidbody2D>();
    const float dx = target - transform().position().x;
    if (dx * dx < 0.25f) target = target < 6 ? 17 : -4;
    const eng::Vec2 v = rb->velocity();
    rb->setVelocity({dx > 0 ? 2.5f : -2.5f, v.y});
  }
  void OnCollisionEnter2D(eng::GameObject&) override { ++contacts; }
};

void BuildBattle(eng::Engine& engine, int bodies) {
  eng::Engine::BuildScope scope(engine);
  auto& ground = engine.CreateObject("Ground");
  ground.setTag("Platform");
  ground.transform().setPosition({6.75f, kGroundTop - 0.5f});
  ground.AddComponent<eng::BoxCollider2D>(eng::Vec2{40, 1});
  for (float x : {-5.5f, 19.0f}) {
    auto& wall = engine.CreateObject("TheEnd");
    wall.setTag("TheEnd");
    wall.transform().setPosition({x, 2});
    wall.AddComponent<eng::BoxCollider2D>(eng::Vec2{1, 10});
  }
  for (int i = 0; i < bodies; ++i) {
    auto& o = engine.CreateObject("Enemy");
    o.setTag("Enemy");
    o.transform().setPosition({-4.5f + static_cast<float>(i % 20) * 1.1f, -1.0f + static_cast<float>(i / 20) * 1.9f});
    o.AddComponent<eng::Rigidbody2D>();
    if (i % 2 == 0)
      o.AddComponent<eng::CapsuleCollider2D>(eng::Vec2{0.5f, 1.7f});
    else
      o.AddComponent<eng::BoxCollider2D>(eng::Vec2{0.6f, 0.6f});
    o.AddComponent<Walker>().target = i % 3 == 0 ? 17.0f : -4.0f;
  }
}

void BM_BattleStep(benchmark::State& state) {
  eng::Engine engine;
  auto& world = eng::PhysicsWorld::Get(engine);
  const int bodies = static_cast<int>(state.range(0));
  BuildBattle(engine, bodies);
  engine.RunFor(2.0f);  // land, start walking
  for (auto _ : state) {
    engine.Step(0.02f);  // exactly one fixed step: FixedUpdate of the walkers, then physics
  }
  state.counters["bodies"] = static_cast<double>(world.bodyCount());
  state.counters["touching"] = static_cast<double>(world.touchingPairCount());
  state.SetLabel("one 0.02 s step with the walkers' FixedUpdate, per iteration");
}
BENCHMARK(BM_BattleStep)->Arg(60)->Unit(benchmark::kMicrosecond);

void BM_BattlePhysicsOnly(benchmark::State& state) {
  eng::Engine engine;
  auto& world = eng::PhysicsWorld::Get(engine);
  BuildBattle(engine, static_cast<int>(state.range(0)));
  engine.RunFor(2.0f);
  for (auto _ : state) world.FixedStep(0.02f);
  state.counters["touching"] = static_cast<double>(world.touchingPairCount());
}
BENCHMARK(BM_BattlePhysicsOnly)->Arg(60)->Unit(benchmark::kMicrosecond);

// Box2D's pyramid: 100 boxes at the base, 5050 in all, 1/60 s steps, 8 and 3 iterations, no sleep.
void BuildPyramid(eng::PhysicsWorld& world) {
  eng::BodyDef groundDef;
  groundDef.type = eng::BodyType::Static;
  const eng::BodyId ground = world.CreateBody(groundDef);
  eng::ShapeDef groundShape;
  groundShape.size = {200, 1};
  groundShape.offset = {0, -0.5f};
  world.AddShape(ground, groundShape);
  constexpr int kBase = 100;
  constexpr float kHalf = 0.5f;
  eng::ShapeDef box;
  box.size = {2 * kHalf, 2 * kHalf};
  box.friction = 0.6f;
  for (int row = 0; row < kBase; ++row) {
    for (int i = 0; i < kBase - row; ++i) {
      eng::BodyDef d;
      d.allowSleep = false;
      d.position = {(static_cast<float>(i) - static_cast<float>(kBase - row) * 0.5f) * 2 * kHalf + kHalf,
                    kHalf + static_cast<float>(row) * 2 * kHalf};
      world.AddShape(world.CreateBody(d), box);
    }
  }
  world.setIterations(8, 3);
  for (int i = 0; i < 10; ++i) world.FixedStep(1.0f / 60.0f);
}

void BM_Pyramid(benchmark::State& state) {
  eng::Engine engine;
  auto& world = eng::PhysicsWorld::Get(engine);
  BuildPyramid(world);
  for (auto _ : state) world.FixedStep(1.0f / 60.0f);
  state.counters["bodies"] = static_cast<double>(world.bodyCount());
}
BENCHMARK(BM_Pyramid)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// A few pyramid steps with callgrind's instrumentation on around them only
// (scripts/bench_steps/40_physics_callgrind.sh); natively the macros do nothing.
void BM_PyramidCallgrindSteps(benchmark::State& state) {
  eng::Engine engine;
  auto& world = eng::PhysicsWorld::Get(engine);
  BuildPyramid(world);
  const std::uint64_t before = world.stepCount();
  CALLGRIND_START_INSTRUMENTATION;
  for (auto _ : state) world.FixedStep(1.0f / 60.0f);
  CALLGRIND_STOP_INSTRUMENTATION;
  state.counters["steps"] = static_cast<double>(world.stepCount() - before);
}
BENCHMARK(BM_PyramidCallgrindSteps)->Iterations(4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
