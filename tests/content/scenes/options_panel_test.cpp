// The options panel played as a player plays it: keys and pad buttons through the button input
// (the path the platform feeds), the mouse through the pointer input. Volumes are heard at once,
// bindings are made by pressing, swapped when taken, cancelled with Esc, reset, saved to the
// settings file and read back; a damaged file still opens the panel.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "content/scenes/menu_scene_fixture.h"
#include "content/scenes/options_scene.h"
#include "engine/audio/audio_service.h"
#include "engine/ui/button_input.h"
#include "engine/ui/config.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/settings.h"
#include "game/menus/options_panel.h"

namespace menus_test {
namespace {

using eng::InputAction;
using game::OptionsPanel;

constexpr int kRow = OptionsPanel::kFirstControlRow;
constexpr int Row(InputAction a) { return kRow + static_cast<int>(a); }

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class OptionsPanelTest : public MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    content::RegisterOptionsScene(engine);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::string(WB_TEST_OUTPUT_DIR) + "/options/" + info->name();
    std::filesystem::remove_all(dir);
    path = dir + "/wavebreaker/config";
  }

  /// Reads the settings file as the game does at start, then opens the scene "Options".
  void Open(const std::string& fileText = {}) {
    if (!fileText.empty()) {
      std::filesystem::create_directories(std::filesystem::path(path).parent_path());
      std::ofstream(path, std::ios::binary) << fileText;
    }
    eng::Settings& s = eng::Settings::Get(engine);
    problems = s.Load(path);
    s.Apply();
    Load("Options");
  }
  OptionsPanel& Panel() { return Controller<OptionsPanel>(std::string(content::kOptionsPanelPath).c_str()); }
  const eng::Config& Config() { return eng::Settings::Get(engine).config(); }
  const eng::InputBindings& Live() { return eng::ButtonInput::Get(engine).bindings(); }
  std::string Status() { return Panel().status->text; }

  void Key(const char* name) {
    eng::ButtonInput::Get(engine).KeyDown(name);
    eng::ButtonInput::Get(engine).KeyUp(name);
    engine.Step(1 / 60.f);
  }
  void Pad(const char* name) {
    eng::ButtonInput::Get(engine).PadButtonDown(name);
    eng::ButtonInput::Get(engine).PadButtonUp(name);
    engine.Step(1 / 60.f);
  }
  /// Down from the top to `row`, then Enter.
  void PressRow(int row) {
    while (Panel().focus() != row) Key("Down");
    Key("Return");
  }
  /// Binds `name` to the action of `row` with the keyboard (or the pad).
  void Bind(InputAction action, const char* name, bool pad = false) {
    PressRow(Row(action));
    ASSERT_TRUE(Panel().binding());
    pad ? Pad(name) : Key(name);
  }

  std::string dir, path;
  std::vector<std::string> problems;
};

TEST_F(OptionsPanelTest, FocusStartsOnMusicAndTheSlidersAreHeardAtOnceInStepsOfTen) {
  Open("music_volume = 80\neffects_volume = 50\n");
  auto& mixer = eng::AudioService::Of(engine).backend();
  EXPECT_EQ(Panel().focus(), 0);
  Key("Left");
  EXPECT_EQ(mixer.GroupVolume(eng::AudioGroup::Music), 70);
  EXPECT_EQ(Panel().rows[0].value->text, "70");
  EXPECT_EQ(Panel().rows[0].slider->value, 70);
  for (int i = 0; i < 5; ++i) Key("Right");
  EXPECT_EQ(Config().musicVolume, 100);  // stops at the ends
  EXPECT_EQ(mixer.GroupVolume(eng::AudioGroup::Music), 100);

  const int clicks = Clicks();
  Key("Down");
  Key("Left");
  EXPECT_EQ(mixer.GroupVolume(eng::AudioGroup::Effects), 40);
  EXPECT_EQ(Clicks(), clicks + 1) << "the effects slider plays a cue as it moves";
  // The pad's stick moves the focus one row per push.
  eng::ButtonInput::Get(engine).PadStickY(0.9f);
  eng::ButtonInput::Get(engine).PadStickY(0.8f);
  EXPECT_EQ(Panel().focus(), 2);
  eng::ButtonInput::Get(engine).PadStickY(0);
  eng::ButtonInput::Get(engine).PadStickY(-0.9f);
  EXPECT_EQ(Panel().focus(), 1);
}

TEST_F(OptionsPanelTest, RowsRunTopToBottomAndWrap) {
  Open();
  std::vector<game::OptionsRowKind> kinds;
  float lastY = 10;
  for (int row = 0; row < OptionsPanel::kRowCount; ++row) {
    EXPECT_EQ(Panel().focus(), row);
    const float y = Panel().rows[static_cast<std::size_t>(row)].object->transform().position().y;
    EXPECT_LE(y, lastY) << "row " << row << " sits above the one before it";
    EXPECT_EQ(Panel().focusFrame->transform().position().y, y);
    lastY = y;
    kinds.push_back(OptionsPanel::KindOf(row));
    Key("Down");
  }
  EXPECT_EQ(Panel().focus(), 0);
  Key("Up");
  EXPECT_EQ(Panel().focus(), OptionsPanel::kRowCount - 1);
  EXPECT_EQ(kinds.front(), game::OptionsRowKind::MusicVolume);
  EXPECT_EQ(kinds[1], game::OptionsRowKind::EffectsVolume);
  EXPECT_EQ(kinds[2], game::OptionsRowKind::Window);
  EXPECT_EQ(kinds[kinds.size() - 2], game::OptionsRowKind::Reset);
  EXPECT_EQ(kinds.back(), game::OptionsRowKind::Back);
}

TEST_F(OptionsPanelTest, ABoundKeyPressesItsButtonAndTheOldOneNoLonger) {
  Open();
  int attacks = 0;
  eng::GameObject& attack = engine.CreateObject("Attack");
  attack.AddComponent<eng::Clickable>().onClick = [&](eng::GameObject&) { ++attacks; };
  Bind(InputAction::Attack, "H");
  EXPECT_FALSE(Panel().binding());
  EXPECT_EQ(Live().keys[static_cast<std::size_t>(InputAction::Attack)], std::vector<std::string>{"H"});
  EXPECT_EQ(Panel().rows[Row(InputAction::Attack)].value->text, "H");
  Key("J");
  EXPECT_EQ(attacks, 0);
  Key("H");
  EXPECT_EQ(attacks, 1);
}

TEST_F(OptionsPanelTest, AKeyOrButtonTakenFromAnotherActionIsSwappedAndShown) {
  Open();
  Bind(InputAction::Attack, "K");  // Skill 1's key
  const auto& keys = Config().bindings.keys;
  EXPECT_EQ(keys[static_cast<std::size_t>(InputAction::Attack)], std::vector<std::string>{"K"});
  EXPECT_EQ(keys[static_cast<std::size_t>(InputAction::Skill1)], std::vector<std::string>{"J"});
  EXPECT_EQ(Status(), "K was on Skill 1: Skill 1 now has J");
  EXPECT_EQ(Panel().rows[Row(InputAction::Skill1)].value->text, "J");

  Bind(InputAction::Slide, "x", true);  // Skill 1's pad button
  const auto& pads = Live().padButtons;
  EXPECT_EQ(pads[static_cast<std::size_t>(InputAction::Slide)], std::vector<std::string>{"x"});
  EXPECT_EQ(pads[static_cast<std::size_t>(InputAction::Skill1)], std::vector<std::string>{"b"});
  EXPECT_EQ(Status(), "X was on Skill 1: Skill 1 now has B");
}

TEST_F(OptionsPanelTest, EscWhileBindingCancelsAndAKeyTheFileCannotHoldIsRefused) {
  Open();
  const eng::InputBindings before = Config().bindings;
  Bind(InputAction::Potion, "Escape");
  EXPECT_FALSE(Panel().binding());
  EXPECT_EQ(Status(), "Potion not changed");
  EXPECT_EQ(Config().bindings.keys, before.keys);
  EXPECT_EQ(Scene(), "Options") << "the Esc that cancels does not also leave";
  Bind(InputAction::Potion, "F13");
  EXPECT_EQ(Config().bindings.keys, before.keys);
  EXPECT_EQ(Status(), "F13 cannot be bound; Potion not changed");
  // A mouse press elsewhere gives the wait up too.
  PressRow(Row(InputAction::BigPotion));
  ASSERT_TRUE(Panel().binding());
  Tap(*Panel().rows[0].object);
  EXPECT_FALSE(Panel().binding());
  EXPECT_FALSE(eng::ButtonInput::Get(engine).capturing());
}

TEST_F(OptionsPanelTest, ResetPutsEveryBindingBack) {
  Open();
  Bind(InputAction::Left, "Z");
  Bind(InputAction::Confirm, "start", true);
  ASSERT_NE(Config().bindings.keys, eng::InputBindings::Defaults().keys);
  PressRow(OptionsPanel::kRowCount - 2);
  EXPECT_EQ(Config().bindings.keys, eng::InputBindings::Defaults().keys);
  EXPECT_EQ(Live().padButtons, eng::InputBindings::Defaults().padButtons);
  EXPECT_EQ(Panel().rows[Row(InputAction::Left)].value->text, "A, Left");
}

TEST_F(OptionsPanelTest, EscSavesTheFileWhichTheNextStartReadsAndAHandEditWins) {
  Open("window = windowed\nmusic_volume = 100\n");
  Key("Left");  // music 90
  Key("Down");
  Key("Down");
  Key("Return");  // fullscreen
  Bind(InputAction::Slide, "C");
  Key("Escape");
  engine.Step(1 / 60.f);
  EXPECT_EQ(Scene(), "Menu");
  ASSERT_TRUE(std::filesystem::exists(path));
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
    EXPECT_EQ(entry.path().filename(), "config") << "no temporary file is left behind";

  eng::ConfigParseResult again = eng::LoadConfigFile(path);
  EXPECT_TRUE(again.problems.empty());
  EXPECT_EQ(again.config.musicVolume, 90);
  EXPECT_TRUE(again.config.fullscreen);
  EXPECT_EQ(again.config.bindings.keys[static_cast<std::size_t>(InputAction::Slide)], std::vector<std::string>{"C"});
  EXPECT_EQ(again.config.bindings.padButtons, eng::InputBindings::Defaults().padButtons);

  // The player edits the file by hand while the game is closed; the next start takes the edit.
  std::string text = ReadAll(path);
  text.replace(text.find("music_volume = 90"), 17, "music_volume = 30");
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text << "key_slide = V\n";
  // Only one Engine may exist at a time; a load replaces the whole config, as the next start's does.
  eng::Settings& s = eng::Settings::Get(engine);
  EXPECT_TRUE(s.Load(path).empty());
  EXPECT_EQ(s.config().musicVolume, 30);
  EXPECT_EQ(s.config().bindings.keys[static_cast<std::size_t>(InputAction::Slide)], std::vector<std::string>{"V"});
}

TEST_F(OptionsPanelTest, ADamagedFileOpensWithWhatCanBeReadAndIsSavedClean) {
  Open("music_volume = 60\nmusic_volume = loud\n\x01\x02garbage\nkey_attack = NoSuchKey\neffects_volume = 20\n");
  EXPECT_EQ(problems.size(), 3u);
  EXPECT_EQ(Panel().rows[0].value->text, "60");
  EXPECT_EQ(Panel().rows[1].value->text, "20");
  EXPECT_EQ(Panel().rows[Row(InputAction::Attack)].value->text, "J");
  PressRow(OptionsPanel::kRowCount - 1);  // back
  eng::ConfigParseResult saved = eng::LoadConfigFile(path);
  EXPECT_TRUE(saved.problems.empty()) << ReadAll(path);
  EXPECT_EQ(saved.config.musicVolume, 60);
  EXPECT_EQ(saved.config.effectsVolume, 20);
}

TEST_F(OptionsPanelTest, AFileThatCannotBeWrittenLeavesTheOldOneAndStillLetsThePlayerOut) {
  Open("music_volume = 50\n");
  const std::string before = ReadAll(path);
  // A folder stands where the temporary file would go: nothing can be written.
  std::filesystem::create_directories(path + ".tmp-" + std::to_string(::getpid()));
  Key("Right");
  Key("Escape");
  engine.Step(1 / 60.f);
  EXPECT_EQ(Scene(), "Menu");
  EXPECT_FALSE(eng::Settings::Get(engine).lastError().empty());
  EXPECT_EQ(ReadAll(path), before);
}

TEST_F(OptionsPanelTest, ThePadDrivesThePanelAndTheMouseHidesTheFocusUntilTheNextKey) {
  Open();
  auto& nav = eng::FocusNavigator::Get(engine);
  Pad("dpdown");
  Pad("dpdown");
  EXPECT_EQ(Panel().focus(), 2);
  Pad("a");  // flips the window
  EXPECT_TRUE(Config().fullscreen);
  Tap(*Panel().rows[0].object);
  EXPECT_FALSE(nav.focusShown());
  EXPECT_EQ(Panel().focus(), 0);
  Key("Down");  // shows the focus and moves it: no press is spent on showing it
  EXPECT_TRUE(nav.focusShown());
  EXPECT_EQ(Panel().focus(), 1);
  Pad("b");
  engine.Step(1 / 60.f);
  EXPECT_EQ(Scene(), "Menu");
}

}  // namespace
}  // namespace menus_test
