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
