// The shop's three tutorial lessons, step by step through real presses: which hand shows, which
// buttons refuse a finger, and where each lesson leaves the phase.
#include <gtest/gtest.h>

#include "content/scenes/locked_look.h"
#include "content/shop/shop_test_fixture.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/view.h"

namespace shop_test {
namespace {

namespace tables = game::shop;

using ShopTutorial = ShopFixture;

/// Only hand `h` shows (-1: none).
void ExpectOnlyHand(const ShopFixture& f, int h) {
  for (int i = 0; i < 7; ++i) EXPECT_EQ(f.HandShown(i), i == h) << "hand " << i;
}

TEST_F(ShopTutorial, UpgradeLessonWalksUpgradeDialogCloseAndBack) {
  GM::Tutorial = 1;
  GM::TotalCoin = 22000;
  Open(false);
  ExpectOnlyHand(*this, 0);
  // Everything but the upgrade button and the preview stand refuses presses, and the buttons say so.
  for (const char* locked : {"btn-back", "upweapon", "downitem", "scroll", "content-item3"}) EXPECT_FALSE(Tap(locked)) << locked;
  engine.Step(1 / 60.0f);
  EXPECT_FLOAT_EQ(engine.Find("btn-back")->GetComponent<eng::SpriteRenderer>()->alpha(), content::LockedLook::kLockedAlpha);
  EXPECT_FLOAT_EQ(engine.Find("Upgradebtn")->GetComponent<eng::SpriteRenderer>()->alpha(), 1.0f);
  EXPECT_FALSE(TapWeaponRow(1));
  EXPECT_FALSE(TapDialogClose());
  EXPECT_TRUE(Tap("content-item4"));
  EXPECT_EQ(shop->tutorialShop, 0);

  ASSERT_TRUE(Tap("Upgradebtn"));
  EXPECT_EQ(shop->tutorialShop, 1);
  EXPECT_TRUE(shop->UpgradeDialogOpen());
  ExpectOnlyHand(*this, 1);
  EXPECT_FALSE(TapDialogClose());

  ASSERT_TRUE(TapDialogUpgrade());
  EXPECT_EQ(shop->tutorialShop, 2);
  EXPECT_EQ(Level(0), 1);
  EXPECT_EQ(GM::TotalCoin, 17000);
  ExpectOnlyHand(*this, 2);
  EXPECT_FALSE(TapDialogUpgrade());  // one upgrade only

  ASSERT_TRUE(TapDialogClose());
  EXPECT_FALSE(shop->UpgradeDialogOpen());
  EXPECT_EQ(GM::Tutorial, 2);
  ExpectOnlyHand(*this, 3);
  EXPECT_FALSE(Tap("Upgradebtn"));
  // The lock shows on the next frame: the way on lights up, the finished step dims.
  engine.Step(1 / 60.0f);
  auto alpha = [&](const char* name) { return engine.Find(name)->GetComponent<eng::SpriteRenderer>()->alpha(); };
  EXPECT_FLOAT_EQ(alpha("Upgradebtn"), content::LockedLook::kLockedAlpha);
  EXPECT_FLOAT_EQ(alpha("btn-back"), 1.0f);
  ASSERT_TRUE(Tap("btn-back"));
  engine.RunFor(0.5f);
  EXPECT_EQ(engine.scenes().activeSceneName(), "SelectMap");
  EXPECT_EQ(GM::Tutorial, 2);
}

TEST_F(ShopTutorial, BuyAndEquipLessonsFromExactly9000Coins) {
  GM::Tutorial = 3;
  GM::TotalCoin = 9000;
  Open(false);
  ExpectOnlyHand(*this, 4);
  for (const char* locked : {"btn-back", "upweapon", "downitem", "scroll", "content-item4", "Upgradebtn"})
    EXPECT_FALSE(Tap(locked)) << locked;

  ASSERT_TRUE(TapWeaponRow(1));
  EXPECT_EQ(shop->tutorialShop, 1);
  EXPECT_EQ(shop->id, 1);
  ExpectOnlyHand(*this, 5);
  ASSERT_TRUE(Tap(shop->btnBuyWeapon.get()));
  EXPECT_EQ(GM::TotalCoin, 0);
  EXPECT_EQ(Level(1), 0);
  EXPECT_EQ(GM::Tutorial, 4);
  ExpectOnlyHand(*this, 6);
  EXPECT_FALSE(Tap("btn-back"));  // still locked until the weapon is equipped

  Frame();
  ASSERT_TRUE(Shown(shop->btnQuipWeapon));
  ASSERT_TRUE(Tap(shop->btnQuipWeapon.get()));
  EXPECT_EQ(GM::Tutorial, 5);
  EXPECT_EQ(GM::indexVukhi, 1);
  ExpectOnlyHand(*this, -1);
  for (const char* freed : {"upweapon", "scroll", "content-item4", "Upgradebtn", "btn-back"}) EXPECT_TRUE(Tap(freed)) << freed;
}

TEST_F(ShopTutorial, BuyLessonWaitsFor9000CoinsAndAFailedBuyKeepsTheLesson) {
  GM::Tutorial = 3;
  GM::TotalCoin = 8999;
  Open(false);
  ExpectOnlyHand(*this, -1);
  EXPECT_TRUE(Tap("upweapon"));  // nothing locked
  ASSERT_TRUE(TapWeaponRow(1));
  EXPECT_EQ(shop->tutorialShop, 0);

  // With 9000 coins the player may pick a weapon out of reach: the lesson waits for a real buy.
  GM::ResetToInitialValues();
  GM::Tutorial = 3;
  GM::TotalCoin = 9000;
  Open(false);
  ASSERT_TRUE(TapWeaponRow(2));  // the claw, 20000
  ASSERT_TRUE(Tap(shop->btnBuyWeapon.get()));
  EXPECT_EQ(GM::TotalCoin, 9000);
  EXPECT_EQ(GM::Tutorial, 3);
  ExpectOnlyHand(*this, 5);
  ASSERT_TRUE(TapWeaponRow(1));
  ASSERT_TRUE(Tap(shop->btnBuyWeapon.get()));
  EXPECT_EQ(GM::Tutorial, 4);
}

// The same lessons pressed where a finger lands: at the pixel under each button's centre, so the
// press goes to whatever is topmost there. A row, a tab or the preview stand carries no picture
// of its own and once outranked the dialogs; the stand then swallowed the dialog's close button.
TEST_F(ShopTutorial, EveryLessonButtonAnswersAFingerOnItsPixel) {
  GM::Tutorial = 1;
  Open(false);
  auto pressAt = [&](eng::GameObject* target) -> eng::GameObject* {
    auto& input = eng::PointerInput::Get(engine);
    const eng::Vec2 at = target->transform().position();
    const eng::Vec2 pixel = eng::ComputeView(engine, eng::DrawSpace::World, input.canvasSize()).toCanvas.Apply(at);
    eng::GameObject* picked = input.Pick(pixel);
    input.Press(0, pixel);
    input.Release(0);
    Frame();
    return picked;
  };
  eng::GameObject* upgrade = engine.Find("Upgradebtn");
  EXPECT_EQ(pressAt(upgrade), upgrade);
  eng::GameObject* dialogUpgrade = shop->SystemUpgrade->FindChild("btnUpgrade");
  EXPECT_EQ(pressAt(dialogUpgrade), dialogUpgrade);
  EXPECT_EQ(shop->tutorialShop, 2);
  // The dialog covers the list and the stand: its panel stops presses meant for them.
  EXPECT_EQ(pressAt(shop->WeaponUp[2]->parent())->parent(), shop->SystemUpgrade.get());
  eng::GameObject* close = shop->SystemUpgrade->FindChild("btnClose");
  EXPECT_EQ(pressAt(close), close);
  EXPECT_EQ(GM::Tutorial, 2);
  eng::GameObject* back = engine.Find("btn-back");
  EXPECT_EQ(pressAt(back), back);

  GM::ResetToInitialValues();
  GM::Tutorial = 3;
  GM::TotalCoin = 9000;
  Open(false);
  eng::GameObject* staff = shop->WeaponUp[1]->parent();
  EXPECT_EQ(pressAt(staff), staff);
  EXPECT_EQ(pressAt(shop->btnBuyWeapon.get()), shop->btnBuyWeapon.get());
  EXPECT_EQ(GM::Tutorial, 4);
  EXPECT_EQ(pressAt(shop->btnQuipWeapon.get()), shop->btnQuipWeapon.get());
  EXPECT_EQ(GM::Tutorial, 5);
}

TEST_F(ShopTutorial, NoLessonOutsideItsPhase) {
  for (const int phase : {0, 2, 4, 5}) {
    SCOPED_TRACE(phase);
    GM::ResetToInitialValues();
    GM::Tutorial = phase;
    GM::TotalCoin = 50000;
    Open(false);
    ExpectOnlyHand(*this, -1);
    EXPECT_TRUE(Tap("downitem"));
    EXPECT_TRUE(Tap("upweapon"));
    ASSERT_TRUE(Tap("Upgradebtn"));
    ASSERT_TRUE(TapDialogUpgrade());
    ASSERT_TRUE(TapDialogClose());
    EXPECT_EQ(GM::Tutorial, phase == 4 ? 4 : phase);
    EXPECT_EQ(shop->tutorialShop, 0);
  }
}

}  // namespace
}  // namespace shop_test

namespace shop_test {
namespace {

// The map and the shop together: the map's upgrade-lesson hand leads into the shop, the shop's
// lesson ends on its back button, and the map is there again in the map lesson.
TEST_F(ShopTutorial, FromTheMapThroughTheUpgradeLessonAndBack) {
  GM::Tutorial = 1;
  engine.Instantiate(*engine.resources().Load(content::kAudioTemplatePath));
  ASSERT_TRUE(engine.LoadSceneNow("SelectMap"));
  Frame();
  ASSERT_TRUE(Tap("btn-go-shop"));
  engine.RunFor(0.5f);
  ASSERT_EQ(engine.scenes().activeSceneName(), "shop");
  Frame();
  shop = engine.Find("ShopController")->GetComponent<ShopController>();
  EXPECT_EQ(shop->id, 0);  // the map equipped the fists for this lesson
  EXPECT_TRUE(HandShown(0));
  ASSERT_TRUE(Tap("Upgradebtn"));
  ASSERT_TRUE(TapDialogUpgrade());
  ASSERT_TRUE(TapDialogClose());
  ASSERT_TRUE(Tap("btn-back"));
  engine.RunFor(0.5f);
  EXPECT_EQ(engine.scenes().activeSceneName(), "SelectMap");
  EXPECT_EQ(GM::Tutorial, 2);
  EXPECT_EQ(GM::levelUpgrade[0], 1);
}

}  // namespace
}  // namespace shop_test
