// Drawing cost of the battle scene with SDL's software renderer at 1280x720 (dummy video
// driver), through the SDL canvas. Only the drawing is timed (the frame's step is not);
// "triangles" and "draw_calls" are of the last frame, "allocs/frame" counts the heap
// allocations of the timed drawing.
//
// BM_BattleDraw/<weapon>: "GamePlay" for stage 60 with the first wave's enemies.
// BM_BattleDrawHeaviest/<weather>: the heaviest battle: stage 60 (the storm ruins), the fighter
//   striking, 30 enemies and the stage's boss on screen, arrows and bombs in flight, damage
//   numbers, the HUD, background and weather 0 rain, 1 snow, 2 leaves.
// BM_BattleDrawHeaviestSdlGeometry/<weather>: the same through SDL's own triangles (the way the
//   canvas drew before its frame raster), as the baseline.
// BM_BattleCanvasReplay/<weather>: the SDL canvas's own share: one heaviest frame's canvas calls
//   (triangles, fans and text, as the renderer made them) recorded once and replayed, so the game's
//   painting is left out and a profile shows the frame raster alone.
// BM_BattleDrawPictureDiff/<weather>: one heaviest frame drawn both ways; "differing" is the
//   share of pixels whose channels differ by more than 48 of 255 (edges fall on other pixels:
//   SDL snaps vertices to whole pixels), "mean_diff" the mean channel difference. With
//   WB_BENCH_SHOTS=DIR set, both frames are written there as BMP files.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/enemies/register_enemies.h"
#include "content/game_content.h"
#include "content/scenes/gameplay_scene.h"
#include "content/sounds/sound_bank.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/platform/sdl_canvas.h"
#include "engine/ui/renderer.h"
#include "game/battle/game_play_controller.h"
#include "game/battle/spawn_enemy.h"
#include "game/enemies/enemy_controller.h"
#include "game/player/player_controller.h"
#include "game/state/game_manager.h"

#include "allocation_counter.h"
#include "battle_setup.h"
#include "sdl_geometry_canvas.h"
#include "silent_music.h"

namespace {

using GM = game::GameManager;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kW = 1280, kH = 720;

/// Counts the batches handed to the back end and the area they cover.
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
    ++texts;
    target_.Text(utf8, anchor, h, c, a, bold, rotation);
  }
  eng::Vec2 MeasureText(std::string_view utf8, float h, bool bold) override {
    return target_.MeasureText(utf8, h, bold);
  }
  void EndFrame() override { target_.EndFrame(); }
  long long calls = 0, texts = 0;
  double pixels = 0;  // area of every triangle, off-screen parts included
  long long translucent = 0;

 private:
  eng::Canvas& target_;
};

struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;

  Window() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    window = SDL_CreateWindow("bench", 0, 0, kW, kH, 0);
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  ~Window() {
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  template <class C>
  std::unique_ptr<C> Canvas() const {
    std::string error;
    auto canvas = C::Create(renderer, eng::FontPaths{}, error);
    if (!canvas) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::exit(1);
    }
    canvas->setSize({kW, kH});
    return canvas;
  }
};

void LoadBattle(eng::Engine& engine, int weapon) {
  bench::FreshGame(60);
  GM::indexVukhi = weapon;
  bench::OpenGamePlay(engine, 5);
  // Stage 60's enemies would win within the warm-up, and a lose panel is not the battle.
  engine.FindWithTag("Player")->GetComponent<game::PlayerController>()->hesotangthu = 0;
  engine.RunFor(120, kFrame);  // past the intro, the first wave tick and the music's start
  // The music loops are made on worker threads; on a pinned core they would run inside the timing.
  for (const eng::AudioClipRef& m : content::SoundBank::Shared().music()) (void)m->samples();
}

/// The heaviest field: the wave spawner stopped, `weather` forced, 30 enemies of every group
/// (archers among them) and the boss of the stage around the fighter, who strikes without end.
/// Everybody keeps their health so the field stays full however long the benchmark runs.
class Heaviest {
 public:
  Heaviest(eng::Engine& engine, int weather) : engine_(engine) {
    LoadBattle(engine, 3);
    auto* play = engine.Find("GamePlayController")->GetComponent<game::GamePlayController>();
    if (play->_spawn) play->_spawn->CancelInvoke();
    if (eng::GameObject* point = play->pointWeather.get()) {
      for (eng::GameObject* child : point->children()) engine.Destroy(*child);
      engine.Instantiate(*engine.resources().Load("Weather/" + std::to_string(weather)), {0, 0}, 0, point);
    }
    for (auto& e : GM::AllEnemy)
      if (e) engine.Destroy(*e);
    GM::AllEnemy.clear();
    engine.Step(kFrame);
    fighter_ = engine.FindWithTag("Player");
    fighter_->transform().setPosition({7, content::kGroundTop});
    player_ = fighter_->GetComponent<game::PlayerController>();
    constexpr int kKinds[] = {0, 4, 8, 9, 13, 15, 18, 20, 24, 16};
    for (int i = 0; i < 30; ++i) {
      const float x = i % 2 ? 7.8f + 0.28f * static_cast<float>(i) : 6.2f - 0.28f * static_cast<float>(i);
      Add(kKinds[i % 10], {x, -1.8f});
    }
    Add(30, {12.5f, -1.0f});  // boss 6, stage 60's
    engine.RunFor(60, kFrame);
  }

  /// One untimed frame: the fighter's next blow or skill, now and then a bomb, then the step.
  void Step() {
    player_->HealthMaxPlayer = player_->healthLocal;  // never falls
    player_->OnclickAttack();
    player_->OnclickSkill1();
    player_->OnclickSkill2();
    if (frame_++ % 60 == 0) {
      const float x = 3.0f + static_cast<float>((frame_ / 60) % 5) * 2.2f;
      engine_.Instantiate(*engine_.resources().Load(content::kBombPath), {x, 2.5f});
    }
    for (auto& e : GM::AllEnemy)
      if (e)
        if (auto* c = e->GetComponent<game::EnemyController>()) c->HealthMaxEnemy = 1e9f;
    engine_.Step(kFrame);
  }

 private:
  void Add(int id, eng::Vec2 at) {
    eng::GameObject& o = engine_.Instantiate(*engine_.resources().Load(content::EnemyPath(id)), at);
    if (auto* c = o.GetComponent<game::EnemyController>()) c->HealthMaxEnemy = c->localHealthEnemy = 1e9f;
    GM::AllEnemy.emplace_back(o);
  }

  eng::Engine& engine_;
  eng::GameObject* fighter_ = nullptr;
  game::PlayerController* player_ = nullptr;
  int frame_ = 0;
};

int LiveEnemies() {
  int n = 0;
  for (auto& e : GM::AllEnemy) n += e && e->activeInHierarchy() ? 1 : 0;
  return n;
}

/// Times `canvas` drawing the frames of `step`, after ten warming frames; the counters come from
/// one more frame, drawn through a counting canvas outside the timing.
template <class Step>
void Measure(benchmark::State& state, Window& w, eng::Engine& engine, eng::Canvas& canvas, Step step) {
  eng::Renderer renderer;
  const auto frame = [&](eng::Canvas& target) {
    SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
    SDL_RenderClear(w.renderer);
    renderer.Render(engine, target);
    SDL_RenderPresent(w.renderer);  // SDL runs its queue here
  };
  for (int i = 0; i < 10; ++i) {  // warm the text cache and the buffers
    step();
    frame(canvas);
  }
  long long allocs = 0, frames = 0;
  for (auto _ : state) {
    step();
    const long long before = g_allocations;
    const auto t0 = std::chrono::steady_clock::now();
    frame(canvas);
    const auto t1 = std::chrono::steady_clock::now();
    allocs += g_allocations - before;
    ++frames;
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  CountingCanvas counting(canvas);
  frame(counting);
  state.counters["triangles"] = static_cast<double>(renderer.triangleCount());
  state.counters["draw_calls"] = static_cast<double>(counting.calls);
  state.counters["texts"] = static_cast<double>(counting.texts);
  state.counters["screens"] = counting.pixels / (kW * kH);
  if (auto* raster = dynamic_cast<eng::SdlCanvas*>(&canvas))  // pixels actually painted, in screens
    state.counters["painted"] = static_cast<double>(raster->pixelsWritten()) / (kW * kH);
  state.counters["translucent"] = static_cast<double>(counting.translucent);
  state.counters["enemies"] = static_cast<double>(LiveEnemies());
  state.counters["drawn"] = static_cast<double>(renderer.drawnCount());
  state.counters["allocs/frame"] = static_cast<double>(allocs) / static_cast<double>(frames ? frames : 1);
}

void BM_BattleDraw(benchmark::State& state) {
  Window w;
  auto canvas = w.Canvas<eng::SdlCanvas>();
  eng::Engine engine;
  LoadBattle(engine, static_cast<int>(state.range(0)));
  Measure(state, w, engine, *canvas, [&] { engine.Step(kFrame); });
}
BENCHMARK(BM_BattleDraw)->DenseRange(0, 9)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BattleDrawHeaviest(benchmark::State& state) {
  Window w;
  auto canvas = w.Canvas<eng::SdlCanvas>();
  eng::Engine engine;
  Heaviest field(engine, static_cast<int>(state.range(0)));
  Measure(state, w, engine, *canvas, [&] { field.Step(); });
}
BENCHMARK(BM_BattleDrawHeaviest)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BattleDrawHeaviestSdlGeometry(benchmark::State& state) {
  Window w;
  auto canvas = w.Canvas<bench::SdlGeometryCanvas>();
  eng::Engine engine;
  Heaviest field(engine, static_cast<int>(state.range(0)));
  Measure(state, w, engine, *canvas, [&] { field.Step(); });
  state.counters.erase("allocs/frame");  // the old way's own, not a budget any more
}
BENCHMARK(BM_BattleDrawHeaviestSdlGeometry)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);

/// Keeps a frame's canvas calls (measuring text through `measure`, taking fans where it does) to
/// play them again.
class RecordedFrame : public eng::Canvas {
 public:
  explicit RecordedFrame(eng::Canvas& measure) : measure_(measure) {}
  eng::Vec2 size() const override { return measure_.size(); }
  void Triangles(std::span<const eng::Vertex> v) override {
    calls_.push_back({vertices_.size(), v.size()});
    vertices_.insert(vertices_.end(), v.begin(), v.end());
  }
  bool DrawsFans() const override { return measure_.DrawsFans(); }
  bool Fan(eng::Vec2 centre, std::span<const eng::Vec2> rim, bool closed, eng::Color color) override {
    fans_.push_back({points_.size(), rim.size(), closed, color});
    calls_.push_back({fans_.size() - 1, 0, true});
    points_.push_back(centre);
    points_.insert(points_.end(), rim.begin(), rim.end());
    return true;
  }
  void Text(std::string_view utf8, eng::Vec2 anchor, float h, eng::Color c, eng::TextAlign a, bool bold,
            float rotation) override {
    texts_.push_back({std::string(utf8), anchor, h, c, a, bold, rotation});
    calls_.push_back({texts_.size() - 1, 0});
  }
  eng::Vec2 MeasureText(std::string_view utf8, float h, bool bold) override {
    return measure_.MeasureText(utf8, h, bold);
  }
  void Play(eng::Canvas& target) {
    for (const Call& c : calls_)
      if (c.fan) {
        const FanCall& f = fans_[c.at];
        const eng::Vec2 centre = points_[f.at];
        const std::span<const eng::Vec2> rim(points_.data() + f.at + 1, f.count);
        if (target.Fan(centre, rim, f.closed, f.color)) continue;
        // Refused: its triangles, as the painter would send them.
        scratch_.clear();
        for (std::size_t i = 0; i + (f.closed ? 0 : 1) < f.count; ++i)
          scratch_.insert(scratch_.end(), {{centre, f.color}, {rim[i], f.color}, {rim[(i + 1) % f.count], f.color}});
        target.Triangles(scratch_);
      } else if (c.count == 0) {
        const TextCall& t = texts_[c.at];
        target.Text(t.text, t.anchor, t.h, t.color, t.align, t.bold, t.rotation);
      } else {
        target.Triangles(std::span(vertices_).subspan(c.at, c.count));
      }
    target.EndFrame();
  }

 private:
  struct Call {
    std::size_t at, count;  // count 0: text number `at`, or fan number `at`
    bool fan = false;
  };
  struct FanCall {
    std::size_t at, count;  // the centre at points_[at], then `count` rim points
    bool closed;
    eng::Color color;
  };
  struct TextCall {
    std::string text;
    eng::Vec2 anchor;
    float h;
    eng::Color color;
    eng::TextAlign align;
    bool bold;
    float rotation;
  };
  eng::Canvas& measure_;
  std::vector<Call> calls_;
  std::vector<eng::Vertex> vertices_;
  std::vector<TextCall> texts_;
  std::vector<FanCall> fans_;
  std::vector<eng::Vec2> points_;
  std::vector<eng::Vertex> scratch_;
};

void BM_BattleCanvasReplay(benchmark::State& state) {
  Window w;
  auto canvas = w.Canvas<eng::SdlCanvas>();
  eng::Engine engine;
  Heaviest field(engine, static_cast<int>(state.range(0)));
  for (int i = 0; i < 30; ++i) field.Step();
  eng::Renderer renderer;
  RecordedFrame recorded(*canvas);
  renderer.Render(engine, recorded);
  const auto frame = [&] {
    SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
    SDL_RenderClear(w.renderer);
    recorded.Play(*canvas);
    SDL_RenderPresent(w.renderer);
  };
  for (int i = 0; i < 10; ++i) frame();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    frame();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  state.counters["painted"] = static_cast<double>(canvas->pixelsWritten()) / (kW * kH);
}
BENCHMARK(BM_BattleCanvasReplay)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond);

std::vector<Uint32> Grab(SDL_Renderer* renderer) {
  std::vector<Uint32> pixels(static_cast<std::size_t>(kW * kH));
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kW * 4);
  return pixels;
}

void Save(const std::vector<Uint32>& pixels, const std::string& path) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Uint32*>(pixels.data()), kW, kH, 32, kW * 4,
                                                      SDL_PIXELFORMAT_ARGB8888);
  if (s) SDL_SaveBMP(s, path.c_str());
  SDL_FreeSurface(s);
}

void BM_BattleDrawPictureDiff(benchmark::State& state) {
  const int weather = static_cast<int>(state.range(0));
  Window w;
  auto raster = w.Canvas<eng::SdlCanvas>();
  auto geometry = w.Canvas<bench::SdlGeometryCanvas>();
  eng::Engine engine;
  Heaviest field(engine, weather);
  for (int i = 0; i < 30; ++i) field.Step();
  eng::Renderer renderer;
  double differing = 0, meanDiff = 0;
  for (auto _ : state) {
    std::vector<Uint32> shots[2];
    eng::Canvas* canvases[2] = {raster.get(), geometry.get()};
    for (int k = 0; k < 2; ++k) {  // the same state twice: drawing does not move the game on
      SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
      SDL_RenderClear(w.renderer);
      renderer.Render(engine, *canvases[k]);
      shots[k] = Grab(w.renderer);
    }
    long long off = 0, sum = 0;
    for (std::size_t i = 0; i < shots[0].size(); ++i) {
      int worst = 0;
      for (int shift = 0; shift < 24; shift += 8) {
        const int d = std::abs(static_cast<int>((shots[0][i] >> shift) & 255) -
                               static_cast<int>((shots[1][i] >> shift) & 255));
        worst = std::max(worst, d);
        sum += d;
      }
      off += worst > 48 ? 1 : 0;
    }
    differing = static_cast<double>(off) / static_cast<double>(shots[0].size());
    meanDiff = static_cast<double>(sum) / static_cast<double>(3 * shots[0].size());
    if (const char* dir = std::getenv("WB_BENCH_SHOTS")) {
      Save(shots[0], std::string(dir) + "/battle_raster_" + std::to_string(weather) + ".bmp");
      Save(shots[1], std::string(dir) + "/battle_sdl_geometry_" + std::to_string(weather) + ".bmp");
    }
  }
  state.counters["differing"] = differing;
  state.counters["mean_diff"] = meanDiff;
  state.counters["enemies"] = static_cast<double>(LiveEnemies());
}
BENCHMARK(BM_BattleDrawPictureDiff)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
