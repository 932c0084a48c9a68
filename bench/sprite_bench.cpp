// Sprite art: the battle HUD's sprites (the set a battle frame draws) and every sprite of the
// catalogue, tessellated through the atlas into a counting canvas; allocations per frame show
// that drawing sprites touches no heap once the painter's buffers have grown.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <span>

#include "content/art/register_sprites.h"
#include "content/art/sprite_catalog.h"
#include "engine/core/canvas.h"
#include "engine/core/painter.h"
#include "engine/ui/sprite_atlas.h"

#include "allocation_counter.h"

namespace {

class CountingCanvas : public eng::Canvas {
 public:
  eng::Vec2 size() const override { return {1280, 720}; }
  void Triangles(std::span<const eng::Vertex> v) override { triangles += static_cast<long>(v.size() / 3); }
  void Text(std::string_view, eng::Vec2, float, eng::Color, eng::TextAlign, bool, float) override {}
  eng::Vec2 MeasureText(std::string_view, float, bool) override { return {}; }
  long triangles = 0;
};

// What one battle frame shows: buttons, both skill buttons, bars, counters, speed switch.
constexpr const char* kBattleHud[] = {
    "btn_attack",    "BT_skill1_kiem",   "BT_skill2_kiem",  "btn_slide",       "btn_walk_left",
    "btn_walk_right", "btn_potion_small", "btn_potion_big", "btn_pause",       "x1",
    "hud_coin",      "hud_heart",        "hud_level_badge", "bar_frame",       "bar_health_fill",
    "bar_frame",     "bar_exp_fill",     "hud_counter_plate", "icon_buff_attack", "icon_buff_defense",
};

void Run(benchmark::State& state, std::span<const char* const> names, bool everything) {
  eng::SpriteAtlas atlas;
  content::RegisterSprites(atlas);
  CountingCanvas canvas;
  eng::Painter painter(canvas, {72, 0, 0, -72, 640, 360});
  auto frame = [&] {
    if (everything) {
      content::ForEachSprite([&](const content::SpriteDef& s) { atlas.Draw(painter, s.name); });
    } else {
      for (const char* name : names) atlas.Draw(painter, name);
    }
    painter.Flush();
  };
  frame();  // buffers grow once
  const long allocations = g_allocations, triangles = canvas.triangles;
  for (auto _ : state) frame();
  const auto perFrame = [&](double n) { return benchmark::Counter(n / static_cast<double>(state.iterations())); };
  state.counters["allocs/frame"] = perFrame(static_cast<double>(g_allocations - allocations));
  state.counters["triangles/frame"] = perFrame(static_cast<double>(canvas.triangles - triangles));
}

void BM_BattleHudSprites(benchmark::State& state) { Run(state, kBattleHud, false); }
BENCHMARK(BM_BattleHudSprites)->Unit(benchmark::kMicrosecond);

void BM_WholeCatalogue(benchmark::State& state) { Run(state, {}, true); }
BENCHMARK(BM_WholeCatalogue)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
