#pragma once
// Steady frames of a loaded scene, timed by Google Benchmark with their heap allocations counted:
// logic only, or logic plus drawing onto a recording canvas. Include after allocation_counter.h.
// WB_ALLOC_TRACE=1 lists where the drawn frames allocate (allocation_trace.h).

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/ui/recording_canvas.h"
#include "engine/ui/renderer.h"

#include "allocation_trace.h"

namespace bench {

inline constexpr float kFrameSeconds = 1.0f / 60.0f;

inline void SetAllocationsPerFrame(benchmark::State& state, long long before, long long frames) {
  state.counters["allocs/frame"] = static_cast<double>(g_allocations - before) / static_cast<double>(frames);
}

/// Steps `engine` once per benchmark iteration.
inline void MeasureFrames(benchmark::State& state, eng::Engine& engine) {
  const long long before = g_allocations;
  long long frames = 0;
  for (auto _ : state) {
    engine.Step(kFrameSeconds);
    ++frames;
  }
  SetAllocationsPerFrame(state, before, frames);
}

/// Steps and draws `engine` once per iteration, after a few frames that warm the buffers.
inline void MeasureDrawnFrames(benchmark::State& state, eng::Engine& engine) {
  eng::Renderer renderer;
  eng::RecordingCanvas canvas;
  auto frame = [&] {
    canvas.Clear();
    engine.Step(kFrameSeconds);
    renderer.Render(engine, canvas);
  };
  for (int i = 0; i < 5; ++i) frame();
  const long long before = g_allocations;
  long long frames = 0;
  AllocationTrace::Start();
  for (auto _ : state) {
    frame();
    ++frames;
  }
  AllocationTrace::Stop(frames);
  SetAllocationsPerFrame(state, before, frames);
  state.counters["triangles"] = static_cast<double>(renderer.triangleCount());
}

}  // namespace bench
