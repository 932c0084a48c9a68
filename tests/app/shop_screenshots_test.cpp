// The shop drawn by the real SDL renderer (dummy video driver, software rendering): both tabs,
// the upgrade dialog with a tutorial hand and the item dialog, written to test-output/shop/ to
// be looked at.
#include <gtest/gtest.h>

#include "support/screenshot_run.h"

#include <filesystem>
#include <functional>
#include <string>

#include "content/game_content.h"
#include "content/scenes/shop_scene.h"
#include "engine/core/engine.h"
#include "engine/platform/sdl_app.h"
#include "engine/store/key_value_store.h"
#include "game/shop/shop_controller.h"
#include "game/state/game_manager.h"

namespace {

using game::GameManager;
using GM = GameManager;

const std::filesystem::path kDir = std::filesystem::path(WB_TEST_OUTPUT_DIR) / "shop";

// Opens the shop with the state `setUp` leaves, runs `act` on the controller after its first
// frames, and writes frame `frame`.
void Shoot(const std::string& name, const std::function<void()>& setUp,
           const std::function<void(game::ShopController&)>& act, std::uint64_t frame = 5) {
  GM::ResetToInitialValues();
  eng::MemoryStore store;
  eng::KeyValueStore::SetDefault(&store);
  setUp();
  eng::Engine engine;
  content::RegisterContent(engine);
  eng::AppOptions options;
  options.scene = std::string(content::kShopScene);
  options.frames = frame;
  options.beforeFrame = [&engine, &act](std::uint64_t framesSoFar) {
    if (framesSoFar != 2) return;
    if (eng::GameObject* o = engine.Find("ShopController"))
      if (auto* shop = o->GetComponent<game::ShopController>()) act(*shop);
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
  Shoot("weapon_tab", SomeWeaponsOwned, [](game::ShopController&) {});
  Shoot("item_tab", [] { SomeWeaponsOwned(); GM::Dog = 1; },
        [](game::ShopController& shop) {
          shop.OnclickbtnItem();
          shop.onClickItemList(*shop.ItemUp[1]->parent());
        });
  Shoot("upgrade_dialog", [] { GM::Tutorial = 1; }, [](game::ShopController& shop) { shop.OnClickUpgrade(); });
  Shoot("item_dialog", SomeWeaponsOwned, [](game::ShopController& shop) {
    shop.OnclickbtnItem();
    shop.onClickItemList(*shop.ItemUp[2]->parent());
    shop.OnclickBuyItem();
  });
  Shoot("buy_lesson", [] { GM::Tutorial = 3; GM::TotalCoin = 9000; },
        [](game::ShopController& shop) { shop.onClickWeaponList(*shop.WeaponUp[1]->parent()); });
  Shoot("equip_lesson", [] { GM::Tutorial = 3; GM::TotalCoin = 9000; }, [](game::ShopController& shop) {
    shop.onClickWeaponList(*shop.WeaponUp[1]->parent());
    shop.OnClickBuy();
  });
  Shoot("not_enough_coins", [] { SomeWeaponsOwned(); GM::TotalCoin = 8000; },
        [](game::ShopController& shop) {
          shop.onClickWeaponList(*shop.WeaponUp[5]->parent());
          shop.OnClickBuy();
        });
  Shoot("item_tab_opened", SomeWeaponsOwned, [](game::ShopController& shop) { shop.OnclickbtnItem(); });
  // The sword's body half a second into a skill on the stand.
  Shoot("preview_skill", [] { SomeWeaponsOwned(); GM::levelUpgrade[4] = 4; GM::indexVukhi = 4; },
        [](game::ShopController& shop) { shop.onClickDemoTable(); }, 32);
}

}  // namespace
