// Drawing cost of one frame with SDL's software renderer at 1280x720 (dummy video driver):
// 2000 mixed primitives and 200 text labels through the renderer and the SDL canvas.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/draw.h"
#include "engine/core/engine.h"
#include "engine/core/painter.h"
#include "engine/platform/sdl_canvas.h"
#include "engine/ui/renderer.h"
#include "engine/ui/text_label.h"

namespace {

using eng::Color;
using eng::Vec2;

// Ten primitives of every kind the game draws (bodies, buttons, coins, bars, shards).
class Cluster : public eng::Drawable {
 public:
  explicit Cluster(int seed) : seed_(seed) {}
  void Draw(eng::Painter& p) override {
    // The unsigned product wraps modulo 2^32, which scatters neighbouring seeds, and the remainder
    // is at most 0x7f7f7e. The sum therefore runs from 0x406080 (seed 0) to 0xbfdffe and stays
    // within 24 bits.
    const Color c = Color::Hex(0x406080u + static_cast<unsigned>(seed_ * 2654435761u % 0x7f7f7f));
    p.FillRect({-0.5f, -0.5f, 1, 0.6f}, c);
    p.FillRoundedRect({-0.4f, 0.2f, 0.8f, 0.4f}, 0.1f, c.WithAlpha(0.8f));
    p.FillCircle({0, 0.8f}, 0.25f, Color::Hex(0xf0d040));
    p.StrokeCircle({0, 0.8f}, 0.3f, 0.05f, Color::Black());
    p.Capsule({-0.3f, -0.5f}, {-0.4f, -1.1f}, 0.08f, Color::Hex(0x202020));
    p.Capsule({0.3f, -0.5f}, {0.4f, -1.1f}, 0.08f, Color::Hex(0x202020));
    p.Line({-0.6f, 0}, {0.6f, 0.1f}, 0.05f, Color::Hex(0xc0c0c0));
    const Vec2 shard[5] = {{0, 0}, {0.3f, 0.1f}, {0.4f, 0.4f}, {0.1f, 0.5f}, {-0.1f, 0.2f}};
    p.FillPolygon(shard, Color::Hex(0xd03030));
    p.FillRectGradient({-0.5f, -1.3f, 1, 0.15f}, Color::Hex(0x303030), Color::Hex(0x808080));
    // Alpha falls from 0.6 to 0 at the rim, so this shape, like the rounded rectangle at 0.8,
    // needs blending, while the others are opaque.
    p.FillRadialGradient({0.5f, 0.5f}, 0.3f, Color{1, 1, 1, 0.6f}, Color{1, 1, 1, 0});
  }

 private:
  int seed_;
};

// Owns the SDL window, the renderer and the canvas that draws through it. Frame() uses the last
// two together.
struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<eng::SdlCanvas> canvas;

  Window() {
    // The final 0 means "do not overwrite": a driver already set in the environment wins. SDL
    // reads the variable during video initialisation, so this has to come first.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    window = SDL_CreateWindow("bench", 0, 0, 1280, 720, 0);
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    std::string error;
    canvas = eng::SdlCanvas::Create(renderer, eng::FontPaths{}, error);
    if (!canvas) std::fprintf(stderr, "%s\n", error.c_str());
    canvas->setSize({1280, 720});
  }
  ~Window() {
    // Members are destroyed only after this body has run, so without the explicit reset the canvas
    // would outlive the renderer it was created on.
    canvas.reset();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

// 200 clusters (2000 primitives) spread over the view and, optionally, 200 labels.
void BuildScene(eng::Engine& engine, int labels, std::vector<eng::TextLabel*>* out = nullptr) {
  engine.CreateObject("cam").AddComponent<eng::Camera>();
  for (int i = 0; i < 200; ++i) {
    eng::GameObject& o = engine.CreateObject("cluster");
    // Twenty columns by ten rows: i = 45 is column 5, row 2, at x = -8 + 5 * 0.85 = -3.75 and y =
    // -4 + 2 * 0.9 = -2.2.
    o.transform().setPosition({-8.0f + static_cast<float>(i % 20) * 0.85f, -4.0f + static_cast<float>(i / 20) * 0.9f});
    o.transform().setLocalScale({0.7f, 0.7f});
    o.AddComponent<Cluster>(i);
  }
  for (int i = 0; i < labels; ++i) {
    eng::GameObject& o = engine.CreateObject("label");
    o.transform().setPosition({-8.0f + static_cast<float>(i % 10) * 1.8f, -4.5f + static_cast<float>(i / 10) * 0.48f});
    // Every fourth label shares one accented string, which needs more than ASCII glyphs. The
    // others show distinct numbers, such as "185" for i = 5.
    auto& label = o.AddComponent<eng::TextLabel>(i % 4 == 0 ? "Người chơi" : std::to_string(i * 37), 0.3f);
    label.space = eng::DrawSpace::Hud;
    label.bold = i % 3 == 0;
    if (out) out->push_back(&label);
  }
  // Runs the scene's first step here, outside the timed loops of the callers.
  engine.Step(1 / 60.0f);
}

// Draws the scene as it stands: the engine is not stepped, so no game logic enters the timing.
void Frame(Window& w, eng::Renderer& renderer, eng::Engine& engine) {
  // The clear uses the renderer's current draw colour, which drawing may have changed, so it is
  // set again for each frame.
  SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
  SDL_RenderClear(w.renderer);
  renderer.Render(engine, *w.canvas);
  SDL_RenderPresent(w.renderer);
}

void BM_Frame2000PrimitivesAnd200Labels(benchmark::State& state) {
  // Declared first and so destroyed last, after the engine and the renderer that draw to it.
  Window w;
  eng::Engine engine;
  BuildScene(engine, 200);
  eng::Renderer renderer;
  for (auto _ : state) Frame(w, renderer, engine);
  state.counters["triangles"] = static_cast<double>(renderer.triangleCount());
  state.counters["text_rasters"] = static_cast<double>(w.canvas->textRasterCount());
}
BENCHMARK(BM_Frame2000PrimitivesAnd200Labels)->Unit(benchmark::kMillisecond);

// The same clusters without labels; the difference from the benchmark above is the cost of the
// text.
void BM_Frame2000Primitives(benchmark::State& state) {
  Window w;
  eng::Engine engine;
  BuildScene(engine, 0);
  eng::Renderer renderer;
  for (auto _ : state) Frame(w, renderer, engine);
}
BENCHMARK(BM_Frame2000Primitives)->Unit(benchmark::kMillisecond);

// Worst case for text: every label changes every frame, so every line is rasterised again.
void BM_Frame200ChangingLabels(benchmark::State& state) {
  Window w;
  eng::Engine engine;
  std::vector<eng::TextLabel*> labels;
  BuildScene(engine, 200, &labels);
  eng::Renderer renderer;
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    // With 200 labels the index stays below 1000, so no two texts are alike within a frame or
    // between frames: frame 3, label 12 gives "3012". Building these strings is part of the
    // measured time.
    for (std::size_t i = 0; i < labels.size(); ++i)
      labels[i]->text = std::to_string(frame * 1000 + static_cast<int>(i));
    Frame(w, renderer, engine);
  }
}
BENCHMARK(BM_Frame200ChangingLabels)->Unit(benchmark::kMillisecond);

// The CPU side alone: sorting, transforms and tessellation onto a canvas that drops everything.
class NullCanvas : public eng::Canvas {
 public:
  // Matches the window of the other benchmarks, so the scene is laid out for the same number of
  // pixels.
  Vec2 size() const override { return {1280, 720}; }
  void Triangles(std::span<const eng::Vertex>) override {}
  void Text(std::string_view, Vec2, float, Color, eng::TextAlign, bool, float) override {}
  Vec2 MeasureText(std::string_view, float, bool) override { return {}; }
};

// Creates no Window, so SDL has no part in the result. The 200 labels are in the scene too, and
// their text calls end in the empty Text().
void BM_Paint2000PrimitivesNoRaster(benchmark::State& state) {
  eng::Engine engine;
  BuildScene(engine, 200);
  eng::Renderer renderer;
  NullCanvas canvas;
  for (auto _ : state) renderer.Render(engine, canvas);
}
BENCHMARK(BM_Paint2000PrimitivesNoRaster)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
