// The battle scene and each of its panels drawn by the real SDL renderer under the dummy video
// driver, written to build/test-output/battle/ for a look (no fighter or enemies yet).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "support/reference_image.h"

#include "content/game_content.h"
#include "content/scenes/gameplay_scene.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/platform/sdl_app.h"
#include "engine/store/key_value_store.h"
#include "game/battle/game_play_controller.h"
#include "game/battle/spawn_enemy.h"
#include "game/state/game_manager.h"

namespace {

using GM = game::GameManager;

std::string OutputPath(const char* name) {
  const std::filesystem::path dir = std::filesystem::path(WB_TEST_OUTPUT_DIR) / "battle";
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

/// Runs the battle of `stage` in the window app and writes frame `frame`; `at` runs before each
/// frame with the frames so far and the battle controller.
void Shoot(const std::string& path, int stage, std::uint64_t frame,
           const std::function<void(std::uint64_t, game::GamePlayController&)>& at = {}, int tutorial = 5) {
  GM::ResetToInitialValues();
  GM::Tutorial = tutorial;
  GM::stage = stage;
  eng::MemoryStore store;
  eng::KeyValueStore::SetDefault(&store);
  eng::Random::Seed(11);
  eng::Engine engine;
  content::RegisterContent(engine);
  eng::AppOptions options;
  options.scene = std::string(content::kGamePlaySceneName);
  options.screenshotPath = path;
  options.frames = frame;
  options.configPath = OutputPath("no-such-config");
  options.beforeFrame = [&](std::uint64_t frames) {
    if (!at) return;
    if (eng::GameObject* o = engine.Find("GamePlayController"))
      if (auto* c = o->GetComponent<game::GamePlayController>()) at(frames, *c);
  };
  std::filesystem::remove(path);
  EXPECT_EQ(eng::SdlApp(engine, options).Run(), 0);
  test_support::ExpectMatchesReference(path, "battle", std::filesystem::path(path).stem().string());
  eng::KeyValueStore::SetDefault(nullptr);
  GM::ResetToInitialValues();
}

TEST(BattleScreenshotsTest, TheBattleHud) {
  Shoot(OutputPath("battle.png"), 12, 3, [](std::uint64_t f, game::GamePlayController&) {
    if (f == 1) GM::TotalCoin = 23450;
  });
}

TEST(BattleScreenshotsTest, ThePausePanel) {
  Shoot(OutputPath("pause.png"), 12, 60, [](std::uint64_t f, game::GamePlayController& c) {
    if (f == 2) c.OnclickPause();
  });
}

TEST(BattleScreenshotsTest, TheWinPanel) {
  // The panel shows 5 s of real time after the win and opens in 0.75 s.
  Shoot(OutputPath("win.png"), 12, 360, [](std::uint64_t f, game::GamePlayController& c) {
    if (f == 2) {
      GM::numberKill = 42;
      GM::TotalgoldStage = 380;
      c._spawn->CheckWinStage();
    }
  });
}

TEST(BattleScreenshotsTest, TheWinPanelOfTheFirstBattleWithItsHand) {
  Shoot(
      OutputPath("win_tutorial.png"), 1, 360,
      [](std::uint64_t f, game::GamePlayController& c) {
        if (f == 2) c._spawn->CheckWinStage();
      },
      0);
}

TEST(BattleScreenshotsTest, TheRatingPromptOverTheWinPanel) {
  Shoot(OutputPath("win_rating_prompt.png"), 12, 360, [](std::uint64_t f, game::GamePlayController& c) {
    if (f == 1) GM::numberRate = 3;  // the third battle: its win asks for a rating
    if (f == 2) c._spawn->CheckWinStage();
  });
}

TEST(BattleScreenshotsTest, TheLossPanel) {
  Shoot(OutputPath("lose.png"), 61, 60, [](std::uint64_t f, game::GamePlayController& c) {
    if (f == 2) {
      GM::numberKill = 57;
      GM::TotalgoldStage = 910;
      c.Lose();
    }
  });
}

}  // namespace
