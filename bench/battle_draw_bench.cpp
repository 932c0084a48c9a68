// Drawing cost of the battle scene with SDL's software renderer at 1280x720 (dummy video
// driver): "GamePlay" for stage 60 with the fighter holding weapon N, the first wave's enemies,
// the HUD, background and weather, drawn through the SDL canvas. Only the drawing is timed (the frame's step is not);
// "triangles" and "draw_calls" are of the last frame, "allocs/frame" counts the heap
// allocations of the timed drawing.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "content/game_content.h"
#include "content/sounds/sound_bank.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/platform/sdl_canvas.h"
#include "engine/ui/renderer.h"
#include "game/state/game_manager.h"

namespace {
long long g_allocations = 0;
}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using GM = game::GameManager;
constexpr float kFrame = 1.0f / 60.0f;

/// Counts the batches handed to the back end, which is what each SDL_RenderGeometry costs.
class CountingCanvas : public eng::Canvas {
 public:
  explicit CountingCanvas(eng::Canvas& target) : target_(target) {}
  eng::Vec2 size() const override { return target_.size(); }
  void Triangles(std::span<const eng::Vertex> v) override {
    ++calls;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
      const eng::Vec2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
      if (v[i].color.a < 0.999f || v[i + 1].color.a < 0.999f || v[i + 2].color.a < 0.999f) ++translucent;
      pixels += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    target_.Triangles(v);
  }
  void Text(std::string_view utf8, eng::Vec2 anchor, float h, eng::Color c, eng::TextAlign a, bool bold,
            float rotation) override {
    ++calls;
    target_.Text(utf8, anchor, h, c, a, bold, rotation);
  }
  eng::Vec2 MeasureText(std::string_view utf8, float h, bool bold) override {
    return target_.MeasureText(utf8, h, bold);
  }
  long long calls = 0;
  double pixels = 0;  // area of every triangle, off-screen parts included
  long long translucent = 0;

 private:
  eng::Canvas& target_;
};

struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<eng::SdlCanvas> canvas;

  Window() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    window = SDL_CreateWindow("bench", 0, 0, 1280, 720, 0);
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    std::string error;
    canvas = eng::SdlCanvas::Create(renderer, eng::FontPaths{}, error);
    if (!canvas) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::exit(1);
    }
    canvas->setSize({1280, 720});
  }
  ~Window() {
    canvas.reset();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

void BM_BattleDraw(benchmark::State& state) {
  const int weapon = static_cast<int>(state.range(0));
  Window w;
  eng::Engine engine;
  GM::ResetToInitialValues();
  GM::Tutorial = 5;
  GM::stage = 60;
  GM::indexVukhi = weapon;
  eng::Random::Seed(5);
  content::RegisterContent(engine);
  engine.LoadSceneNow("GamePlay");
  engine.RunFor(120, kFrame);  // past the intro, the first wave tick and the music's start
  // The music loops are made on worker threads; on a pinned core they would run inside the timing.
  for (const eng::AudioClipRef& m : content::SoundBank::Shared().music()) (void)m->samples();
  eng::Renderer renderer;
  CountingCanvas counting(*w.canvas);
  for (int i = 0; i < 10; ++i) {  // warm the text cache and the buffers; SDL runs its queue on present
    engine.Step(kFrame);
    renderer.Render(engine, counting);
    SDL_RenderPresent(w.renderer);
  }
  long long allocs = 0, frames = 0;
  for (auto _ : state) {
    engine.Step(kFrame);
    counting.calls = 0;
    counting.pixels = 0;
    counting.translucent = 0;
    const long long before = g_allocations;
    const auto t0 = std::chrono::steady_clock::now();
    SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
    SDL_RenderClear(w.renderer);
    renderer.Render(engine, counting);
    SDL_RenderPresent(w.renderer);
    const auto t1 = std::chrono::steady_clock::now();
    allocs += g_allocations - before;
    ++frames;
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  state.counters["triangles"] = static_cast<double>(renderer.triangleCount());
  state.counters["draw_calls"] = static_cast<double>(counting.calls);
  state.counters["screens"] = counting.pixels / (1280.0 * 720.0);
  state.counters["translucent"] = static_cast<double>(counting.translucent);
  state.counters["enemies"] = static_cast<double>(GM::AllEnemy.size());
  state.counters["drawn"] = static_cast<double>(renderer.drawnCount());
  state.counters["allocs/frame"] = static_cast<double>(allocs) / static_cast<double>(frames ? frames : 1);
}
BENCHMARK(BM_BattleDraw)->DenseRange(0, 9)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
