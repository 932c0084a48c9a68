// The weapon tab through the real scene: the fresh-install rows, upgrading in the dialog up to
// the top level, buying at the exact price and one coin short, equipping, the preview's
// alternating skills, and the stray presses that must never take coins.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/ui/sprite_atlas.h"

#include "content/shop/shop_test_fixture.h"

namespace shop_test {
namespace {

namespace tables = game::shop;

using WeaponShop = ShopFixture;

// Names come from two sources: the weapon and item tables hold pictures that code can put on
// later, and the walk over the open scene finds those already placed on its objects. A new picture
// has to be added to the atlas whichever way it reaches the shop.
TEST_F(WeaponShop, EveryPictureTheShopCanShowIsInTheAtlas) {
  Open(false);
  const eng::SpriteAtlas& atlas = eng::SpriteAtlas::Get(engine);
  for (const auto& row : tables::SpriteWeapon)
    for (std::string_view name : row) EXPECT_TRUE(atlas.Has(name)) << name;
  for (const tables::ItemRow& item : tables::kItems) EXPECT_TRUE(atlas.Has(item.imageItem)) << item.imageItem;
  std::vector<eng::SpriteRenderer*> sprites;
  // The walk starts from parentless objects, because the component search already goes down
  // through their children; starting from every object would visit the same sprites again at each
  // depth.
  for (eng::GameObject* o : engine.objects())
    if (o->parent() == nullptr) o->GetComponentsInChildren(sprites, true);
  // A floor on the count keeps the loop below from passing just because the walk found nothing.
  EXPECT_GT(sprites.size(), 100u);
  for (const eng::SpriteRenderer* sprite : sprites) EXPECT_TRUE(atlas.Has(sprite->sprite)) << sprite->sprite;
}

// The state is what ResetToInitialValues left in SetUp, so the literal numbers here pin the
// starting values: changing a starting coin or potion count means changing this test too.
TEST_F(WeaponShop, FreshInstallShowsTheFistsOwnedAndTheStaffLocked) {
  Open();
  Frame();
  EXPECT_EQ(Text(shop->texhMeshCoinUpgrade[0]), "5000");
  EXPECT_EQ(Text(shop->damageweapon[0]), "0%");
  EXPECT_EQ(Text(shop->lvVukhi[0]), "1");
  EXPECT_TRUE(Shown(shop->UpgradeAnimation[0]));  // 22000 coins cover the 5000 step
  EXPECT_FALSE(Shown(shop->Lockkhoa[0]));
  EXPECT_TRUE(Shown(shop->Lockkhoa[1]));
  // The same label serves two prices. For a weapon at level -1 it shows the cost of buying it, and
  // once owned the cost of the next upgrade.
  EXPECT_EQ(Text(shop->texhMeshCoinUpgrade[1]), "9000");
  // 22000 coins would cover the 9000, so the missing animation comes from the staff not being
  // owned, not from a lack of coins.
  EXPECT_FALSE(Shown(shop->UpgradeAnimation[1]));
  for (int w = 0; w < tables::kWeapons; ++w) {
    EXPECT_EQ(Shown(shop->WeaponUp[static_cast<std::size_t>(w)]), w == 0) << w;
    EXPECT_EQ(Shown(shop->WeaponDown[static_cast<std::size_t>(w)]), w != 0) << w;
    EXPECT_FALSE(Shown(shop->SpriteMax[static_cast<std::size_t>(w)])) << w;
  }
  EXPECT_EQ(Text(shop->texhMeshTotalCoin), "22000");
  EXPECT_EQ(Text(shop->texhMeshHealth), "3");
  EXPECT_EQ(Text(shop->texhMeshHealthMax), "1");
  EXPECT_FALSE(Shown(shop->btnBuyWeapon));   // the fists are owned
  EXPECT_FALSE(Shown(shop->btnQuipWeapon));  // and equipped
  EXPECT_EQ(shop->EquipOneWeapon->transform().localPosition(), tables::posWeapon[0]);
  EXPECT_FALSE(shop->UpgradeDialogOpen());
  EXPECT_FALSE(shop->ItemDialogOpen());
  EXPECT_TRUE(Shown(shop->systemAllShop[0]));
  EXPECT_FALSE(Shown(shop->systemAllShop[1]));
  EXPECT_EQ(HandsShown(), 0);
  ASSERT_TRUE(shop->currentDemoStick);
  EXPECT_EQ(shop->currentDemoStick->parent(), shop->DemoTable.get());
  EXPECT_EQ(shop->currentDemoStick->transform().position(), shop->DemoTable->transform().position() + tables::kPreviewOffset);
}

TEST_F(WeaponShop, TheShopOpensOnTheEquippedWeaponWithItsPicturesByLevel) {
  // Entries are levels by weapon index: -1 is not owned, 0 is owned without upgrades and 5 is the
  // top. They are set before Open so that the scene starts up with them.
  GM::levelUpgrade = {3, 2, -1, -1, -1, -1, -1, -1, -1, 5};
  GM::indexVukhi = 9;
  Open();
  Frame();
  EXPECT_EQ(shop->id, 9);
  EXPECT_TRUE(Shown(shop->WeaponUp[9]));
  EXPECT_EQ(shop->EquipOneWeapon->transform().localPosition(), tables::posWeapon[9]);
  // The picture list is shifted by one against the other arrays: entry 0 belongs to weapon 1 and
  // entry 8 to weapon 9. The digit at the end of the sprite name is the weapon's level.
  EXPECT_EQ(shop->imgWeapon[0]->sprite, "items_stick2");  // the staff at level 2
  EXPECT_EQ(shop->imgWeapon[8]->sprite, "items_zed5");
  EXPECT_EQ(Text(shop->damageweapon[1]), "450");
  // The level label counts from one, so the stored level 5 reads 6.
  EXPECT_EQ(Text(shop->lvVukhi[9]), "6");
  EXPECT_TRUE(Shown(shop->SpriteMax[9]));
  EXPECT_FALSE(Shown(shop->CoinMax[9]));
  EXPECT_FALSE(Shown(shop->UpgradeAnimation[9]));
  EXPECT_EQ(Text(shop->texhMeshCoinUpgrade[9]), "0");
  // The preview is the zed's own body, holding the zed in its top-level look.
  ASSERT_TRUE(shop->currentDemoStick);
  const auto* figure = shop->currentDemoStick->GetComponent<eng::SkeletonAnimation>();
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->skeletonData(), content::ShopPreviewRig(9).get());
  // The attachment name is built from the weapon index and then the level: weapon 9 at level 5.
  EXPECT_EQ(figure->attachmentName("weapon"), "weapon_9_5");
}

// Walks one step of the price table: 22000 - 5000 leaves 17000, the level goes from 0 to 1, and
// the dialog moves on to the 12000 step while staying open.
TEST_F(WeaponShop, UpgradingTheFistsOnceLeaves17000AndTheDialogShowsTheNextStep) {
  Open();
  ASSERT_TRUE(Tap("Upgradebtn"));
  ASSERT_TRUE(shop->UpgradeDialogOpen());
  EXPECT_EQ(Text(shop->texhMeshCoinUpgradeInDialog), "5000");
  EXPECT_EQ(Text(shop->texhMeshNow), "1");
  EXPECT_EQ(Text(shop->texhMeshNext), "2");
  EXPECT_EQ(Text(shop->texhMeshDesUpgrade), "INCREASE 10% DAMAGE OF PLAYER");
  EXPECT_EQ(shop->ImageUpgradeNow->sprite, "icon_nam dam a");
  EXPECT_EQ(shop->ImageUpgradeNext->sprite, "icon_nam dam a");

  ASSERT_TRUE(TapDialogUpgrade());
  EXPECT_EQ(GM::TotalCoin, 17000);
  EXPECT_EQ(Level(0), 1);
  EXPECT_TRUE(shop->UpgradeDialogOpen());
  EXPECT_EQ(Text(shop->texhMeshCoinUpgradeInDialog), "12000");
  EXPECT_EQ(Text(shop->texhMeshNow), "2");
  EXPECT_EQ(Text(shop->texhMeshNext), "3");
  // The dialog describes the level on offer while the row shows the level owned, so after this
  // upgrade the dialog says 25% and the row below says 10%.
  EXPECT_EQ(Text(shop->texhMeshDesUpgrade), "INCREASE 25% DAMAGE OF PLAYER");
  // The icon does not change with each level: levels 0 and 1 share the first picture, and level 2
  // brings the second.
  EXPECT_EQ(shop->ImageUpgradeNext->sprite, "icon_nam dam b");
  EXPECT_EQ(Text(shop->texhMeshCoinUpgrade[0]), "12000");
  // The dialog and the row's price were checked straight after the press; the damage, level and
  // coin total labels are read after a frame has run.
  Frame();
  EXPECT_EQ(Text(shop->damageweapon[0]), "10%");
  EXPECT_EQ(Text(shop->lvVukhi[0]), "2");
  EXPECT_EQ(Text(shop->texhMeshTotalCoin), "17000");
}

TEST_F(WeaponShop, ReachingLevelFiveClosesTheDialogAndShowsTheMaxMark) {
  struct Case {
    int weapon;
    const char* lastDamage;
    const char* description;
  };
  // The two weapons cover both ways damage is written: a percentage for the fists and a plain
  // number for the axe.
  for (const Case& c : {Case{0, "100%", "INCREASE 100% DAMAGE OF PLAYER"}, Case{8, "100000", "INCREASE DAMAGE OF THE AXE"}}) {
    SCOPED_TRACE(c.weapon);
    GM::ResetToInitialValues();
    GM::levelUpgrade[static_cast<std::size_t>(c.weapon)] = 4;
    GM::indexVukhi = c.weapon;
    // Column n of the price table is the cost of reaching level n, so column 5 pays for the step
    // from 4 to 5. Giving exactly that amount must end at zero coins.
    const int price = tables::numberUpgradeWeapon[static_cast<std::size_t>(c.weapon)][5];
    GM::TotalCoin = price;
    Open(false);
    ASSERT_TRUE(Tap("Upgradebtn"));
    EXPECT_EQ(Text(shop->texhMeshDesUpgrade), c.description);
    ASSERT_TRUE(TapDialogUpgrade());
    EXPECT_EQ(GM::TotalCoin, 0);
    EXPECT_EQ(Level(c.weapon), 5);
    EXPECT_FALSE(shop->UpgradeDialogOpen());
    Frame();
    const auto w = static_cast<std::size_t>(c.weapon);
    EXPECT_TRUE(Shown(shop->SpriteMax[w]));
    EXPECT_FALSE(Shown(shop->CoinMax[w]));
    EXPECT_FALSE(Shown(shop->UpgradeAnimation[w]));
    EXPECT_EQ(Text(shop->damageweapon[w]), c.lastDamage);
    EXPECT_EQ(Text(shop->lvVukhi[w]), "6");
    // At the top the dialog no longer opens, and a stray upgrade press pays nothing.
    GM::TotalCoin = 1000000;
    // The button still accepts the press at the top level, which is why the tap is asserted true;
    // it is the handler that declines to open the dialog.
    ASSERT_TRUE(Tap("Upgradebtn"));
    EXPECT_FALSE(shop->UpgradeDialogOpen());
    // The handler is called directly because the dialog is closed, so this checks its own level
    // guard rather than the button being out of reach.
    shop->OnclickUpgradeInDialog();
    EXPECT_EQ(GM::TotalCoin, 1000000);
    EXPECT_EQ(Level(c.weapon), 5);
  }
}

// With 5000 coins the level becomes 1 and nothing is left. With 4999 the dialog still opens, but
// the press changes neither coins nor level and closes it.
TEST_F(WeaponShop, UpgradeAtTheExactPriceGoesThroughAndOneCoinShortClosesTheDialog) {
  for (const int shortBy : {0, 1}) {
    SCOPED_TRACE(shortBy);
    GM::ResetToInitialValues();
    GM::TotalCoin = 5000 - shortBy;
    Open(false);
    ASSERT_TRUE(Tap("Upgradebtn"));
    ASSERT_TRUE(TapDialogUpgrade());
    EXPECT_EQ(GM::TotalCoin, shortBy == 0 ? 0 : 4999);
    EXPECT_EQ(Level(0), shortBy == 0 ? 1 : 0);
    EXPECT_EQ(shop->UpgradeDialogOpen(), shortBy == 0);  // the next step (12000) is out of reach but shown
  }
}

TEST_F(WeaponShop, BuyAtTheExactPriceLeavesZeroAndOneCoinShortBuysNothing) {
  for (const int shortBy : {0, 1}) {
    SCOPED_TRACE(shortBy);
    GM::ResetToInitialValues();
    // Phase 5 runs no lesson, so no tutorial lock can refuse the taps below.
    GM::Tutorial = 5;
    GM::TotalCoin = 9000 - shortBy;
    Open(false);
    ASSERT_TRUE(TapWeaponRow(1));
    EXPECT_EQ(shop->id, 1);
    ASSERT_TRUE(Shown(shop->btnBuyWeapon));
    ASSERT_TRUE(Tap(shop->btnBuyWeapon.get()));
    EXPECT_EQ(GM::TotalCoin, shortBy == 0 ? 0 : 8999);
    // Buying is the step from -1 to 0, so a new weapon starts at level 0 and its label moves from
    // the 9000 purchase price to the 2000 first upgrade.
    EXPECT_EQ(Level(1), shortBy == 0 ? 0 : -1);
    EXPECT_EQ(Shown(shop->btnBuyWeapon), shortBy != 0);
    EXPECT_EQ(Text(shop->texhMeshCoinUpgrade[1]), shortBy == 0 ? "2000" : "9000");
    // The buy button and the price were checked without a frame in between; the equip button and
    // the lock are checked after one.
    Frame();
    EXPECT_EQ(Shown(shop->btnQuipWeapon), shortBy == 0);
    EXPECT_EQ(Shown(shop->Lockkhoa[1]), shortBy != 0);
  }
}

TEST_F(WeaponShop, EquippingMovesTheMarkerAndHidesTheButton) {
  GM::levelUpgrade[3] = 2;
  Open(false);
  ASSERT_TRUE(TapWeaponRow(3));
  Frame();
  ASSERT_TRUE(Shown(shop->btnQuipWeapon));
  EXPECT_FALSE(Shown(shop->btnBuyWeapon));
  ASSERT_TRUE(Tap(shop->btnQuipWeapon.get()));
  EXPECT_EQ(GM::indexVukhi, 3);
  EXPECT_EQ(shop->EquipOneWeapon->transform().localPosition(), tables::posWeapon[3]);
  Frame();
  EXPECT_FALSE(Shown(shop->btnQuipWeapon));
  // Selecting a weapon that is not owned offers buying, never equipping.
  ASSERT_TRUE(TapWeaponRow(7));
  Frame();
  EXPECT_TRUE(Shown(shop->btnBuyWeapon));
  EXPECT_FALSE(Shown(shop->btnQuipWeapon));
  // Called directly because the equip button is hidden; the handler itself must refuse, leaving
  // weapon 3 equipped.
  shop->EquipMentWeapon();
  EXPECT_EQ(GM::indexVukhi, 3);
}

TEST_F(WeaponShop, StrayPressesNeverBuyTwiceUpgradeWhatIsNotOwnedOrGoBelowZero) {
  Open(false);
  // A buy press on an owned weapon (its button hidden) keeps its level and the coins.
  GM::levelUpgrade[0] = 3;
  GM::TotalCoin = 100000;
  // The fists are selected here, so the handler runs for a weapon that is already owned.
  shop->OnClickBuy();
  EXPECT_EQ(Level(0), 3);
  EXPECT_EQ(GM::TotalCoin, 100000);
  // An upgrade press on a weapon not owned does not buy it at the upgrade price.
  ASSERT_TRUE(TapWeaponRow(2));
  shop->OnclickUpgradeInDialog();
  EXPECT_EQ(Level(2), -1);
  EXPECT_EQ(GM::TotalCoin, 100000);

  // Any order of presses: coins never negative, levels only grow one step at a time within -1..5,
  // and coins drop by exactly the price of what changed.
  eng::Random::Seed(7);
  std::array<int, tables::kWeapons> before{};
  for (int step = 0; step < 3000; ++step) {
    // Purchases only drain the coins, so they are redrawn every 97 steps to keep both affordable
    // and unaffordable presses coming. The snapshot below is taken after the redraw, so that a
    // refill is not mistaken for a payment.
    if (step % 97 == 0) GM::TotalCoin = eng::Random::Range(0, 400000);
    for (std::size_t w = 0; w < before.size(); ++w) before[w] = GM::levelUpgrade[w];
    const int coins = GM::TotalCoin;
    switch (eng::Random::Range(0, 7)) {
      case 0: TapWeaponRow(eng::Random::Range(0, tables::kWeapons)); break;
      // The handlers are called directly rather than tapped, so presses also arrive while their
      // button is hidden or the dialog is closed.
      case 1: shop->OnClickUpgrade(); break;
      case 2: shop->OnclickUpgradeInDialog(); break;
      case 3: shop->OnClickBuy(); break;
      case 4: shop->EquipMentWeapon(); break;
      case 5: shop->OnclickbtnClose(); break;
      default: Frame(); break;
    }
    ASSERT_GE(GM::TotalCoin, 0);
    int paid = 0;
    for (std::size_t w = 0; w < before.size(); ++w) {
      const int now = GM::levelUpgrade[w];
      ASSERT_GE(now, -1);
      ASSERT_LE(now, tables::kMaxLevel);
      ASSERT_TRUE(now == before[w] || now == before[w] + 1) << "weapon " << w;
      // The price column is the new level: the staff going from -1 to 0 adds 9000, and from 0 to 1
      // adds 2000. The assertion above guarantees a changed level is at least 0, which keeps the
      // index valid.
      if (now != before[w]) paid += tables::numberUpgradeWeapon[w][static_cast<std::size_t>(now)];
    }
    // When no level changed, paid is 0, so this also catches coins taken for nothing.
    ASSERT_EQ(coins - GM::TotalCoin, paid);
    ASSERT_GE(GM::levelUpgrade[static_cast<std::size_t>(GM::indexVukhi)], 0);  // only owned weapons are equipped
  }
}

TEST_F(WeaponShop, SuccessivePreviewsAlternateAndATapDuringOneOnlyClicks) {
  GM::levelUpgrade[5] = 0;
  Open();
  eng::SkeletonAnimation* figure = shop->currentDemoStick->GetComponentInChildren<eng::SkeletonAnimation>();
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->animationName(), "idle");

  std::string last;
  for (int preview = 0; preview < 6; ++preview) {
    SCOPED_TRACE(preview);
    ASSERT_TRUE(Tap("content-item4"));
    ASSERT_TRUE(shop->isClickDemo);
    const std::string playing(figure->animationName());
    EXPECT_TRUE(playing == "skill1" || playing == "skill2") << playing;
    if (preview > 0) {
      EXPECT_NE(playing, last);
    }
    last = playing;

    if (preview == 0) {
      // A row tap and a second stand tap while the skill plays change nothing but click.
      // Taps a moment apart: the same cue asked for twice in one instant sounds once.
      auto plays = [this] { return static_cast<eng::SilentAudioBackend&>(eng::AudioService::Of(engine).backend()).playCount(); };
      engine.RunFor(0.1f);
      const std::size_t clicks = plays();
      ASSERT_TRUE(TapWeaponRow(5));
      engine.RunFor(0.1f);
      ASSERT_TRUE(Tap("content-item4"));
      EXPECT_EQ(plays(), clicks + 2);
      EXPECT_EQ(shop->id, 0);
      EXPECT_EQ(figure->animationName(), playing);
      EXPECT_TRUE(Shown(shop->WeaponUp[0]));
    }
    for (int f = 0; f < 600 && shop->isClickDemo; ++f) Frame();
    ASSERT_FALSE(shop->isClickDemo);
    EXPECT_EQ(figure->animationName(), "idle");
    EXPECT_FALSE(figure->isComplete());  // looping again
  }
  EXPECT_EQ(figure->Complete.subscriberCount(), 0u);

  // Once the preview has ended, selection works again and brings that weapon's figure.
  ASSERT_TRUE(TapWeaponRow(5));
  EXPECT_EQ(shop->id, 5);
  EXPECT_TRUE(Shown(shop->WeaponUp[5]));
  ASSERT_TRUE(shop->currentDemoStick);
  EXPECT_EQ(shop->currentDemoStick->name(), "DemoStick5");
  EXPECT_FALSE(figure->gameObject().activeInHierarchy());  // the old one went back to the pool
  // Back to the fists: the parked figure comes out again, on the stand, idling.
  ASSERT_TRUE(TapWeaponRow(0));
  ASSERT_EQ(shop->currentDemoStick.get(), &figure->gameObject());
  EXPECT_TRUE(figure->gameObject().activeInHierarchy());
  EXPECT_EQ(figure->gameObject().transform().position(),
            shop->DemoTable->transform().position() + tables::kPreviewOffset);
  EXPECT_EQ(figure->animationName(), "idle");
}

TEST_F(WeaponShop, TabsShowOnePanelAndBackLoadsTheMapAfterAFraction) {
  Open(false);
  ASSERT_TRUE(Tap("downitem"));
  EXPECT_EQ(shop->indexbtnSHop, 1);
  for (std::size_t t = 0; t < 2; ++t) {
    EXPECT_EQ(Shown(shop->systemAllShop[t]), t == 1);
    EXPECT_EQ(Shown(shop->systemtheoShop[t]), t == 1);
    EXPECT_EQ(Shown(shop->btnAllShopON[t]), t == 1);
    EXPECT_EQ(Shown(shop->btnAllShopOFF[t]), t != 1);
  }
  EXPECT_FALSE(Shown(shop->DemoTable));  // the preview follows its tab
  ASSERT_TRUE(Tap("upweapon"));
  EXPECT_TRUE(Shown(shop->systemAllShop[0]));
  EXPECT_FALSE(Shown(shop->systemAllShop[1]));

  ASSERT_TRUE(Tap("btn-back"));
  // The two waits bracket the delay before the map loads: still in the shop after 0.35 seconds,
  // gone by 0.45.
  engine.RunFor(0.35f);
  EXPECT_EQ(engine.scenes().activeSceneName(), "shop");
  engine.RunFor(0.1f);
  EXPECT_EQ(engine.scenes().activeSceneName(), "SelectMap");
}

}  // namespace
}  // namespace shop_test
