// The stage map "SelectMap": the island with its six regions, both campaigns' region buttons,
// the two stage windows with their gift window, counters, shop, menu, endless and the switch.
//
// [SECTION] index
//   Stage windows   panel, centre strip, six groups of ten stage buttons, gift window
//   Regions         the normal and hard campaigns' buttons over the backdrop
//   Corners         counters, menu, shop, endless entry, campaign switch
#include <string>

#include "content/scenes/folded_sheet.h"
#include "content/scenes/locked_look.h"
#include "content/scenes/map_backdrop.h"
#include "content/scenes/menu_scenes.h"
#include "content/scenes/scene_kit.h"
#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/screen_focus.h"
#include "game/battle/gift_controller.h"
#include "game/menus/map_controller.h"
#include "game/menus/select_item.h"
#include "game/menus/window_stage_hard.h"
#include "game/menus/windows_stage.h"
#include "game/state/game_manager.h"

namespace content {

using namespace kit;
using eng::Color;
using eng::Vec2;

namespace {

using MapHandle = eng::Handle<game::MapController>;

// Looked up by region number minus one, both for the captions on the map and for the heading of
// each stage group.
struct RegionCaption {
  const char* name;
  Color color;
};
// clang-format off
constexpr std::array<RegionCaption, 6> kRegionCaptions{{
    {"GREEN FOREST", Color::Hex(0xd8ffb8)}, {"OCHRE CANYON", Color::Hex(0xffe0a0)}, {"SNOWY PEAKS", Color::Hex(0xf4f8ff)},
    {"VOLCANO",      Color::Hex(0xffb08a)}, {"NIGHT TEMPLE", Color::Hex(0xe8d8ff)}, {"STORM RUINS", Color::Hex(0xc8fff4)},
}};
// clang-format on

// Stage buttons of a region: two rows of five, 1.4 apart. Stage 1 and 2 sit where the
// tutorial's hand spots point ((-2.65, 2.05) and (-1.26, 2.05) with the window at rest).
constexpr Vec2 kWindowSpot{0, 0.3f};
constexpr Vec2 kFirstStage{-2.8f, 0.9f};  // local to the window
constexpr float kStageStep = 1.4f;
constexpr Vec2 kStageSize{1.1f, 1.1f};
// The gift window's shade, lighter: a stage window's lies under it already.
constexpr ShadeLook kGiftShade{kWindowShade.area, kWindowShade.color.WithAlpha(0.55f), true, kWindowShade.pressBox};

// Like Call, but passes the clicked button on. One controller method can then serve many buttons,
// each carrying its own number in a SelectItem.
eng::Clickable::Handler CallWith(MapHandle c, void (game::MapController::*method)(eng::GameObject&)) {
  return [c, method](eng::GameObject& clicked) {
    if (game::MapController* live = c.get()) (live->*method)(clicked);
  };
}

// [SECTION] Stage windows -----------------------------------------------------------------------

void BuildGiftWindow(eng::Engine& e, eng::GameObject& window, game::StageWindow& w) {
  const eng::Handle<game::StageWindow> h = &w;
  eng::GameObject& gift = Node(e, "systemGift", &window, {0, -0.3f});
  AddShade(e, "veil", gift, {sorting::kGift, -1000}, kGiftShade);
  Picture(e, "panel", &gift, {0, 0}, "panel", {6.4f, 4.6f}, sorting::kGift);
  Picture(e, "ribbon", &gift, {0, 2.2f}, "panel_ribbon", {4.6f, 1.1f}, {sorting::kGift, 1});
  OutlinedLabel(e, "title", &gift, {0, 2.3f}, "FREE GIFT", 0.5f, {sorting::kGift, 2}, palette::kCream);
  Label(e, "offer", &gift, {0, 1.25f}, "Watch a short video to receive:", 0.34f, sorting::kGift, Color::Hex(0x4a3a22),
        false)
      .orderInLayer = 1;
  constexpr const char* kPictures[] = {"gift_coins", "gift_potion_small_2", "gift_potion_small_3", "gift_potion_big_2",
                                       "gift_potion_big_3"};
  std::array<eng::GameObject*, 5> bonus{};
  for (int i = 0; i < 5; ++i) {
    eng::GameObject& b = Node(e, "bonus" + std::to_string(i), &gift, {0, 0.1f});
    Picture(e, "picture", &b, {i == 0 ? -0.7f : 0.0f, 0}, kPictures[i], {1.7f, 1.7f}, {sorting::kGift, 2});
    bonus[static_cast<std::size_t>(i)] = &b;
    if (i > 0) b.SetActive(false);
  }
  // The coin gift's amount; the gift window's controller rewrites it by progress.
  auto& amount = Label(e, "texhMeshcoin", bonus[0], {0.75f, 0}, "1000", 0.7f, sorting::kGift, Color::Hex(0xc07a10));
  amount.orderInLayer = 3;
  auto& draw = gift.AddComponent<game::GiftController>();
  for (std::size_t i = 0; i < bonus.size(); ++i) draw.bonus[i] = bonus[i];
  draw.texhMeshcoin = &amount;
  // Two plates with room around their captions: the icon and its word apart, the longer word smaller.
  constexpr Vec2 kPlate{2.9f, 1.05f};
  eng::GameObject& watch = Button(e, "btn-watch", &gift, {-1.55f, -1.45f}, "btn_plate_green", kPlate,
                                  {sorting::kGift, 2}, Call(h, &game::StageWindow::OnclickWatchVideo));
  Picture(e, "icon", &watch, {-0.8f, 0.02f}, "btn_video", {0.6f, 0.6f}, {sorting::kGift, 3});
  OutlinedLabel(e, "caption", &watch, {-0.3f, 0.02f}, "WATCH", 0.36f, {sorting::kGift, 4}, palette::kCream,
                eng::TextAlign::Left);
  eng::GameObject& no = Button(e, "btn-nothanks", &gift, {1.55f, -1.45f}, "btn_plate_grey", kPlate, {sorting::kGift, 2},
                               Call(h, &game::StageWindow::OnclickNothank));
  OutlinedLabel(e, "caption", &no, {0, 0.02f}, "NO THANKS", 0.3f, {sorting::kGift, 4}, palette::kCream);
  w.systemGift = &gift;
  gift.SetActive(false);
}

template <class Window>
Window& BuildStageWindow(eng::Engine& e, MapHandle map, bool hard) {
  eng::GameObject& root = Node(e, hard ? "WindowsStageHard" : "WindowsStage", nullptr, kWindowSpot);
  auto& w = root.AddComponent<Window>();
  const eng::Handle<game::StageWindow> h = &w;
  AddShade(e, "veil", root, {sorting::kPanels, -1000}, kWindowShade);

  eng::GameObject& table = Node(e, "table_stage", &root, {});
  w.table_stage = &table;
  Picture(e, "panel", &table, {0, 0}, hard ? "panel_dark" : "panel", {9.6f, 6.8f}, sorting::kPanels);
  auto& centre = Picture(e, "tab_center", &table, {0, 0.2f}, "panel_tab_center", {8.6f, 3.6f}, {sorting::kPanels, 1});
  centre.gameObject().transform().setLocalScale({game::StageWindow::kCentreClosedScale, 1});
  w.tab_center = &centre;
  auto& folds = Node(e, "folds", &centre.gameObject(), {}).AddComponent<FoldedSheet>();
  folds.size = {8.6f, 3.6f};
  folds.foldedScale = game::StageWindow::kCentreClosedScale;
  folds.sortingLayer = sorting::kPanels;
  folds.orderInLayer = 1;
  Picture(e, "ribbon", &table, {0, 3.25f}, "panel_ribbon", {5.6f, 1.3f}, {sorting::kPanels, 2});
  OutlinedLabel(e, "title", &table, {0, 3.38f}, hard ? "HARD STAGES" : "SELECT STAGE", 0.52f, {sorting::kPanels, 3},
                palette::kCream);
  Button(e, "btn-back", &table, {4.45f, 3.0f}, "btn_close", {1.05f, 1.05f}, {sorting::kPanels, 5},
         Call(h, &game::StageWindow::onClickReturn));  // the lessons lock it

  eng::GameObject& giftButton = Button(e, "Gift", &table, {0, -2.45f}, "btn_gift", {1.15f, 1.15f},
                                       {sorting::kPanels, 5}, Call(h, &game::StageWindow::OnclickGiftCode));
  OutlinedLabel(e, "caption", &giftButton, {1.75f, 0}, "FREE GIFT", 0.38f, {sorting::kPanels, 6}, palette::kGold);
  giftButton.transform().setLocalScale({0.3f, 0.3f});
  w.GiftCode = &giftButton;

  const Color ink = hard ? palette::kCream : Color::Hex(0x3a2a14);
  for (int r = 1; r <= 6; ++r) {
    eng::GameObject& group = Node(e, "stage-" + std::to_string(r), &table, {});
    const RegionCaption& caption = kRegionCaptions[static_cast<std::size_t>(r - 1)];
    // From right of the middle: the lessons' hand comes down on stages 1 and 2 from above their right.
    Label(e, "region", &group, {-0.15f, 2.2f}, std::to_string(r) + " · " + caption.name, 0.42f, sorting::kPanels, ink,
          true, eng::TextAlign::Left)
        .orderInLayer = 3;
    for (int k = 0; k < 10; ++k) {
      const int n = (r - 1) * 10 + k + 1;
      const Vec2 at = kFirstStage + Vec2{kStageStep * static_cast<float>(k % 5), -kStageStep * static_cast<float>(k / 5)};
      eng::GameObject& button = Button(e, "btn-stage-" + std::to_string(n), &group, at, "stage_unlocked", kStageSize,
                                       {sorting::kPanels, 4}, CallWith(map, &game::MapController::onClickInGame));
      button.AddComponent<game::SelectItem>(n);
      button.GetComponent<eng::Clickable>()->colliderEnabled = false;
      OutlinedLabel(e, "number", &button, {0, 0.04f}, std::to_string(n), 0.46f, {sorting::kPanels, 5}, palette::kCream);
      if (n % 10 == 0)
        Label(e, "boss", &button, {0, -0.72f}, "BOSS", 0.26f, sorting::kPanels, Color::Hex(0xb02a22)).orderInLayer = 5;
      auto& glow = Picture(e, "EffselectMap", &button, {}, "stage_highlight", {1.7f, 1.7f}, {sorting::kPanels, 3});
      eng::Tweens().Scale(glow.gameObject(), 1.12f, 0.6f,
                          {.ease = eng::Ease::Linear, .loops = -1, .loopType = eng::LoopType::Yoyo, .unscaled = true});
      glow.gameObject().SetActive(false);
      auto& grey = Picture(e, "ColorStage", &button, {}, "stage_locked", kStageSize, {sorting::kPanels, 8});
      const std::size_t i = static_cast<std::size_t>(n - 1);
      w.LockStage[i] = &button;
      w.ColorStage[i] = &grey.gameObject();
      w.EffselectMap[i] = &glow.gameObject();
    }
    w.stage[static_cast<std::size_t>(r - 1)] = &group;
    group.SetActive(false);
  }
  BuildGiftWindow(e, root, w);
  root.SetActive(false);
  return w;
}

// [SECTION] Regions -----------------------------------------------------------------------------

eng::GameObject& RegionButton(eng::Engine& e, eng::GameObject& group, int region, bool hard, MapHandle map) {
  const Vec2 at = MapBackdrop::kRegionCenters[static_cast<std::size_t>(region - 1)];
  const std::string name = std::string(hard ? "btn-select-map-hard-" : "btn-select-map-") + std::to_string(region);
  eng::GameObject& b =
      Button(e, name, &group, at, "map_region_" + std::to_string(region), {1.75f, 1.75f}, {sorting::kMap, 2},
             CallWith(map, hard ? &game::MapController::onClickMapHard : &game::MapController::onClickMap));
  b.AddComponent<game::SelectItem>(region);
  if (hard) {
    b.GetComponent<eng::SpriteRenderer>()->setColor(Color::Hex(0xffb0a0));
    OutlinedLabel(e, "hard", &b, {0, 0.98f}, "HARD", 0.3f, {sorting::kMap, 4}, Color::Hex(0xff5a4a));
  }
  return b;
}

void BuildRegions(eng::Engine& e, game::MapController& c, MapHandle map, bool hard) {
  eng::GameObject& group = Node(e, hard ? "MapHard" : "MapEasy", nullptr, {});
  for (int region = 2; region <= 6; ++region)
    Picture(e, "locked", &group, MapBackdrop::kRegionCenters[static_cast<std::size_t>(region - 1)], "map_region_locked",
            {1.6f, 1.6f}, {sorting::kMap, 1});
  RegionButton(e, group, 1, hard, map);
  for (int region = 2; region <= 6; ++region) {
    eng::GameObject& b = RegionButton(e, group, region, hard, map);
    b.SetActive(false);
    (hard ? c.MapLevelHard : c.MapLevel)[static_cast<std::size_t>(region - 2)] = &b;
  }
  (hard ? c.MapHard : c.MapEasy) = &group;
}

void RegionCaptions(eng::Engine& e) {
  for (int r = 1; r <= 6; ++r) {
    const RegionCaption& caption = kRegionCaptions[static_cast<std::size_t>(r - 1)];
    const Vec2 at = MapBackdrop::kRegionCenters[static_cast<std::size_t>(r - 1)] + Vec2{0, -1.12f};
    OutlinedLabel(e, "caption-" + std::to_string(r), nullptr, at, caption.name, 0.34f, {sorting::kMap, 5},
                  caption.color);
    OutlinedLabel(e, "stages-" + std::to_string(r), nullptr, at + Vec2{0, -0.36f},
                  std::to_string(r * 10 - 9) + "-" + std::to_string(r * 10), 0.28f, {sorting::kMap, 5},
                  palette::kCream);
  }
}

// [SECTION] Corners -----------------------------------------------------------------------------

/// A counter: the icon on the left end of a plate `width` long, the number after it, made
/// smaller when it would run past the plate's end.
eng::TextLabel& Counter(eng::Engine& e, const char* name, Vec2 at, float width, const char* icon, float iconSize) {
  constexpr float kPlateStart = -0.3f, kValueAt = 0.45f, kEndMargin = 0.2f;
  eng::GameObject& root = Node(e, name, nullptr, at);
  Picture(e, "plate", &root, {kPlateStart + width / 2, 0}, "hud_counter_plate", {width, 0.62f}, sorting::kUi);
  Picture(e, "icon", &root, {0, 0.02f}, icon, {iconSize, iconSize}, {sorting::kUi, 2});
  auto& label =
      Label(e, "value", &root, {kValueAt, 0}, "0", 0.42f, sorting::kUi, palette::kCream, true, eng::TextAlign::Left);
  label.orderInLayer = 3;
  label.maxWidth = kPlateStart + width - kEndMargin - kValueAt;
  return label;
}

}  // namespace

void BuildMapScene(eng::Engine& e) {
  FixedCamera(e, palette::kMapSea);
  Node(e, "Backdrop", nullptr, {}).AddComponent<MapBackdrop>();

  eng::GameObject& controllerObject = e.CreateObject("MapController");
  auto& c = controllerObject.AddComponent<game::MapController>();
  const MapHandle map = &c;
  c.HandTutorial = e.resources().Load(kHandTutorialPath);

  RegionCaptions(e);
  BuildRegions(e, c, map, false);
  BuildRegions(e, c, map, true);

  // Counters, top right.
  // Room for seven digits of savings and two of potions.
  c.texhMeshTotalCoin = &Counter(e, "TotalCoin", {2.5f, 4.35f}, 3.1f, "hud_coin", 0.62f);
  c.texhMeshHealth = &Counter(e, "Health", {5.75f, 4.35f}, 1.5f, "items_blood a", 0.8f);
  c.texhMeshHealthMax = &Counter(e, "HealthMax", {7.3f, 4.35f}, 1.5f, "items_blood b", 0.8f);
  OutlinedLabel(e, "title", nullptr, {-3.6f, 4.35f}, "WORLD MAP", 0.6f, sorting::kUi, palette::kGold);

  // The map lessons lock the way home and the way to the shop in turn.
  Button(e, "btn-return-menu", nullptr, {-8.1f, 4.2f}, "btn_home", {1.05f, 1.05f}, sorting::kUi,
         Call(map, &game::MapController::onClickMenu));
  eng::GameObject& shop = Button(e, "btn-go-shop", nullptr, {4.3f, -1.6f}, "btn_shop", {1.35f, 1.35f}, sorting::kUi,
                                 Call(map, &game::MapController::onClickShop));
  OutlinedLabel(e, "caption", &shop, {0, -0.9f}, "SHOP", 0.36f, {sorting::kUi, 2}, palette::kGold);

  // The endless entry: a spinning badge over its button.
  eng::GameObject& endless = Node(e, "EndlessTong", nullptr, {6.9f, 1.4f});
  eng::GameObject& badge = Button(e, "Endless", &endless, {0, 0.25f}, "endless_badge", {1.9f, 1.9f}, {sorting::kUi, 1},
                                  CallWith(map, &game::MapController::onClickInGame));
  badge.GetComponent<eng::Clickable>()->SetCircle(0.95f);  // round, so the spin does not move it
  badge.AddComponent<game::SelectItem>(game::GameManager::kEndlessStage);
  c.Endless = &badge;
  OutlinedLabel(e, "caption", &endless, {0, -1.0f}, "ENDLESS", 0.4f, {sorting::kUi, 3}, Color::Hex(0xe8c8ff));
  c.EndlessTong = &endless;
  endless.SetActive(false);

  // The campaign switch, bottom right, with the caption of the campaign it leads to.
  eng::GameObject& sw = Button(e, "switchMap", nullptr, {7.9f, -3.95f}, "btn_switch_map", {1.2f, 1.2f}, sorting::kUi,
                               Call(map, &game::MapController::OnclickSwitchMap));
  // Both captions end the same gap left of the switch, however long they are.
  constexpr float kCaptionEnd = -0.8f;
  eng::GameObject& hardText = Node(e, "Hardtext", &sw, {kCaptionEnd, 0});
  OutlinedLabel(e, "text", &hardText, {}, "HARD MODE", 0.42f, {sorting::kUi, 2}, Color::Hex(0xff6a5a),
                eng::TextAlign::Right);
  eng::GameObject& easyText = Node(e, "Easytext", &sw, {kCaptionEnd, 0});
  OutlinedLabel(e, "text", &easyText, {}, "NORMAL MODE", 0.42f, {sorting::kUi, 2}, Color::Hex(0x9aff8a),
                eng::TextAlign::Right);
  c.Hardtext = &hardText;
  c.Easytext = &easyText;
  c.switchMap = &sw;
  sw.SetActive(false);

  c.WindowsStage = &BuildStageWindow<game::WindowsStage>(e, map, false).gameObject();
  c.WindowsStageHard = &BuildStageWindow<game::WindowStageHard>(e, map, true).gameObject();
  // Esc closes the gift window, then the stage window, then goes home.
  Node(e, "ScreenFocus", nullptr, {}).AddComponent<eng::ScreenFocus>().backTargets = {"btn-nothanks", "btn-back",
                                                                                     "btn-return-menu"};
}

}  // namespace content
