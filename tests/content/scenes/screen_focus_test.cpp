// Menus played without a pointer: the arrows move a focus between the buttons a screen shows,
// Enter presses the focused one through the pointer input, Esc goes back. Locked and covered
// buttons take no focus and no press, whatever locked them (the start delay, a lesson).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "content/scenes/menu_scene_fixture.h"
#include "content/scenes/options_scene.h"
#include "engine/ui/button_input.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/screen_focus.h"
#include "game/menus/menu_controller.h"
#include "game/menus/options_panel.h"
#include "support/menu_keys.h"

namespace menus_test {
namespace {

class ScreenFocusTest : public MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    content::RegisterOptionsScene(engine);
  }
  eng::ScreenFocus& Focus() { return *Named("ScreenFocus").GetComponent<eng::ScreenFocus>(); }
  std::vector<std::string> Order() { return test_support::FocusOrder(Focus()); }
  std::string Focused() { return test_support::FocusedName(Focus()); }
  void Key(const char* name) { test_support::PressKey(engine, name); }
  std::set<std::string> Reached() { return test_support::ReachedByArrows(engine, Focus()); }
};

TEST_F(ScreenFocusTest, TheMenuFocusesItsButtonsInReadingOrderAndTheStartOnlyOnceItAnswers) {
  Load("Menu");
  EXPECT_EQ(Order(), (std::vector<std::string>{"btnSetting", "btnRate", "btnFacebook"}))
      << "the start button is locked for its first 2.5 s";
  Run(2.6f);
  EXPECT_EQ(Order(), (std::vector<std::string>{"btnSetting", "StartGame", "btnRate", "btnFacebook"}));
  Key("Down");  // the first key shows the focus on the first button
  EXPECT_EQ(Focused(), "btnSetting");
  Key("Right");
  EXPECT_EQ(Focused(), "StartGame");
  Key("Return");
  Run(0.3f);
  EXPECT_EQ(Scene(), "SelectMap");
}

TEST_F(ScreenFocusTest, TheGearOpensByKeyAndItsOptionsButtonOpensThePanelOverTheMenu) {
  Load("Menu");
  Key("Down");
  Key("Return");
  EXPECT_EQ(Controller<game::MenuController>("MenuController").a, 1);
  Run(0.3f);  // the buttons slide out
  const std::vector<std::string> order = Order();
  for (const char* name : {"music_on", "sound_on", "rank", "options"})
    EXPECT_NE(std::find(order.begin(), order.end(), name), order.end()) << name;
  while (Focused() != "options") Key("Down");
  Key("Return");
  engine.Step(1 / 60.f);
  auto* panel = Named(std::string(content::kOptionsPanelPath).c_str()).GetComponent<game::OptionsPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(eng::FocusNavigator::Get(engine).top(), panel);
  Key("Down");  // the panel has the keys now, not the menu below it
  EXPECT_EQ(panel->focus(), 1);
  EXPECT_EQ(Focused(), "options");
  Key("Escape");
  engine.Step(1 / 60.f);
  EXPECT_EQ(engine.Find(content::kOptionsPanelPath), nullptr);
  EXPECT_EQ(Scene(), "Menu");
  EXPECT_EQ(eng::FocusNavigator::Get(engine).top(), &Focus());
}

TEST_F(ScreenFocusTest, LessonLocksOnTheMapHoldForFocusAndPressesAlike) {
  GM::Tutorial = 0;  // the lesson points at region 1; home and shop are locked
  Load("SelectMap");
  const std::set<std::string> reached = Reached();
  EXPECT_TRUE(reached.count("btn-select-map-1"));
  for (const char* locked : {"btn-go-shop", "btn-return-menu", "btn-select-map-2"})
    EXPECT_FALSE(reached.count(locked)) << locked;
  Key("Escape");  // the ways back are locked: nothing happens
  Run(0.5f);
  EXPECT_EQ(Scene(), "SelectMap");
  while (Focused() != "btn-select-map-1") Key("Right");
  Key("Return");
  EXPECT_EQ(GM::map, 1);
}

TEST_F(ScreenFocusTest, AfterTheLessonsEscClosesTheStageWindowThenGoesHome) {
  GM::Tutorial = 5;
  Load("SelectMap");
  const std::set<std::string> reached = Reached();
  for (const char* way : {"btn-go-shop", "btn-return-menu", "btn-select-map-1"})
    EXPECT_TRUE(reached.count(way)) << way << " in " << ::testing::PrintToString(reached);
  while (Focused() != "btn-select-map-1") Key("Right");
  Key("Return");
  Run(1.4f);  // the stage window opens over the map
  const std::vector<std::string> order = Order();
  EXPECT_NE(std::find(order.begin(), order.end(), "btn-stage-1"), order.end()) << ::testing::PrintToString(order);
  EXPECT_EQ(std::find(order.begin(), order.end(), "btn-go-shop"), order.end()) << "covered by the window";
  Key("Escape");
  Run(2.5f);  // the window folds and slides away
  EXPECT_EQ(Scene(), "SelectMap");
  const std::vector<std::string> after = Order();
  EXPECT_EQ(std::find(after.begin(), after.end(), "btn-stage-1"), after.end()) << ::testing::PrintToString(after);
  EXPECT_NE(std::find(after.begin(), after.end(), "btn-return-menu"), after.end()) << ::testing::PrintToString(after);
  Key("Escape");
  Run(0.3f);
  EXPECT_EQ(Scene(), "Menu");
}

// The gift dialog covers the stage window: only its two plates take the focus, Esc answers no
// thanks and leaves the window open, and Enter on the focused plate watches.
TEST_F(ScreenFocusTest, TheGiftDialogTakesTheFocusAndEscSaysNoThanks) {
  GM::Tutorial = 5;
  GM::key_stage = 60;
  services->videoLoaded = true;
  Load("SelectMap");
  Key("Down");
  while (Focused() != "btn-select-map-1") Key("Right");
  Key("Return");
  Run(4.4f);  // the window opens and its gift button grows
  auto openGift = [&] {
    const std::set<std::string> reached = Reached();
    ASSERT_TRUE(reached.count("Gift")) << ::testing::PrintToString(reached);
    while (Focused() != "Gift") Key("Down");
    Key("Return");
    ASSERT_NE(engine.Find("systemGift"), nullptr);
  };
  openGift();
  EXPECT_EQ(Order(), (std::vector<std::string>{"btn-watch", "btn-nothanks"}));
  EXPECT_EQ(Reached(), (std::set<std::string>{"btn-watch", "btn-nothanks"}));
  Key("Escape");
  EXPECT_EQ(engine.Find("systemGift"), nullptr);
  EXPECT_EQ(services->shows, 0);
  const std::vector<std::string> window = Order();
  EXPECT_NE(std::find(window.begin(), window.end(), "btn-stage-1"), window.end()) << "the stage window stays";

  // Declined, the gift button is gone: a fresh map to open it again and watch.
  Load("SelectMap");
  Key("Down");
  while (Focused() != "btn-select-map-1") Key("Right");
  Key("Return");
  Run(4.4f);
  openGift();
  Key("Right");
  Key("Left");
  ASSERT_EQ(Focused(), "btn-watch");
  Key("Return");
  EXPECT_EQ(services->shows, 1);
  EXPECT_EQ(engine.Find("systemGift"), nullptr);
}

TEST_F(ScreenFocusTest, TheMouseHidesTheFocusAndTheNextKeyBringsItBackAndActs) {
  GM::Tutorial = 5;
  Load("SelectMap");
  Key("Down");
  const std::string first = Focused();
  ASSERT_FALSE(first.empty());
  Tap(Named("title"));
  EXPECT_FALSE(eng::FocusNavigator::Get(engine).focusShown());
  Key("Right");
  EXPECT_TRUE(eng::FocusNavigator::Get(engine).focusShown());
  EXPECT_NE(Focused(), first) << "the key that shows the focus also moves it";
}

}  // namespace
}  // namespace menus_test
