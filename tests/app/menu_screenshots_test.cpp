// The splash, the main menu with its settings open, the stage map (both campaigns, a stage
// window, the gift window, the tutorial's hands) and the loading screen, drawn by the real SDL
// renderer (SDL's dummy video driver) into build/test-output/menus/ to be looked at.
#include <gtest/gtest.h>

#include "support/screenshot_run.h"

#include <filesystem>
#include <functional>
#include <string>

#include "content/game_content.h"
#include "engine/core/engine.h"
#include "engine/platform/sdl_app.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/clickable.h"
#include "game/state/game_manager.h"

namespace {

using GM = game::GameManager;

const std::filesystem::path kDir = std::filesystem::path(WB_TEST_OUTPUT_DIR) / "menus";

/// Presses the active object named `name` as a tap would.
void Press(eng::Engine& engine, const char* name) {
  eng::GameObject* o = engine.Find(name);
  ASSERT_NE(o, nullptr) << name;
  auto* click = o->GetComponent<eng::Clickable>();
  ASSERT_NE(click, nullptr) << name;
  ASSERT_TRUE(click->Pickable()) << name;
  click->onClick(*o);
}

struct Shot {
  const char* name;
  const char* scene;
  std::function<void()> state;                  // the game state before the scene loads
  std::function<void(eng::Engine&)> play;       // what happens before the captured frame
};

void Take(const Shot& shot) {
  SCOPED_TRACE(shot.name);
  eng::MemoryStore store;
  eng::KeyValueStore::SetDefault(&store);
  GM::ResetToInitialValues();
  {
    eng::Engine engine;
    content::RegisterContent(engine);
    content::CreatePersistentObjects(engine);
    if (shot.state) shot.state();
    eng::AppOptions options;
    options.scene = shot.scene;
    options.frames = 2;
    options.beforeFrame = [&](std::uint64_t framesSoFar) {
      if (framesSoFar == 0 && shot.play) shot.play(engine);
    };
    options.width = 1280;
    options.height = 720;
    test_support::RunToScreenshot(engine, options, kDir, shot.name);
  }
  eng::KeyValueStore::SetDefault(nullptr);
  GM::ResetToInitialValues();
}

void Wait(eng::Engine& e, float seconds) { e.RunFor(seconds); }

TEST(MenuScreenshots, SplashMenuMapAndLoading) {
  std::filesystem::create_directories(kDir);
  const auto veteran = [] {
    GM::Tutorial = 5;
    GM::key_stage = 35;
    GM::key_stageHard = 24;
    GM::TotalCoin = 48250;
    GM::numberHealth = 6;
    GM::numberBigHealth = 2;
  };
  const Shot shots[] = {
      {"splash", "LoadingSpash", {}, [](eng::Engine& e) { Wait(e, 1.2f); }},
      {"menu", "Menu", {}, [](eng::Engine& e) { Wait(e, 3.0f); }},
      {"menu_settings_open", "Menu", {}, [](eng::Engine& e) {
         Wait(e, 2.8f);
         Press(e, "btnSetting");
         Wait(e, 0.4f);
       }},
      {"map_normal", "SelectMap", veteran, [](eng::Engine& e) { Wait(e, 0.6f); }},
      {"map_hard", "SelectMap", [&] { veteran(); GM::isHard = true; }, [](eng::Engine& e) { Wait(e, 0.6f); }},
      {"map_window", "SelectMap", [&] { veteran(); GM::key_stage = 17; }, [](eng::Engine& e) {
         Wait(e, 2.5f);  // the local network's video has loaded: the gift button shows
         Press(e, "btn-select-map-2");
         Wait(e, 3.3f);
       }},
      {"map_window_hard", "SelectMap", [&] { veteran(); GM::isHard = true; }, [](eng::Engine& e) {
         Wait(e, 0.2f);
         Press(e, "btn-select-map-hard-3");
         Wait(e, 3.3f);
       }},
      {"map_gift", "SelectMap", veteran, [](eng::Engine& e) {
         Wait(e, 2.5f);
         Press(e, "btn-select-map-4");
         Wait(e, 3.3f);
         Press(e, "Gift");
         Wait(e, 0.2f);
       }},
      {"map_tutorial_region", "SelectMap", [] { GM::Tutorial = 0; }, [](eng::Engine& e) { Wait(e, 0.7f); }},
      {"map_tutorial_stage", "SelectMap", [] { GM::Tutorial = 0; }, [](eng::Engine& e) {
         Wait(e, 0.2f);
         Press(e, "btn-select-map-1");
         Wait(e, 2.0f);
       }},
      {"map_tutorial_shop", "SelectMap", [] { GM::Tutorial = 1; GM::key_stage = 2; }, [](eng::Engine& e) { Wait(e, 0.7f); }},
      {"loading", "Loading", [] { GM::stage = 17; }, [](eng::Engine& e) { Wait(e, 2.6f); }},
      {"loading_entrance", "Loading", [] { GM::stage = 61; }, [](eng::Engine& e) { Wait(e, 0.45f); }},
  };
  for (const Shot& shot : shots) Take(shot);
}

}  // namespace
