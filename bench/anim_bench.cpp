// Skeletal animation: 100 test rigs advanced, posed and firing their events in one frame, the
// same inside a whole engine frame, and drawn into a counting canvas.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <span>
#include <vector>

#include "engine/anim/animation_system.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_cache.h"
#include "engine/core/canvas.h"
#include "engine/core/engine.h"
#include "engine/core/painter.h"

#include "allocation_counter.h"

namespace {

constexpr int kSkeletons = 100;

/// 100 fighters spread along the ground, in a mix of clips, each counting its callbacks.
struct Crowd {
  // The subscriptions capture this, so a Crowd must stay at its address for as long as the engine
  // updates the rigs. The benches declare the engine first and the crowd second, and stop stepping
  // before either goes.
  explicit Crowd(eng::Engine& engine) {
    const char* clips[] = {"idle", "walk", "attack1"};
    for (int i = 0; i < kSkeletons; ++i) {
      auto& a = engine.CreateObject("rig").AddComponent<eng::SkeletonAnimation>("skeletons/test_rig.json");
      // The column repeats every 25 rigs, so x runs from -5 to 19 and four rigs share each spot:
      // rigs 2, 27, 52 and 77 all stand at x = -3.
      a.transform().setPosition({static_cast<float>(i % 25) - 5.0f, -2.3f});
      a.setFlipX(i % 2 == 1);
      a.SetAnimation(0, clips[i % 3], true);
      a.EventFired.Subscribe([this](const eng::TrackEntry&, const eng::AnimationEvent&) { ++events; });
      a.Complete.Subscribe([this](const eng::TrackEntry&) { ++completions; });
      anims.push_back(&a);
    }
  }
  std::vector<eng::SkeletonAnimation*> anims;
  long events = 0;
  long completions = 0;
};

void BM_Animate100Skeletons(benchmark::State& state) {
  eng::Engine engine;
  Crowd crowd(engine);
  // Updating the system directly leaves the rest of the engine's frame out of the timing. The same
  // Time goes into each Update; BeginFrame is not called again.
  eng::AnimationSystem& system = eng::AnimationSystem::Get(engine);
  eng::Time time;
  time.BeginFrame(1.0f / 60.0f);
  for (int i = 0; i < 120; ++i) system.Update(time);  // every clip through a pass: steady state
  // Both snapshots come after the warm-up, so the differences taken below cover the timed loop
  // alone.
  const long allocations = g_allocations;
  const long events = crowd.events;
  for (auto _ : state) system.Update(time);
  // Valid only once the loop has ended, when iterations() is the number of frames run: 250 events
  // over 1000 frames give 0.25.
  const auto perFrame = [&](double n) { return benchmark::Counter(n / static_cast<double>(state.iterations())); };
  state.counters["events/frame"] = perFrame(static_cast<double>(crowd.events - events));
  state.counters["allocs/frame"] = perFrame(static_cast<double>(g_allocations - allocations));
  state.SetItemsProcessed(state.iterations() * kSkeletons);
}
BENCHMARK(BM_Animate100Skeletons)->Unit(benchmark::kMicrosecond);

void BM_EngineFrameWith100Skeletons(benchmark::State& state) {
  eng::Engine engine;
  Crowd crowd(engine);
  // Keeps the cost of the first step out of the timing.
  engine.Step(1.0f / 60.0f);
  for (auto _ : state) engine.Step(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * kSkeletons);
}
BENCHMARK(BM_EngineFrameWith100Skeletons)->Unit(benchmark::kMicrosecond);

class CountingCanvas : public eng::Canvas {
 public:
  std::size_t vertices = 0;
  eng::Vec2 size() const override { return {1280, 720}; }
  void Triangles(std::span<const eng::Vertex> v) override { vertices += v.size(); }
  void Text(std::string_view, eng::Vec2, float, eng::Color, eng::TextAlign, bool, float) override {}
  eng::Vec2 MeasureText(std::string_view, float, bool) override { return {}; }
};

void BM_Draw100Skeletons(benchmark::State& state) {
  eng::Engine engine;
  Crowd crowd(engine);
  engine.Step(1.0f / 60.0f);
  CountingCanvas canvas;
  // 10 world units high on a 720-pixel canvas, y up.
  const eng::Affine view{72, 0, 0, -72, 640, 360};
  // The engine is not stepped here, so each iteration draws the same pose. The view takes a rig's
  // origin at (0, -2.3) to pixel (640, 525.6).
  for (auto _ : state) {
    eng::Painter painter(canvas, view);
    for (auto* a : crowd.anims) {
      // Push and Pop bracket each rig's matrix; without them it would pile up on those of the rigs
      // before.
      painter.Push();
      painter.Apply(a->ObjectToWorld());
      a->Draw(painter);
      painter.Pop();
    }
  }
  // The canvas adds up vertices over the whole run, three to a triangle, hence both divisions.
  state.counters["triangles/frame"] = benchmark::Counter(static_cast<double>(canvas.vertices / 3) /
                                                         static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Draw100Skeletons)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
