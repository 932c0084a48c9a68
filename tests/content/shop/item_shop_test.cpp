// The item tab: selecting rows, the dialog's texts, buying potions up to 99 and the dog once,
// and the counters following on the next frame.
#include <gtest/gtest.h>

#include "content/shop/shop_test_fixture.h"

namespace shop_test {
namespace {

using ItemShop = ShopFixture;

/// Opens the item tab with row `r` selected and its dialog open.
void OpenDialog(ShopFixture& f, int r) {
  // The order matters: the tab brings up the rows, the row sets the selection, and the button
  // opens the dialog for that selection. A failed ASSERT returns from this helper alone, so the
  // calling test carries on with its own checks.
  ASSERT_TRUE(f.Tap("downitem"));
  ASSERT_TRUE(f.TapItemRow(r));
  ASSERT_TRUE(f.Tap("content-item3"));
  ASSERT_TRUE(f.shop->ItemDialogOpen());
}

TEST_F(ItemShop, RowsAndTheDialogShowTheSelectedItem) {
  Open(false);
  EXPECT_EQ(shop->c, 0);
  struct Case {
    int row;
    const char* price;
    const char* description;
    const char* picture;
  };
  // Row 0 comes last because it is the selection on opening. By then another row is selected, so
  // going back to it is a real change.
  for (const Case& c : {Case{1, "5000", "INCREASE 20000 HEALTH", "items_blood b"},
                        Case{2, "100000", "DOG - AUTOMATIC PICK COINS AND INCREASE 20% COINS DROP ", "item_dog"},
                        Case{0, "1000", "INCREASE 4000 HEALTH", "items_blood a"}}) {
    SCOPED_TRACE(c.row);
    OpenDialog(*this, c.row);
    EXPECT_EQ(shop->c, c.row);
    for (int r = 0; r < 3; ++r) {
      // A row has two looks, and exactly one shows: ItemUp for the selected row and ItemDown for
      // the other two.
      EXPECT_EQ(Shown(shop->ItemUp[static_cast<std::size_t>(r)]), r == c.row);
      EXPECT_EQ(Shown(shop->ItemDown[static_cast<std::size_t>(r)]), r != c.row);
    }
    EXPECT_EQ(Text(shop->priceItemInDialog), c.price);
    EXPECT_EQ(Text(shop->DesItemInDialog), c.description);
    EXPECT_EQ(shop->ImageBuyItem->sprite, c.picture);
    // The dialog shields the list behind it.
    EXPECT_EQ(eng::PointerInput::Get(engine).Pick({640, 360})->name(), "shield");
    ASSERT_TRUE(TapItemClose());
    EXPECT_FALSE(shop->ItemDialogOpen());
  }
}

TEST_F(ItemShop, With2500CoinsTwoSmallPotionsAndTheThirdPressCloses) {
  GM::TotalCoin = 2500;
  Open(false);
  OpenDialog(*this, 0);
  ASSERT_TRUE(TapItemBuy());
  EXPECT_TRUE(shop->ItemDialogOpen());
  ASSERT_TRUE(TapItemBuy());
  // A potion purchase leaves the dialog open for the next one. The count goes from 3 to 5 and the
  // coins from 2500 to 500.
  EXPECT_TRUE(shop->ItemDialogOpen());
  EXPECT_EQ(GM::numberHealth, 5);
  EXPECT_EQ(GM::TotalCoin, 500);
  EXPECT_EQ(Text(shop->texhMeshHealth), "3");  // the counters follow on the next frame
  // 500 coins do not cover the price of 1000, so this press buys nothing and closes the dialog
  // instead.
  ASSERT_TRUE(TapItemBuy());
  EXPECT_FALSE(shop->ItemDialogOpen());
  EXPECT_EQ(GM::numberHealth, 5);
  EXPECT_EQ(GM::TotalCoin, 500);
  Frame();
  EXPECT_EQ(Text(shop->texhMeshHealth), "5");
  EXPECT_EQ(Text(shop->texhMeshTotalCoin), "500");
}

TEST_F(ItemShop, PotionsStopAt99AndExactPricesGoThrough) {
  struct Case {
    int row;
    int count;
    int coins;
    int countAfter;
    int coinsAfter;
    bool stillOpen;
  };
  // The two refusals differ: a full count keeps the dialog open, too few coins close it. With 98
  // potions and 50000 coins a press gives 99 and 49000, while 999 coins against a price of 1000
  // change nothing and close.
  const Case cases[] = {
      {0, 99, 50000, 99, 50000, true},  // at the limit: nothing happens, the dialog stays
      {0, 98, 50000, 99, 49000, true},  // one more, reaching 99
      {0, 120, 50000, 120, 50000, true},  // above the limit (a gift): still nothing
      {0, 3, 1000, 4, 0, true},         // exact price
      {0, 3, 999, 3, 999, false},       // one coin short closes
      {1, 99, 50000, 99, 50000, true},
      {1, 98, 5000, 99, 0, true},
      {1, 1, 4999, 1, 4999, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << " count " << c.count << " coins " << c.coins);
    // The last line of the loop expects the other potion at its initial count, 3 small or 1 big,
    // so each case starts from a full reset and a newly opened shop.
    GM::ResetToInitialValues();
    (c.row == 0 ? GM::numberHealth : GM::numberBigHealth) = c.count;
    GM::TotalCoin = c.coins;
    Open(false);
    OpenDialog(*this, c.row);
    ASSERT_TRUE(TapItemBuy());
    EXPECT_EQ(c.row == 0 ? GM::numberHealth : GM::numberBigHealth, c.countAfter);
    EXPECT_EQ(GM::TotalCoin, c.coinsAfter);
    EXPECT_EQ(shop->ItemDialogOpen(), c.stillOpen);
    EXPECT_EQ(c.row == 0 ? GM::numberBigHealth : GM::numberHealth, c.row == 0 ? 1 : 3);  // the other untouched
  }
}

TEST_F(ItemShop, TheDogWithExactly100000ThenTheOwnedMark) {
  GM::TotalCoin = 100000;
  Open(false);
  OpenDialog(*this, 2);
  EXPECT_FALSE(Shown(shop->Dog));
  EXPECT_TRUE(Shown(shop->CoinTinkerAndCoinDog[0]));
  ASSERT_TRUE(TapItemBuy());
  EXPECT_EQ(GM::TotalCoin, 0);
  EXPECT_EQ(GM::Dog, 1);
  // Unlike a potion, the dog closes the dialog when it is bought.
  EXPECT_FALSE(shop->ItemDialogOpen());
  // The owned mark replaces the price coin on the next frame, not at the press.
  Frame();
  EXPECT_TRUE(Shown(shop->Dog));
  EXPECT_FALSE(Shown(shop->CoinTinkerAndCoinDog[0]));

  // Enough for three dogs, so a refusal now can come only from already owning one. Row 2 is still
  // selected, and the buy button alone reopens its dialog.
  GM::TotalCoin = 300000;
  ASSERT_TRUE(Tap("content-item3"));
  ASSERT_TRUE(TapItemBuy());
  EXPECT_FALSE(shop->ItemDialogOpen());
  EXPECT_EQ(GM::TotalCoin, 300000);  // nothing is paid twice
  EXPECT_EQ(GM::Dog, 1);
}

TEST_F(ItemShop, TheDogOneCoinShortOnlyCloses) {
  // One coin below the price. The dialog closes here just as after a purchase, so coins, GM::Dog
  // and the mark are what tell the two apart.
  GM::TotalCoin = 99999;
  Open(false);
  OpenDialog(*this, 2);
  ASSERT_TRUE(TapItemBuy());
  EXPECT_EQ(GM::TotalCoin, 99999);
  EXPECT_EQ(GM::Dog, 0);
  EXPECT_FALSE(shop->ItemDialogOpen());
  Frame();
  EXPECT_FALSE(Shown(shop->Dog));
}

TEST_F(ItemShop, AnyOrderOfItemPressesKeepsCoinsAndCountsInRange) {
  Open(false);
  // A fixed seed makes the sequence of presses the same on each run, so a failure can be repeated.
  eng::Random::Seed(11);
  for (int step = 0; step < 3000; ++step) {
    // Fresh coins every 53 steps, starting with step 0, keep purchases going after the money runs
    // out and also produce balances too small to buy anything.
    if (step % 53 == 0) GM::TotalCoin = eng::Random::Range(0, 120000);
    // Taken after the refill, so the differences below measure this step's press alone.
    const int coins = GM::TotalCoin, small = GM::numberHealth, big = GM::numberBigHealth, dog = GM::Dog;
    // The handlers are called directly instead of by taps, so orders a player could not produce,
    // such as buying with the dialog closed, are covered too.
    switch (eng::Random::Range(0, 5)) {
      case 0: shop->onClickItemList(*shop->ItemUp[static_cast<std::size_t>(eng::Random::Range(0, 3))]->parent()); break;
      case 1: shop->OnclickBuyItem(); break;
      case 2: shop->ObclickBuyItemInDialog(); break;
      case 3: shop->OnclickbtnClose(); break;
      default: Frame(); break;
    }
    ASSERT_GE(GM::TotalCoin, 0);
    ASSERT_LE(GM::numberHealth, 99);
    ASSERT_LE(GM::numberBigHealth, 99);
    ASSERT_TRUE(GM::Dog == 0 || GM::Dog == 1);
    ASSERT_GE(GM::Dog, dog);
    // What the step should have cost, from the change in each count: one big potion gives 0 * 1000
    // + 1 * 5000 + 0 * 100000 = 5000, and a step that buys nothing gives 0.
    const int paid = (GM::numberHealth - small) * 1000 + (GM::numberBigHealth - big) * 5000 + (GM::Dog - dog) * 100000;
    ASSERT_EQ(coins - GM::TotalCoin, paid);
    ASSERT_GE(GM::numberHealth - small, 0);
    // One press buys at most one item. Without this, a double purchase paid for twice would still
    // pass the price check.
    ASSERT_LE(GM::numberHealth - small + GM::numberBigHealth - big + GM::Dog - dog, 1);
  }
  // Guards against a run that passes by buying nothing: getting from 3 to 99 takes 96 small
  // potions.
  EXPECT_EQ(GM::numberHealth, 99);  // enough presses reach the limit
}

}  // namespace
}  // namespace shop_test
