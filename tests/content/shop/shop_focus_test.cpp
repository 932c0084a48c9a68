// The shop on the keyboard: the arrows reach the tabs, the rows and the side buttons, Enter opens
// a dialog that then holds the focus alone, Esc closes it and then leaves the shop; during a
// lesson only what the lesson leaves live takes the focus.
#include <gtest/gtest.h>

#include "content/shop/shop_test_fixture.h"
#include "support/menu_keys.h"

namespace shop_test {
namespace {

using test_support::FocusedName;
using test_support::FocusOrder;
using test_support::PressKey;

class ShopFocus : public ShopFixture {
 protected:
  eng::ScreenFocus& Focus() { return *engine.Find("ScreenFocus")->GetComponent<eng::ScreenFocus>(); }
  void FocusOn(const char* name) {
    for (int i = 0; i < 40 && FocusedName(Focus()) != name; ++i) PressKey(engine, i % 8 < 4 ? "Down" : "Right");
    for (int i = 0; i < 40 && FocusedName(Focus()) != name; ++i) PressKey(engine, i % 8 < 4 ? "Up" : "Left");
    ASSERT_EQ(FocusedName(Focus()), name);
  }
};

TEST_F(ShopFocus, TabsRowsAndButtonsTakeTheFocusAndADialogHoldsItUntilEscClosesIt) {
  GM::Tutorial = 5;
  GM::TotalCoin = 50000;
  Open(false);
  // Along the top bar, over to the preview stand, down to its button; down the list from a tab.
  const std::pair<const char*, const char*> path[] = {
      {"Down", "btn-back"}, {"Right", "upweapon"}, {"Right", "downitem"}, {"Right", "content-item4"},
      {"Down", "Upgradebtn"}, {"Left", "content-item2"}, {"Up", "content-item2"}, {"Up", "content-item2"},
  };
  for (const auto& [key, name] : path) {
    PressKey(engine, key);
    EXPECT_EQ(FocusedName(Focus()), name) << "after " << key;
  }
  EXPECT_EQ(FocusOrder(Focus()).front(), "btn-back") << "reading order starts top left";

  FocusOn("Upgradebtn");
  PressKey(engine, "Return");
  engine.RunFor(0.6f, kFrame);
  ASSERT_TRUE(shop->UpgradeDialogOpen());
  const std::vector<std::string> inDialog = FocusOrder(Focus());
  EXPECT_EQ(std::count(inDialog.begin(), inDialog.end(), "btn-back"), 0) << ::testing::PrintToString(inDialog);
  EXPECT_EQ(std::count(inDialog.begin(), inDialog.end(), "btnClose"), 1);
  PressKey(engine, "Escape");
  engine.RunFor(0.6f, kFrame);
  EXPECT_FALSE(shop->UpgradeDialogOpen());
  PressKey(engine, "Escape");
  engine.RunFor(0.6f, kFrame);
  EXPECT_EQ(engine.scenes().activeSceneName(), "SelectMap");
}

TEST_F(ShopFocus, DuringTheUpgradeLessonOnlyWhatTheLessonLeavesLiveTakesFocusOrPress) {
  GM::Tutorial = 1;  // after the first win: the hand on upgrade
  GM::TotalCoin = 6000;
  Open(false);
  // The preview stand stays tappable through the lesson; tabs, rows and the way back do not.
  EXPECT_EQ(FocusOrder(Focus()), (std::vector<std::string>{"content-item4", "Upgradebtn"}));
  PressKey(engine, "Escape");  // the way back is locked
  engine.RunFor(0.6f, kFrame);
  EXPECT_EQ(engine.scenes().activeSceneName(), content::kShopScene);
  FocusOn("Upgradebtn");
  PressKey(engine, "Return");
  engine.RunFor(0.6f, kFrame);
  EXPECT_TRUE(shop->UpgradeDialogOpen());
}

}  // namespace
}  // namespace shop_test
