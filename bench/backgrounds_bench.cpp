// Drawing one battle background with its weather: the tessellation cost per frame, without a GPU.
#include <benchmark/benchmark.h>

#include <string>

#include "content/backgrounds/register_backgrounds.h"
#include "engine/core/canvas.h"
#include "engine/core/draw.h"
#include "engine/core/engine.h"
#include "engine/core/painter.h"

namespace {

class CountingCanvas : public eng::Canvas {
 public:
  eng::Vec2 size() const override { return {1280, 720}; }
  void Triangles(std::span<const eng::Vertex> v) override { triangles += v.size() / 3; }
  void Text(std::string_view, eng::Vec2, float, eng::Color, eng::TextAlign, bool, float) override {}
  eng::Vec2 MeasureText(std::string_view, float, bool) override { return {}; }
  std::size_t triangles = 0;
};

// args: background 0..5, weather 0..2
void BM_DrawBackgroundAndWeather(benchmark::State& state) {
  eng::Engine engine;
  // Has to come before the Load calls below, whose results are dereferenced unchecked.
  content::RegisterBackgrounds(engine);
  auto& parent = engine.CreateObject("point");
  engine.Instantiate(*engine.resources().Load("BG/" + std::to_string(state.range(0))), {}, 0, &parent);
  engine.Instantiate(*engine.resources().Load("Weather/" + std::to_string(state.range(1))), {}, 0, &parent);
  engine.Step(1 / 60.f);
  CountingCanvas canvas;
  const float scale = 720 / 10.0f;
  // World x = 7 lands on pixel 7 * 72 + 136 = 640, the middle of the canvas, and y = 5 and y = -5
  // land on rows 0 and 720.
  const eng::Affine view{scale, 0, 0, -scale, -(7 - 8.8889f) * scale, 5 * scale};
  std::size_t frames = 0;
  for (auto _ : state) {
    // Stepping is inside the timing, so the reported time is the engine's frame plus the drawing,
    // and the triangle count is an average over changing frames.
    engine.Step(1 / 60.f);
    eng::Painter painter(canvas, view);
    for (eng::Drawable* d : engine.drawables()) {
      painter.Push();
      // Only the position is applied here, with no rotation and a scale of 1; a drawable's own
      // rotation or scale does not reach the painter through this matrix.
      painter.Apply(eng::Affine::TRS(d->transform().position(), 0, {1, 1}));
      d->Draw(painter);
      painter.Pop();
    }
    ++frames;
  }
  state.counters["triangles/frame"] = static_cast<double>(canvas.triangles) / static_cast<double>(frames);
}
// Six backgrounds by three weathers: 18 runs, each with an engine of its own.
BENCHMARK(BM_DrawBackgroundAndWeather)->ArgsProduct({{0, 1, 2, 3, 4, 5}, {0, 1, 2}});

}  // namespace

BENCHMARK_MAIN();
