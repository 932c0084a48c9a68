// The shop scene. Everything sits in front of one fixed camera (10 units high, 16:9): the tabs,
// back button and counters along the top; the weapon list on the left, the preview stand and its
// buttons on the right; the item list in the same place on the other tab; the two dialogs over
// everything, and the tutorial hands over the dialogs.
//
// The tutorial's lock list names: "btn-back" the back button, "upweapon" and "downitem" the two
// tab buttons, "scroll" the weapon list's frame, "content-item1" the three item rows,
// "content-item2" the ten weapon rows, "content-item3" the item tab's buy button, "btnClose" both
// dialogs' close buttons, "content-item4" the preview stand (still tappable in the upgrade lesson).

#include "content/scenes/shop_scene.h"

#include <string>
#include <vector>

#include "content/player/fighter_rig.h"
#include "content/scenes/locked_look.h"
#include "content/scenes/scene_kit.h"
#include "content/sorting_layers.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/pool.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/clickable.h"
#include "engine/ui/screen_focus.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text_label.h"
#include "game/menus/select_item.h"
#include "game/player/equipment_controller.h"
#include "game/shop/shop_controller.h"

namespace content {

namespace {

using namespace kit;
using game::ShopController;
namespace shop = game::shop;

// --- Layout (units, scene space) ------------------------------------------------------------------
constexpr float kTopBarY = 4.4f;
constexpr eng::Vec2 kBackAt{-8.2f, kTopBarY};
// The tabs leave room right of the back button for the lesson's hand that points at it.
constexpr eng::Vec2 kWeaponTabAt{-4.9f, kTopBarY};
constexpr eng::Vec2 kItemTabAt{-1.8f, kTopBarY};
constexpr eng::Vec2 kCoinsAt{2.6f, kTopBarY};
constexpr eng::Vec2 kSmallPotionsAt{5.1f, kTopBarY};
constexpr eng::Vec2 kBigPotionsAt{7.0f, kTopBarY};
// The weapon list: rows at the marker heights, scaled so that ten rows fit under the top bar.
constexpr eng::Vec2 kListAt{-8.75f, 4.1f};
constexpr float kListScale = 0.8f;
// In scene space the rows run from -8.75 + 0.35 * 0.8 = -8.47 to -8.75 + 7.35 * 0.8 = -2.87, which
// leaves the right half to the preview.
constexpr float kRowCentreX = 3.85f;  // list-local; rows run from 0.35 to 7.35
constexpr eng::Vec2 kStandAt{2.75f, 1.4f};
constexpr float kPreviewScale = 2.0f;
// Shared by the buy and the equip button, so the two must not show at once. Both start hidden.
constexpr eng::Vec2 kBuyAt{1.0f, -2.6f};
constexpr eng::Vec2 kUpgradeAt{4.55f, -2.6f};
constexpr eng::Vec2 kItemBuyAt{5.0f, -0.6f};
// Upgrade dialog, local to the dialog (open at the origin).
constexpr eng::Vec2 kDialogUpgradeAt{1.9f, -1.75f};
// Used by both dialogs through CloseButton, and read as a scene position by the tutorial hand,
// which holds while the dialog stands at the origin.
constexpr eng::Vec2 kDialogCloseAt{3.65f, 2.15f};

/// A price on its pill: cream on the navy, right of the pill's coin, drawn smaller before it
/// would run past the pill's end.
eng::TextLabel& PriceLabel(eng::Engine& e, std::string name, eng::GameObject& pill, float height, int order,
                           int sortingLayer = sorting::kUi) {
  eng::TextLabel& label =
      Label(e, std::move(name), &pill, {0.28f, 0}, "0", height, {sortingLayer, order}, palette::kCream);
  label.maxWidth = 1.3f;
  return label;
}

/// A handler that forwards to the controller while it lives.
template <class Fn>
std::function<void(eng::GameObject&)> Call(eng::Handle<ShopController> shop, Fn fn) {
  // The lambda keeps a handle, not a reference, and looks the controller up at each press, so a
  // press after the controller is gone does nothing. The clicked object is passed along because
  // list rows share one handler and the controller needs to know which row was hit.
  return [shop, fn](eng::GameObject& clicked) {
    if (auto* s = shop.get()) fn(*s, clicked);
  };
}

/// What a lesson's hand points at: the middle and half size of its button, and the side the
/// hand comes from.
struct HandSpot {
  enum Side { kBelow, kRight };
  eng::Vec2 target;
  eng::Vec2 half;
  Side side;
};

/// A pointing hand beside its button, its fingertip on the button's rim, bobbing away and back
/// on real time: it never lies on what it points at.
eng::GameObject& Hand(eng::Engine& e, int index, const HandSpot& spot) {
  constexpr eng::Vec2 kSize{0.9f, 1.08f};
  constexpr float kFingertip = kSize.y / 2;  // from the picture's middle
  constexpr float kOnRim = 0.05f, kBobAway = 0.22f;
  const bool below = spot.side == HandSpot::kBelow;
  const eng::Vec2 away = below ? eng::Vec2{0, -1} : eng::Vec2{1, 0};
  const float reach = (below ? spot.half.y : spot.half.x) + kFingertip - kOnRim;
  auto& hand = Node(e, "HandTutorial" + std::to_string(index), nullptr, spot.target + away * reach);
  auto& art = Picture(e, "art", &hand, {}, "hand_pointer", kSize, {sorting::kTutorial, 0});
  art.gameObject().transform().setLocalRotation(below ? 0.0f : 90.0f);  // the picture points up
  eng::TweenDef bob;
  bob.loops = -1;
  bob.loopType = eng::LoopType::Yoyo;
  bob.relative = true;
  bob.unscaled = true;
  bob.ease = eng::Ease::InOutCirc;
  if (below)
    eng::TweenManager::Of(e).LocalMoveY(art.gameObject(), -kBobAway, 0.45f, bob);
  else
    eng::TweenManager::Of(e).LocalMoveX(art.gameObject(), kBobAway, 0.45f, bob);
  hand.SetActive(false);
  return hand;
}

// --- The preview figures --------------------------------------------------------------------------

void RegisterPreviews(eng::Engine& engine) {
  for (int w = 0; w < shop::kWeapons; ++w) {
    engine.resources().Register(std::string(kShopPreviewPath) + std::to_string(w), [w](eng::Engine& e) -> eng::GameObject& {
      auto& root = e.CreateObject("DemoStick" + std::to_string(w));
      root.transform().setLocalScale({kPreviewScale, kPreviewScale});
      auto& figure = root.AddComponent<eng::SkeletonAnimation>(ShopPreviewRig(w));
      figure.startingAnimation = std::string(shop::AnimationName[0]);
      figure.startingLoop = true;
      figure.sortingLayer = sorting::kUi;
      figure.orderInLayer = 5;
      // The weapon in the look of its level, as in battle (an upgrade shows at once).
      auto& skin = root.AddComponent<game::EquipmentController>();
      skin.typeOfWeapon = w;
      skin.atlasAsset = &eng::SpriteAtlas::Get(e);
      std::vector<std::string> regions;
      for (int level = 0; level <= shop::kMaxLevel; ++level)
        regions.push_back("weapon_" + std::to_string(w) + "_" + std::to_string(level));
      skin.attachments.push_back({kWeaponSlot, regions});
      if (FighterTwoHanded(w)) skin.attachments.push_back({kWeaponSlotBack, regions});
      return root;
    });
  }
}

// --- The scene ------------------------------------------------------------------------------------

// The top bar draws over the preview figure, whose skills may sweep up to it.
constexpr int kTopBarOrder = 6;

void BuildTopBar(eng::Engine& e, ShopController& shop, eng::Handle<ShopController> ref) {
  Button(e, "btn-back", nullptr, kBackAt, "btn_back", {1.15f, 1.15f}, {sorting::kUi, kTopBarOrder + 2},
         Call(ref, [](ShopController& s, eng::GameObject&) { s.onClickBack(); }));

  const char* const names[2] = {"upweapon", "downitem"};
  const char* const captions[2] = {"WEAPONS", "ITEMS"};
  const eng::Vec2 at[2] = {kWeaponTabAt, kItemTabAt};
  for (std::size_t t = 0; t < 2; ++t) {
    auto& tab = Node(e, names[t], nullptr, at[t]);
    shop.btnAllShopON[t] =
        Picture(e, "on", &tab, {}, "shop_tab_on", {3.0f, 1.1f}, {sorting::kUi, kTopBarOrder + 1}).gameObject();
    shop.btnAllShopOFF[t] =
        Picture(e, "off", &tab, {}, "shop_tab_off", {3.0f, 1.1f}, {sorting::kUi, kTopBarOrder + 1}).gameObject();
    // Dark on the lit tab, rimmed light on the dim one: each caption goes with its picture.
    Label(e, "caption", shop.btnAllShopON[t].get(), {0, 0.02f}, captions[t], 0.42f, {sorting::kUi, kTopBarOrder + 3},
          palette::kInk);
    OutlinedLabel(e, "caption", shop.btnAllShopOFF[t].get(), {0, 0.02f}, captions[t], 0.42f,
                  {sorting::kUi, kTopBarOrder + 3}, palette::kCream);
    MakeButton(tab, {3.0f, 1.1f}, {sorting::kUi, kTopBarOrder + 1},
               t == 0 ? Call(ref, [](ShopController& s, eng::GameObject&) { s.OnclickbtnShopWeapon(); })
                      : Call(ref, [](ShopController& s, eng::GameObject&) { s.OnclickbtnItem(); }));
  }

  // Each plate holds its icon and the widest number it may show (seven digits of savings, two of
  // potions); a wider one is drawn smaller.
  struct Counter {
    eng::Vec2 at;  // the plate's middle
    float width;
    const char* icon;
    ShopController::LabelRef ShopController::*label;
  };
  const Counter counters[3] = {{kCoinsAt, 2.8f, "hud_coin", &ShopController::texhMeshTotalCoin},
                               {kSmallPotionsAt, 1.6f, "items_blood a", &ShopController::texhMeshHealth},
                               {kBigPotionsAt, 1.6f, "items_blood b", &ShopController::texhMeshHealthMax}};
  constexpr float kIconInset = 0.35f, kValueAfterIcon = 0.5f, kEndMargin = 0.2f;
  for (const Counter& counter : counters) {
    auto& plate = Picture(e, "counter", nullptr, counter.at, "hud_counter_plate", {counter.width, 0.7f},
                          {sorting::kUi, kTopBarOrder});
    const float icon = -counter.width / 2 + kIconInset, value = icon + kValueAfterIcon;
    Picture(e, "icon", &plate.gameObject(), {icon, 0}, counter.icon, {0.75f, 0.75f}, {sorting::kUi, kTopBarOrder + 2});
    eng::TextLabel& label = Label(e, "value", &plate.gameObject(), {value, 0}, "0", 0.42f,
                                  {sorting::kUi, kTopBarOrder + 3}, palette::kCream, true, eng::TextAlign::Left);
    label.maxWidth = counter.width / 2 - kEndMargin - value;
    shop.*counter.label = &label;
  }
}

void BuildWeaponRow(eng::Engine& e, ShopController& shop, eng::Handle<ShopController> ref, eng::GameObject& list,
                    int w) {
  const auto i = static_cast<std::size_t>(w);
  const float y = shop::posWeapon[i].y;
  auto& row = Node(e, "content-item2", &list, {kRowCentreX, y});
  row.AddComponent<game::SelectItem>(w);
  MakeButton(row, {7.0f, 1.05f}, sorting::kUi,
             Call(ref, [](ShopController& s, eng::GameObject& clicked) { s.onClickWeaponList(clicked); }));
  shop.WeaponUp[i] = Picture(e, "up", &row, {}, "shop_row_up", {7.0f, 1.0f}, {sorting::kUi, 0}).gameObject();
  shop.WeaponDown[i] = Picture(e, "down", &row, {}, "shop_row_down", {7.0f, 1.0f}, {sorting::kUi, 0}).gameObject();

  // The list picture: the fists' row keeps its first picture, the others follow their level.
  auto& picture =
      Picture(e, "img", &row, {-2.55f, 0}, std::string(shop::SpriteWeapon[i][0]), {0.9f, 0.9f}, {sorting::kUi, 2});
  if (w >= 1) shop.imgWeapon[i - 1] = picture;
  shop.Lockkhoa[i] =
      Picture(e, "lock", &row, {-2.2f, -0.22f}, "icon_lock", {0.5f, 0.5f}, {sorting::kUi, 4}).gameObject();

  // The fists add a share to the fighter's damage; the weapons have damage of their own.
  Label(e, "dmg caption", &row, {-1.75f, 0.2f}, w == 0 ? "BONUS" : "DAMAGE", 0.24f, {sorting::kUi, 3},
        palette::kMutedInk, false, eng::TextAlign::Left);
  shop.damageweapon[i] = Label(e, "damage", &row, {-1.75f, -0.15f}, "-", 0.36f, {sorting::kUi, 3}, palette::kDamageInk,
                               true, eng::TextAlign::Left);
  Label(e, "lv caption", &row, {0.15f, 0.2f}, "LEVEL", 0.24f, {sorting::kUi, 3}, palette::kMutedInk, false,
        eng::TextAlign::Left);
  shop.lvVukhi[i] = Label(e, "level", &row, {0.15f, -0.15f}, "-", 0.36f, {sorting::kUi, 3}, palette::kInk, true,
                          eng::TextAlign::Left);

  // The price pill left of the upgrade arrow, which bobs beside it, never on it.
  auto& price = Picture(e, "price", &row, {2.0f, 0}, "shop_price", {2.1f, 0.62f}, {sorting::kUi, 2});
  shop.CoinMax[i] = price.gameObject();
  shop.texhMeshCoinUpgrade[i] = &PriceLabel(e, "value", price.gameObject(), 0.3f, 3);
  auto& max = Picture(e, "max", &row, {2.25f, 0}, "shop_max", {1.2f, 0.6f}, {sorting::kUi, 2});
  max.gameObject().SetActive(false);
  shop.SpriteMax[i] = max.gameObject();
  auto& hint = Picture(e, "hint", &row, {3.28f, 0.05f}, "shop_upgrade_hint", {0.4f, 0.5f}, {sorting::kUi, 4});
  hint.gameObject().SetActive(false);
  shop.UpgradeAnimation[i] = hint.gameObject();
  eng::TweenDef pulse;
  pulse.loops = -1;
  pulse.loopType = eng::LoopType::Yoyo;
  pulse.relative = true;
  pulse.unscaled = true;
  eng::TweenManager::Of(e).LocalMoveY(hint.gameObject(), 0.08f, 0.4f, pulse);
}

void BuildWeaponTab(eng::Engine& e, ShopController& shop, eng::Handle<ShopController> ref) {
  auto& panel = Node(e, "systemAllShop0", nullptr, {});
  shop.systemAllShop[0] = panel;
  auto& list = Node(e, "scroll", &panel, kListAt);
  list.transform().setLocalScale({kListScale, kListScale});
  // Takes presses between the rows. It ranks with the shop's pictures, under its rows: left in
  // the clickable's default HUD space it outranked every row, and the list answered no finger.
  auto& frame = list.AddComponent<eng::Clickable>();
  frame.SetBox({7.4f, 11.0f}, {kRowCentreX, -5.85f});
  frame.space = eng::DrawSpace::World;
  frame.sortingLayer = sorting::kUi;
  frame.orderInLayer = -1;
  for (int w = 0; w < shop::kWeapons; ++w) BuildWeaponRow(e, shop, ref, list, w);
  auto& equipped =
      Picture(e, "EquipOneWeapon", &list, shop::posWeapon[0], "shop_equipped", {0.55f, 0.55f}, {sorting::kUi, 5});
  shop.EquipOneWeapon = equipped.gameObject();

  // The preview side follows the tab.
  auto& side = Node(e, "systemtheoShop0", nullptr, {});
  shop.systemtheoShop[0] = side;
  Picture(e, "backdrop", &side, {4.0f, 0.0f}, "panel_tab_center", {9.0f, 7.6f}, {sorting::kUi, -2});
  auto& stand = Node(e, "content-item4", &side, kStandAt);
  shop.DemoTable = stand;
  Picture(e, "stand", &stand, shop::kPreviewOffset + eng::Vec2{0, -0.4f}, "shop_demo_stand", {4.2f, 1.3f},
          {sorting::kUi, 1});
  // Its box stops under the panel's rim, so its veil, when locked, stays on the panel.
  MakeButton(stand, {4.2f, 4.1f}, sorting::kUi,
             Call(ref, [](ShopController& s, eng::GameObject&) { s.onClickDemoTable(); }))
      .offset = shop::kPreviewOffset + eng::Vec2{0, 1.45f};
  stand.GetComponent<LockedLook>()->veilColor = palette::kShopPanel.WithAlpha(0.6f);  // fades into the cream panel
  Label(e, "tap", &side, {kStandAt.x + 0.65f, -1.62f}, "TAP TO SEE A SKILL", 0.28f, {sorting::kUi, 2},
        palette::kMutedInk, true);

  eng::GameObject& buy = Button(e, "btnBuyWeapon", &side, kBuyAt, "btn_buy", {1.15f, 1.15f}, {sorting::kUi, 2},
                                Call(ref, [](ShopController& s, eng::GameObject&) { s.OnClickBuy(); }));
  Label(e, "caption", &buy, {1.05f, 0}, "BUY", 0.4f, {sorting::kUi, 3}, palette::kInk, true, eng::TextAlign::Left);
  buy.SetActive(false);
  shop.btnBuyWeapon = buy;
  eng::GameObject& equip = Button(e, "btnQuipWeapon", &side, kBuyAt, "btn_equip", {1.15f, 1.15f}, {sorting::kUi, 2},
                                  Call(ref, [](ShopController& s, eng::GameObject&) { s.EquipMentWeapon(); }));
  Label(e, "caption", &equip, {1.05f, 0}, "EQUIP", 0.4f, {sorting::kUi, 3}, palette::kInk, true, eng::TextAlign::Left);
  equip.SetActive(false);
  shop.btnQuipWeapon = equip;
  eng::GameObject& upgrade =
      Button(e, "Upgradebtn", &side, kUpgradeAt, "btn_upgrade", {1.15f, 1.15f}, {sorting::kUi, 2},
             Call(ref, [](ShopController& s, eng::GameObject&) { s.OnClickUpgrade(); }));
  Label(e, "caption", &upgrade, {1.05f, 0}, "UPGRADE", 0.4f, {sorting::kUi, 3}, palette::kInk, true,
        eng::TextAlign::Left);
}

/// The shade under a dialog, which takes the presses that miss it.
void Shield(eng::Engine& e, eng::GameObject& dialog, int order) {
  AddShade(e, "shield", dialog, {sorting::kPanels, order}, kDialogShade);
}

eng::GameObject& CloseButton(eng::Engine& e, eng::GameObject& dialog, eng::Handle<ShopController> ref) {
  return Button(e, "btnClose", &dialog, kDialogCloseAt, "btn_close", {1.1f, 1.1f}, {sorting::kPanels, 6},
                Call(ref, [](ShopController& s, eng::GameObject&) { s.OnclickbtnClose(); }));
}

void BuildUpgradeDialog(eng::Engine& e, ShopController& shop, eng::Handle<ShopController> ref) {
  auto& dialog = Node(e, "SystemUpgrade", nullptr, ShopController::kDialogHidden);
  shop.SystemUpgrade = dialog;
  Shield(e, dialog, 0);
  Picture(e, "panel", &dialog, {}, "panel", {8.6f, 5.2f}, {sorting::kPanels, 1});
  Picture(e, "ribbon", &dialog, {0, 2.45f}, "panel_ribbon", {4.6f, 1.1f}, {sorting::kPanels, 2});
  OutlinedLabel(e, "title", &dialog, {0, 2.5f}, "UPGRADE", 0.5f, {sorting::kPanels, 3}, palette::kCream);
  shop.ImageUpgradeNow = Picture(e, "ImageUpgradeNow", &dialog, {-2.1f, 0.75f}, std::string(shop::SpriteWeapon[0][0]),
                                 {1.6f, 1.6f}, {sorting::kPanels, 3});
  Picture(e, "arrow", &dialog, {0, 0.75f}, "shop_arrow_next", {0.9f, 0.7f}, {sorting::kPanels, 3});
  shop.ImageUpgradeNext = Picture(e, "ImageUpgradeNext", &dialog, {2.1f, 0.75f}, std::string(shop::SpriteWeapon[0][1]),
                                  {1.6f, 1.6f}, {sorting::kPanels, 3});
  Label(e, "lv now", &dialog, {-2.45f, -0.35f}, "LV", 0.34f, {sorting::kPanels, 3}, palette::kInk);
  shop.texhMeshNow =
      Label(e, "texhMeshNow", &dialog, {-1.85f, -0.35f}, "1", 0.42f, {sorting::kPanels, 3}, palette::kInk);
  Label(e, "lv next", &dialog, {1.75f, -0.35f}, "LV", 0.34f, {sorting::kPanels, 3}, palette::kInk);
  shop.texhMeshNext =
      Label(e, "texhMeshNext", &dialog, {2.35f, -0.35f}, "2", 0.42f, {sorting::kPanels, 3}, palette::kInk);
  shop.texhMeshDesUpgrade =
      Label(e, "texhMeshDesUpgrade", &dialog, {0, -1.0f}, "", 0.32f, {sorting::kPanels, 3}, palette::kInk);
  auto& price = Picture(e, "price", &dialog, {-1.1f, -1.75f}, "shop_price", {2.4f, 0.72f}, {sorting::kPanels, 3});
  shop.texhMeshCoinUpgradeInDialog =
      &PriceLabel(e, "texhMeshCoinUpgradeInDialog", price.gameObject(), 0.34f, 4, sorting::kPanels);
  eng::GameObject& upgrade =
      Button(e, "btnUpgrade", &dialog, kDialogUpgradeAt, "btn_plate_green", {2.4f, 1.1f}, {sorting::kPanels, 3},
             Call(ref, [](ShopController& s, eng::GameObject&) { s.OnclickUpgradeInDialog(); }));
  OutlinedLabel(e, "caption", &upgrade, {0, 0.02f}, "UPGRADE", 0.4f, {sorting::kPanels, 4}, palette::kCream);
  CloseButton(e, dialog, ref);
}

void BuildItemTab(eng::Engine& e, ShopController& shop, eng::Handle<ShopController> ref) {
  auto& panel = Node(e, "systemAllShop1", nullptr, {});
  shop.systemAllShop[1] = panel;
  for (int r = 0; r < shop::kItemRows; ++r) {
    const auto i = static_cast<std::size_t>(r);
    const shop::ItemRow& item = shop::kItems[i];
    auto& row = Node(e, "content-item1", &panel, {-4.6f, 2.4f - 1.5f * static_cast<float>(r)});
    row.AddComponent<game::SelectItem>(r);
    MakeButton(row, {7.8f, 1.3f}, sorting::kUi,
               Call(ref, [](ShopController& s, eng::GameObject& clicked) { s.onClickItemList(clicked); }));
    shop.ItemUp[i] = Picture(e, "up", &row, {}, "shop_row_up", {7.8f, 1.3f}, {sorting::kUi, 0}).gameObject();
    shop.ItemDown[i] = Picture(e, "down", &row, {}, "shop_row_down", {7.8f, 1.3f}, {sorting::kUi, 0}).gameObject();
    Picture(e, "img", &row, {-3.2f, 0}, std::string(item.imageItem), {1.0f, 1.0f}, {sorting::kUi, 2});
    Label(e, "des", &row, {-2.45f, 0.28f},
          std::string(item.DesPriceItem.substr(0, r == 2 ? 3 : item.DesPriceItem.size())), r == 2 ? 0.34f : 0.3f,
          {sorting::kUi, 3}, palette::kInk, true, eng::TextAlign::Left);
    auto& price = Picture(e, "price", &row, {2.3f, -0.26f}, "shop_price", {2.3f, 0.62f}, {sorting::kUi, 2});
    PriceLabel(e, "value", price.gameObject(), 0.3f, 3).text = std::string(item.numberPriceItem);
    if (r == 2) {
      shop.CoinTinkerAndCoinDog.push_back(price.gameObject());
      Label(e, "des2", &row, {-2.45f, -0.22f}, "PICKS COINS, +20% DROPS", 0.24f, {sorting::kUi, 3}, palette::kMutedInk,
            false, eng::TextAlign::Left);
      auto& owned = Picture(e, "Dog", &row, {2.3f, -0.2f}, "shop_owned", {0.6f, 0.6f}, {sorting::kUi, 3});
      owned.gameObject().SetActive(false);
      shop.Dog = owned.gameObject();
    }
  }
  auto& side = Node(e, "systemtheoShop1", nullptr, {});
  shop.systemtheoShop[1] = side;
  Picture(e, "backdrop", &side, {5.0f, 0.0f}, "panel_tab_center", {6.6f, 7.6f}, {sorting::kUi, -2});
  Label(e, "hint", &side, {5.0f, 1.6f}, "CHOOSE AN ITEM,", 0.36f, {sorting::kUi, 2}, palette::kMutedInk);
  Label(e, "hint2", &side, {5.0f, 1.05f}, "THEN BUY IT HERE", 0.36f, {sorting::kUi, 2}, palette::kMutedInk);
  eng::GameObject& buy =
      Button(e, "content-item3", &side, kItemBuyAt, "btn_plate_orange", {2.6f, 1.2f}, {sorting::kUi, 2},
             Call(ref, [](ShopController& s, eng::GameObject&) { s.OnclickBuyItem(); }));
  OutlinedLabel(e, "caption", &buy, {0, 0.02f}, "BUY", 0.46f, {sorting::kUi, 3}, palette::kCream);
}

void BuildItemDialog(eng::Engine& e, ShopController& shop, eng::Handle<ShopController> ref) {
  auto& dialog = Node(e, "SystemItem", nullptr, {});
  shop.SystemItem = dialog;
  Shield(e, dialog, 7);
  Picture(e, "panel", &dialog, {}, "panel", {9.4f, 5.2f}, {sorting::kPanels, 8});
  Picture(e, "ribbon", &dialog, {0, 2.45f}, "panel_ribbon", {4.6f, 1.1f}, {sorting::kPanels, 9});
  OutlinedLabel(e, "title", &dialog, {0, 2.5f}, "BUY ITEM", 0.5f, {sorting::kPanels, 10}, palette::kCream);
  shop.ImageBuyItem = Picture(e, "ImageBuyItem", &dialog, {0, 0.75f}, std::string(shop::kItems[0].imageItem),
                              {1.7f, 1.7f}, {sorting::kPanels, 10});
  shop.DesItemInDialog =
      Label(e, "DesItemInDialog", &dialog, {0, -0.6f}, "", 0.22f, {sorting::kPanels, 10}, palette::kInk, true);
  auto& price = Picture(e, "price", &dialog, {-1.1f, -1.75f}, "shop_price", {2.4f, 0.72f}, {sorting::kPanels, 10});
  shop.priceItemInDialog = &PriceLabel(e, "priceItemInDialog", price.gameObject(), 0.34f, 11, sorting::kPanels);
  eng::GameObject& buy =
      Button(e, "btnBuyItem", &dialog, kDialogUpgradeAt, "btn_plate_orange", {2.4f, 1.1f}, {sorting::kPanels, 10},
             Call(ref, [](ShopController& s, eng::GameObject&) { s.ObclickBuyItemInDialog(); }));
  OutlinedLabel(e, "caption", &buy, {0, 0.02f}, "BUY", 0.44f, {sorting::kPanels, 11}, palette::kCream);
  auto& close = CloseButton(e, dialog, ref);
  close.GetComponent<eng::SpriteRenderer>()->orderInLayer = 12;
  dialog.SetActive(false);
}

void BuildShopScene(eng::Engine& e) {
  FixedCamera(e, palette::kShopSky);
  Picture(e, "backdrop", nullptr, {}, "panel_dark", {17.8f, 10.0f}, {sorting::kUi, -5});

  auto& shopObject = e.CreateObject("ShopController");
  shopObject.AddComponent<eng::ObjectPool>();
  auto& shop = shopObject.AddComponent<ShopController>();
  const eng::Handle<ShopController> ref(shop);
  for (int w = 0; w < shop::kWeapons; ++w)
    shop.Sticks[static_cast<std::size_t>(w)] = e.resources().Load(std::string(kShopPreviewPath) + std::to_string(w));

  BuildTopBar(e, shop, ref);
  BuildWeaponTab(e, shop, ref);
  BuildItemTab(e, shop, ref);
  BuildUpgradeDialog(e, shop, ref);
  BuildItemDialog(e, shop, ref);

  // Over the dialogs, on the bar under the counters: said when the coins fall short.
  auto& notice = Label(e, "NotEnoughCoins", nullptr, {kCoinsAt.x + 0.7f, kTopBarY - 0.75f}, "NOT ENOUGH COINS", 0.36f,
                       {sorting::kPanels, 20}, palette::kWarning);
  notice.gameObject().SetActive(false);
  shop.NotEnoughCoins = notice.gameObject();

  // Hands 0..6: the upgrade button, the dialog's upgrade and close buttons, back, the staff's
  // row (from its right end, off the rows under it), the buy button, the equip button.
  const eng::Vec2 staffRow = kListAt + eng::Vec2{kRowCentreX, shop::posWeapon[1].y} * kListScale;
  constexpr eng::Vec2 kRound{0.575f, 0.575f}, kPlate{1.2f, 0.55f}, kClose{0.55f, 0.55f};
  const HandSpot spots[7] = {{kUpgradeAt, kRound, HandSpot::kBelow},
                             {kDialogUpgradeAt, kPlate, HandSpot::kBelow},
                             {kDialogCloseAt, kClose, HandSpot::kRight},
                             {kBackAt, kRound, HandSpot::kRight},
                             {staffRow, eng::Vec2{3.5f, 0.5f} * kListScale, HandSpot::kRight},
                             {kBuyAt, kRound, HandSpot::kBelow},
                             {kBuyAt, kRound, HandSpot::kBelow}};
  for (int h = 0; h < 7; ++h) shop.HandTutorial[static_cast<std::size_t>(h)] = Hand(e, h, spots[h]);
  // Esc closes a dialog, else leaves the shop.
  e.CreateObject("ScreenFocus").AddComponent<eng::ScreenFocus>().backTargets = {"btnClose", "btn-back"};
}

}  // namespace

// The preview uses the fighter's own rig for that weapon, so a change to FighterRig shows in the
// shop too.
std::shared_ptr<const eng::SkeletonData> ShopPreviewRig(int weapon) { return FighterRig(weapon); }

// Registers the previews and the scene's builder without building anything. It must run before the
// shop is opened, since the scene loads the previews by path.
void RegisterShopScene(eng::Engine& engine) {
  RegisterPreviews(engine);
  engine.scenes().Register(std::string(kShopScene), BuildShopScene);
}

}  // namespace content
