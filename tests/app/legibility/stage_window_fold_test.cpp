// The stage window opens with its inner sheet squeezed to a strip for about a second: the strip
// must read as the folded sheet it is, not as a blank pillar. Read off the drawn frame: across
// the strip's middle its pleats, creases and rods make many visible steps of shade. The frames go
// to test-output/legibility/ to be looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/press_at.h"
#include "content/game_content.h"
#include "engine/core/engine.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/clickable.h"
#include "game/state/game_manager.h"
#include "app/legibility/frame_probe.h"

namespace {

using GM = game::GameManager;

const std::filesystem::path kDir = std::filesystem::path(WB_TEST_OUTPUT_DIR) / "legibility";
constexpr float kStep = 1.3f;  // contrast between neighbouring pixels that the eye takes for an edge

/// Steps of shade along pixel row `y` from `x0` to `x1`.
int ReadRow(const legibility::FrameProbe& probe, int y, int x0, int x1) {
  int steps = 0;
  for (int x = x0; x < x1; ++x)
    if (legibility::ContrastRatio(probe.Pixel(x, y), probe.Pixel(x + 1, y)) >= kStep) ++steps;
  return steps;
}

TEST(StageWindowFold, TheOpeningStripShowsItsFolds) {
  for (const bool hard : {false, true}) {
    SCOPED_TRACE(hard ? "hard" : "normal");
    eng::MemoryStore store;
    eng::KeyValueStore::SetDefault(&store);
    GM::ResetToInitialValues();
    GM::Tutorial = 5;
    GM::key_stage = 17;
    GM::key_stageHard = 5;
    GM::isHard = hard;
    {
      eng::Engine engine;
      content::RegisterContent(engine);
      content::CreatePersistentObjects(engine);
      ASSERT_TRUE(engine.LoadSceneNow("SelectMap"));
      engine.RunFor(0.3f);
      eng::GameObject* region = engine.Find(hard ? "btn-select-map-hard-1" : "btn-select-map-1");
      ASSERT_NE(region, nullptr);
      ASSERT_EQ(test_support::PressAt(engine, *region), region);
      engine.RunFor(0.6f);  // slid in, still folded
      legibility::FrameProbe probe;
      ASSERT_EQ(probe.error(), "");
      probe.Look(engine);
      std::filesystem::create_directories(kDir);
      probe.SavePng((kDir / (std::string("map_window_folded") + (hard ? "_hard" : "") + ".png")).string());
      // The strip stands in the middle of the view, 0.86 units wide at rest (72 pixels a unit),
      // its middle 0.5 units above the view's.
      const int y = 360 - 36, x0 = 640 - 60, x1 = 640 + 60;
      // A blank strip shows its two rims and little else; eight pleats, their creases and the
      // rods give more than twenty.
      EXPECT_GE(ReadRow(probe, y, x0, x1), 16) << "a blank strip: too few creases";
      engine.RunFor(0.52f);  // half unfolded
      probe.Look(engine);
      probe.SavePng((kDir / (std::string("map_window_unfolding") + (hard ? "_hard" : "") + ".png")).string());
    }
    eng::KeyValueStore::SetDefault(nullptr);
    GM::ResetToInitialValues();
  }
}

}  // namespace
