// Tween manager per frame: many looping tweens, looping sequences, and tweens that finish and
// are replaced every frame (the companions' pacing legs). "allocs/frame" counts heap
// allocations during the measured frames; a steady game must show 0.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"

#include "allocation_counter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr eng::Ease kEases[] = {eng::Ease::Linear, eng::Ease::OutQuad, eng::Ease::OutBack,
                                eng::Ease::InBack, eng::Ease::OutBounce, eng::Ease::InOutCirc};

void MeasureFrames(benchmark::State& state, eng::Engine& engine) {
  for (int i = 0; i < 10; ++i) engine.Step(kFrame);  // warm up: starts, first slots
  const long long before = g_allocations;
  long long frames = 0;
  for (auto _ : state) {
    engine.Step(kFrame);
    ++frames;
  }
  state.counters["allocs/frame"] = static_cast<double>(g_allocations - before) / static_cast<double>(frames);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LoopingTweens(benchmark::State& state) {
  eng::Engine engine;
  const auto n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto& o = engine.CreateObject("o");
    eng::Tweens().MoveX(o, 5, 0.5f + 0.01f * static_cast<float>(i % 50),
                        {.ease = kEases[i % 6], .loops = -1, .loopType = eng::LoopType::Yoyo,
                         .unscaled = i % 2 == 0});
  }
  MeasureFrames(state, engine);
}
BENCHMARK(BM_LoopingTweens)->Arg(100)->Arg(1000);

void BM_LoopingSequences(benchmark::State& state) {
  eng::Engine engine;
  const auto n = static_cast<int>(state.range(0));
  int ticks = 0;
  for (int i = 0; i < n; ++i) {
    auto& o = engine.CreateObject("o");
    eng::Sequence s = eng::Tweens().CreateSequence({.loops = -1, .loopType = eng::LoopType::Restart});
    s.Append(eng::Tweens().MoveY(o, -6, 0.25f, {.ease = eng::Ease::OutBack, .from = true}))
        .Insert(1.0f, eng::Tweens().ScaleX(o, 1, 0.25f, {.ease = eng::Ease::Linear}))
        .AppendCallback([&ticks] { ++ticks; });
  }
  MeasureFrames(state, engine);
  benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_LoopingSequences)->Arg(100)->Arg(1000);

// Every tween lasts one frame and its completion starts the next one.
struct Pacer {
  eng::GameObject* object;
  float to = 1;
  void Leg() {
    to = -to;
    eng::Tweens().MoveX(*object, to, kFrame * 0.5f, {.ease = eng::Ease::Linear, .onComplete = [this] { Leg(); }});
  }
};

void BM_ReplacedEveryFrame(benchmark::State& state) {
  eng::Engine engine;
  const auto n = static_cast<std::size_t>(state.range(0));
  std::vector<Pacer> pacers(n);
  for (auto& p : pacers) {
    p.object = &engine.CreateObject("dog");
    p.Leg();
  }
  MeasureFrames(state, engine);
}
BENCHMARK(BM_ReplacedEveryFrame)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
