// The camera shake is one setting: the menu's switch, pressed at its pixels, and the options panel
// read and write the same one, the file holds what the switch said (and nothing this run only
// asked for), and a write that cannot finish leaves the old file whole.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include <sys/resource.h>

#include "content/scenes/menu_scene_fixture.h"
#include "content/scenes/options_scene.h"
#include "engine/ui/button_input.h"
#include "engine/ui/config.h"
#include "engine/ui/config_writer.h"
#include "engine/ui/settings.h"
#include "game/menus/shake_switch.h"
#include "support/press_at.h"
#include "support/file_text.h"

namespace menus_test {
namespace {

using test_support::ReadAll;

// Files this process writes stop at `bytes` (the write fails, EFBIG) until it goes out of scope.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = old_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldSignal_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*oldSignal_)(int) = nullptr;
};

class ShakeSettingTest : public MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    content::RegisterOptionsScene(engine);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::string(WB_TEST_OUTPUT_DIR) + "/shake_setting/" + info->name();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    path = dir + "/config";
  }

  /// The game's start with `config` in the settings file, then the menu with its settings open.
  void StartAtTheMenu(const eng::Config& config) {
    std::string error;
    ASSERT_TRUE(eng::WriteConfigFile(config, path, error)) << error;
    eng::Settings& settings = eng::Settings::Get(engine);
    settings.Load(path);
    settings.Apply();
    Load("Menu");
    Run(0.1f);
    flip = Named("btnShake").GetComponent<game::ShakeSwitch>();
    ASSERT_NE(flip, nullptr);
    ASSERT_EQ(test_support::PressAt(engine, Named("btnSetting")), &Named("btnSetting"));
    Run(0.3f);  // the settings slide out
  }
  /// The face showing, pressed where the player sees it.
  void PressTheSwitch() {
    eng::GameObject& face = flip->shakeOn->activeSelf() ? *flip->shakeOn : *flip->shakeOff;
    ASSERT_EQ(test_support::PressAt(engine, face), &face);
    engine.Step(1 / 60.f);
  }
  bool SwitchShowsOn() const { return flip->shakeOn->activeInHierarchy() && !flip->shakeOff->activeInHierarchy(); }
  bool SettingOn() { return eng::Settings::Get(engine).config().cameraShake; }
  eng::ConfigParseResult File() { return eng::LoadConfigFile(path); }

  std::string dir, path;
  game::ShakeSwitch* flip = nullptr;
};

TEST_F(ShakeSettingTest, TheSwitchAndTheOptionsPanelKeepOneSetting) {
  eng::Config start;
  start.musicVolume = 40;
  ASSERT_NO_FATAL_FAILURE(StartAtTheMenu(start));
  EXPECT_TRUE(SwitchShowsOn());
  // This run's --fullscreen (or F11) is not the file's to keep.
  eng::Settings::Get(engine).edit().fullscreen = true;

  ASSERT_NO_FATAL_FAILURE(PressTheSwitch());
  EXPECT_FALSE(SettingOn());
  EXPECT_FALSE(SwitchShowsOn());
  eng::ConfigParseResult saved = File();
  EXPECT_TRUE(saved.problems.empty());
  EXPECT_FALSE(saved.config.cameraShake);
  EXPECT_EQ(saved.config.musicVolume, 40) << "the file's other settings stay";
  EXPECT_FALSE(saved.config.fullscreen);

  // The options panel, opened over the menu and left, saves the shake as the switch left it.
  ASSERT_NE(test_support::PressAt(engine, Named("options")), nullptr);
  engine.Step(1 / 60.f);
  eng::ButtonInput::Get(engine).KeyDown("Escape");
  eng::ButtonInput::Get(engine).KeyUp("Escape");
  engine.Step(1 / 60.f);
  EXPECT_FALSE(File().config.cameraShake);
  EXPECT_FALSE(SettingOn());

  ASSERT_NO_FATAL_FAILURE(PressTheSwitch());
  EXPECT_TRUE(SettingOn());
  EXPECT_TRUE(SwitchShowsOn());
  EXPECT_TRUE(File().config.cameraShake);
}

TEST_F(ShakeSettingTest, ASettingSetWithoutAFileIsWhatTheSwitchShows) {
  eng::Config off;
  off.cameraShake = false;
  eng::Settings::Get(engine).Set(off);
  Load("Menu");
  Run(0.1f);
  auto* shown = Named("btnShake").GetComponent<game::ShakeSwitch>();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->shakeOff->activeSelf());
  EXPECT_FALSE(shown->shakeOn->activeSelf());
}

TEST_F(ShakeSettingTest, AWriteThatCannotFinishLeavesTheOldFileWhole) {
  eng::Config start;
  start.effectsVolume = 30;
  ASSERT_NO_FATAL_FAILURE(StartAtTheMenu(start));
  const std::string before = ReadAll(path);
  ASSERT_GT(before.size(), 64u);
  {
    const FileSizeLimit full(64);  // the disk fills up part-way through the file
    ASSERT_NO_FATAL_FAILURE(PressTheSwitch());
  }
  EXPECT_EQ(ReadAll(path), before) << "no half-written settings file";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "no temporary file left behind";
  EXPECT_FALSE(eng::Settings::Get(engine).lastError().empty());
  EXPECT_FALSE(SettingOn()) << "the switch still holds for this run";
  EXPECT_FALSE(SwitchShowsOn());
}

}  // namespace
}  // namespace menus_test
