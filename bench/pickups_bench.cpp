// Pickups in a battle frame: 60 coins lying on the ground (the templates, with bodies, spin and
// sparkle), the dog searching them every frame out of reach, and the fairy pacing; one engine
// frame, with the heap allocations per frame counted (a steady frame should make none).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "content/pickups/register_pickups.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_layers.h"
#include "game/pickups/dog_get_coin_controller.h"
#include "game/pickups/tinker_controller.h"
#include "game/state/game_manager.h"

#include "allocation_counter.h"

namespace {

constexpr int kCoins = 60;

void BM_PickupFrame(benchmark::State& state) {
  game::GameManager::ResetToInitialValues();
  eng::Random::Seed(1);
  eng::Engine engine;
  content::RegisterPickups(engine);
  content::SetPickupCollisions(engine);
  auto& ground = engine.CreateObject("Ground");
  ground.setTag("Platform");
  ground.setLayer(eng::PhysicsLayers::kGround);
  ground.transform().setPosition({5, -2.8f});
  ground.AddComponent<eng::BoxCollider2D>(eng::Vec2{60, 1});
  auto& fighter = engine.CreateObject("Player");
  fighter.transform().setPosition({-4, -2.3f});
  auto& dog = engine.Instantiate(*engine.resources().Load(content::kDogPath), {-5, -2.3f});
  dog.GetComponent<game::DogGetCoinController>()->Player = fighter;
  auto& fairy = engine.Instantiate(*engine.resources().Load(content::kTinkerPath), {-3, -0.8f});
  fairy.GetComponent<game::TinkerController>()->Player = fighter;
  // Beyond the dog's reach, so they lie there and it keeps searching.
  for (int i = 0; i < kCoins; ++i)
    engine.Instantiate(*engine.resources().Load(content::kCoinPath), {8 + 0.2f * static_cast<float>(i), -1.8f});
  engine.RunFor(2);  // landed, caches warm

  const long before = g_allocations;
  long frames = 0;
  for (auto _ : state) {
    engine.Step(1.0f / 60.0f);
    ++frames;
  }
  state.counters["allocs/frame"] = static_cast<double>(g_allocations - before) / static_cast<double>(frames);
  game::GameManager::ResetToInitialValues();
}
// 120 frames: 2 s, well inside the coins' 5 s before they blink (and 8 s before they go).
BENCHMARK(BM_PickupFrame)->Iterations(120);

}  // namespace

BENCHMARK_MAIN();
