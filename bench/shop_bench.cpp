// One frame of the shop scene: the controller's counters, rows, hints and the idling preview,
// alone and drawn onto a recording canvas with the real art. "allocs/frame" counts heap
// allocations during the measured frames; an idle shop must show 0 outside the drawing back end.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "content/game_content.h"
#include "content/scenes/shop_scene.h"
#include "engine/core/engine.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/recording_canvas.h"
#include "engine/ui/renderer.h"
#include "game/shop/shop_controller.h"
#include "game/state/game_manager.h"

#include "allocation_counter.h"
#include "frame_measure.h"
#include "silent_music.h"

namespace {

using GM = game::GameManager;
constexpr float kFrame = 1.0f / 60.0f;

/// The shop with a few weapons owned, `itemTab` open, past its first frames.
void OpenShop(eng::Engine& engine, eng::MemoryStore& store, bool itemTab) {
  GM::ResetToInitialValues();
  GM::Tutorial = 5;
  GM::levelUpgrade = {2, 5, 0, 3, -1, -1, -1, -1, -1, -1};
  GM::TotalCoin = 48500;
  eng::KeyValueStore::SetDefault(&store);
  content::RegisterContent(engine);
  engine.LoadSceneNow(content::kShopScene);
  engine.Step(kFrame);
  if (itemTab) engine.Find("ShopController")->GetComponent<game::ShopController>()->OnclickbtnItem();
  engine.RunFor(2, kFrame);
}

// Arg: 0 the weapon tab, 1 the item tab; `measure` times the frames alone or drawn.
template <void (*measure)(benchmark::State&, eng::Engine&)>
void ShopFrames(benchmark::State& state) {
  eng::Engine engine;
  eng::MemoryStore store;
  OpenShop(engine, store, state.range(0) != 0);
  measure(state, engine);
  eng::KeyValueStore::SetDefault(nullptr);
}
BENCHMARK(ShopFrames<bench::MeasureFrames>)->Name("BM_ShopFrame")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(ShopFrames<bench::MeasureDrawnFrames>)
    ->Name("BM_ShopFrameDrawn")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
