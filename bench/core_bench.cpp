// The engine core: one frame of 1000 objects each with an Update, and the invoke/routine machinery.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"

namespace {

class Mover : public eng::Component {
 protected:
  void Update() override {
    auto& t = transform();
    t.setLocalPosition(t.localPosition() + eng::Vec2{0.01f, 0});
  }
};

class Repeater : public eng::Component {
 public:
  // Each call books the next one 0.2 s later, about 12 frames, so a single first call keeps it
  // going.
  void Tick() { Invoke("Tick", 0.2f, &Repeater::Tick); }
  eng::Routine Loop() {
    // Never finishes; it only wakes every 0.5 s to wait again, which leaves the cost of the
    // machinery alone.
    for (;;) co_await eng::Wait(0.5f);
  }
};

void BM_Frame1000Objects(benchmark::State& state) {
  eng::Engine engine;
  for (int i = 0; i < 1000; ++i) engine.CreateObject("o").AddComponent<Mover>();
  engine.Step(1 / 60.f);
  for (auto _ : state) engine.Step(1 / 60.f);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Frame1000Objects);

void BM_Frame200InvokesAndRoutines(benchmark::State& state) {
  eng::Engine engine;
  for (int i = 0; i < 200; ++i) {
    auto& r = engine.CreateObject("r").AddComponent<Repeater>();
    // All 200 start before the same step with equal delays, so they fall due together: a few
    // frames carry the work and the rest mostly wait.
    r.Tick();
    r.StartRoutine(r.Loop());
  }
  engine.Step(1 / 60.f);
  for (auto _ : state) engine.Step(1 / 60.f);
}
BENCHMARK(BM_Frame200InvokesAndRoutines);

}  // namespace

BENCHMARK_MAIN();
