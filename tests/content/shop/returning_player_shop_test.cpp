// A returning player, past every lesson, picks weapons and items with a finger on their pixels:
// nothing of the lessons may be left standing between the finger and the rows.
#include <gtest/gtest.h>

#include "content/shop/shop_test_fixture.h"
#include "support/press_at.h"

namespace shop_test {
namespace {

using ReturningPlayerShop = ShopFixture;
using test_support::PressAt;

TEST_F(ReturningPlayerShop, RowsAndBuyButtonsAnswerAFingerAfterTheLessons) {
  GM::Tutorial = 5;
  GM::TotalCoin = 50000;
  Open(false);
  Frame();
  eng::GameObject* staffRow = shop->WeaponUp[1]->parent();
  EXPECT_EQ(PressAt(engine, *staffRow), staffRow);
  Frame();
  EXPECT_EQ(shop->id, 1);
  ASSERT_TRUE(Shown(shop->btnBuyWeapon));
  EXPECT_EQ(PressAt(engine, *shop->btnBuyWeapon), shop->btnBuyWeapon.get());
  Frame();
  EXPECT_EQ(Level(1), 0);
  EXPECT_EQ(GM::TotalCoin, 50000 - 9000);
  ASSERT_TRUE(Shown(shop->btnQuipWeapon));
  EXPECT_EQ(PressAt(engine, *shop->btnQuipWeapon), shop->btnQuipWeapon.get());
  Frame();
  EXPECT_EQ(GM::indexVukhi, 1);

  // Back to an owned weapon.
  eng::GameObject* fistsRow = shop->WeaponUp[0]->parent();
  EXPECT_EQ(PressAt(engine, *fistsRow), fistsRow);
  Frame();
  EXPECT_EQ(shop->id, 0);
  EXPECT_EQ(PressAt(engine, *shop->btnQuipWeapon), shop->btnQuipWeapon.get());
  Frame();
  EXPECT_EQ(GM::indexVukhi, 0);

  // The item tab's rows.
  eng::GameObject* itemTab = engine.Find("downitem");
  ASSERT_NE(itemTab, nullptr);
  EXPECT_EQ(PressAt(engine, *itemTab), itemTab);
  Frame();
  for (int r = 0; r < 3; ++r) {
    eng::GameObject* row = shop->ItemUp[static_cast<std::size_t>(r)]->parent();
    EXPECT_EQ(PressAt(engine, *row), row) << r;
    Frame();
    EXPECT_TRUE(Shown(shop->ItemUp[static_cast<std::size_t>(r)])) << r;
  }
}

}  // namespace
}  // namespace shop_test

namespace shop_test {
namespace {

std::size_t Refusals(const eng::Engine& engine) {
  std::size_t n = 0;
  for (const eng::GameObject* o : engine.objects())
    if (o->name() == "Audio: Refuse" && !o->isDestroying() && o->activeInHierarchy()) ++n;
  return n;
}

// A buy or upgrade the coins do not cover says so: the refusal cue and "NOT ENOUGH COINS" for a
// moment, nothing spent; the dog's dialog still closes. The item tab opens on the row BUY buys.
TEST_F(ReturningPlayerShop, ShortOfCoinsSaysSoAndTheItemTabMarksTheRowBuyActsOn) {
  GM::Tutorial = 5;
  GM::TotalCoin = 8000;
  Open();
  Frame();
  eng::GameObject* notice = engine.Find("NotEnoughCoins");
  EXPECT_EQ(notice, nullptr) << "hidden until a buy falls short";
  PressAt(engine, *shop->WeaponUp[2]->parent());  // the claw, 20000
  Frame();
  ASSERT_TRUE(Shown(shop->btnBuyWeapon));
  PressAt(engine, *shop->btnBuyWeapon);
  Frame();
  EXPECT_EQ(GM::TotalCoin, 8000);
  EXPECT_EQ(Level(2), -1);
  ASSERT_NE(engine.Find("NotEnoughCoins"), nullptr);
  EXPECT_EQ(Refusals(engine), 1u);
  engine.RunFor(ShopController::kNoticeSeconds + 0.1f);
  EXPECT_EQ(engine.Find("NotEnoughCoins"), nullptr) << "a moment only";

  PressAt(engine, *engine.Find("downitem"));
  Frame();
  EXPECT_TRUE(Shown(shop->ItemUp[0])) << "BUY acts on the small potion: its row is marked";
  EXPECT_FALSE(Shown(shop->ItemUp[1]));
  PressAt(engine, *shop->ItemUp[2]->parent());  // the dog, 100000
  PressAt(engine, *engine.Find("content-item3"));
  Frame();
  ASSERT_TRUE(shop->ItemDialogOpen());
  PressAt(engine, *shop->SystemItem->FindChild("btnBuyItem"));
  Frame();
  EXPECT_FALSE(shop->ItemDialogOpen()) << "the dog's dialog closes";
  EXPECT_EQ(GM::Dog, 0);
  EXPECT_NE(engine.Find("NotEnoughCoins"), nullptr);
}

}  // namespace
}  // namespace shop_test
