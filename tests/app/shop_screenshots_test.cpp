// The shop drawn by the real SDL renderer (dummy video driver, software rendering): both tabs,
// the upgrade dialog with a tutorial hand and the item dialog, each reached by tapping the shop
// as a player does, written to test-output/shop/ to be looked at.
#include <gtest/gtest.h>

#include "support/screenshot_run.h"
#include "support/shop_fingers.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "content/game_content.h"
#include "content/scenes/shop_scene.h"
#include "engine/core/engine.h"
#include "engine/platform/sdl_app.h"
#include "engine/store/key_value_store.h"
#include "game/state/game_manager.h"

namespace {

using game::GameManager;
using GM = GameManager;
using test_support::ItemRow;
using test_support::ShopButton;
using test_support::ShopTarget;
using test_support::WeaponRow;

const std::filesystem::path kDir = std::filesystem::path(WB_TEST_OUTPUT_DIR) / "shop";

// Opens the shop with the state `setUp` leaves, taps `taps` at their pixels in turn after its
// first frames, and writes frame `frame`.
void Shoot(const std::string& name, const std::function<void()>& setUp, const std::vector<ShopTarget>& taps,
           std::uint64_t frame = 5) {
  GM::ResetToInitialValues();
  eng::MemoryStore store;
  eng::KeyValueStore::SetDefault(&store);
  setUp();
  eng::Engine engine;
  content::RegisterContent(engine);
  eng::AppOptions options;
  options.scene = std::string(content::kShopScene);
  options.frames = frame;
  options.beforeFrame = [&engine, &taps, &name](std::uint64_t framesSoFar) {
    if (framesSoFar != 2) return;
    for (const ShopTarget& target : taps) EXPECT_TRUE(test_support::TapShop(engine, target)) << name;
  };
  test_support::RunToScreenshot(engine, options, kDir, name);
  eng::KeyValueStore::SetDefault(nullptr);
  GM::ResetToInitialValues();
}

void SomeWeaponsOwned() {
  GM::Tutorial = 5;
  GM::TotalCoin = 48500;
  GM::levelUpgrade = {2, 5, 0, 3, -1, -1, -1, -1, -1, -1};
  GM::indexVukhi = 1;
  GM::numberHealth = 7;
  GM::numberBigHealth = 2;
}

TEST(ShopScreenshots, BothTabsAndBothDialogs) {
  std::filesystem::create_directories(kDir);
  Shoot("weapon_tab", SomeWeaponsOwned, {});
  Shoot("item_tab", [] { SomeWeaponsOwned(); GM::Dog = 1; }, {ShopButton("downitem"), ItemRow(1)});
  Shoot("upgrade_dialog", [] { GM::Tutorial = 1; }, {ShopButton("Upgradebtn")});
  Shoot("item_dialog", SomeWeaponsOwned, {ShopButton("downitem"), ItemRow(2), ShopButton("content-item3")});
  Shoot("buy_lesson", [] { GM::Tutorial = 3; GM::TotalCoin = 9000; }, {WeaponRow(1)});
  Shoot("equip_lesson", [] { GM::Tutorial = 3; GM::TotalCoin = 9000; }, {WeaponRow(1), ShopButton("btnBuyWeapon")});
  Shoot("not_enough_coins", [] { SomeWeaponsOwned(); GM::TotalCoin = 8000; },
        {WeaponRow(5), ShopButton("btnBuyWeapon")});
  Shoot("item_tab_opened", SomeWeaponsOwned, {ShopButton("downitem")});
  // The sword's body half a second into a skill on the stand.
  Shoot("preview_skill", [] { SomeWeaponsOwned(); GM::levelUpgrade[4] = 4; GM::indexVukhi = 4; },
        {ShopButton("content-item4")}, 32);
}

}  // namespace
