/*
 * Drives the stage map from the static values in GameManager. Start opens what the progress
 * allows, shows the chosen campaign and sets up the current lesson; Update then mirrors the coin
 * and health counters. Click handlers write the chosen map, stage and difficulty back to
 * GameManager, where the stage windows read the map. The tutorial hand is tracked through one
 * handle, so the old copy must be destroyed before another is shown.
 */
#include "game/menus/map_controller.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/clickable.h"
#include "game/audio/audio_controller.h"
#include "game/menus/hand_controller.h"
#include "game/menus/menu_services.h"
#include "game/menus/scene_names.h"
#include "game/menus/select_item.h"
#include "game/state/game_manager.h"

namespace game {
namespace {

using GM = GameManager;

void ClickCue() {
  if (AudioController* audio = AudioController::Instance()) audio->SoundButtonAllGame();
}

void SetActive(const eng::Handle<eng::GameObject>& h, bool active) {
  if (eng::GameObject* o = h.get()) o->SetActive(active);
}

// `shown` changes only after the label was really written, so a missing label is tried again next
// frame. The cached values begin at -1, which makes a count of 0 appear on the first frame.
void ShowCount(const eng::Handle<eng::TextLabel>& label, int value, int& shown) {
  if (value == shown) return;
  if (eng::TextLabel* l = label.get()) {
    l->text = std::to_string(value);
    shown = value;
  }
}

constexpr const char* kRegionOneButton = "btn-select-map-1";
constexpr const char* kShopButton = "btn-go-shop";
constexpr const char* kMenuButton = "btn-return-menu";

}  // namespace

void MapController::SetCollider(eng::Engine& engine, const char* name, bool on) {
  if (eng::GameObject* o = engine.Find(name))
    if (auto* click = o->GetComponent<eng::Clickable>()) click->colliderEnabled = on;
}

void MapController::Start() {
  engine().time().setTimeScale(1);  // a battle may have left it paused or sped up

  const int progress = GM::key_stage;
  if (progress > kSwitchThreshold) SetActive(switchMap, true);
  if (progress > kEndlessThreshold) {
    SetActive(EndlessTong, true);
    if (eng::GameObject* badge = Endless.get())
      eng::Tweens().Rotate(*badge, -360, kEndlessTurnSeconds, {.ease = eng::Ease::Linear, .loops = -1});
  }
  // The comparison is strict: progress 10 keeps region 2 hidden and 11 shows it. Progress 25
  // passes 10 and 20, so entries 0 and 1 (regions 2 and 3) appear.
  for (std::size_t k = 0; k < MapLevel.size(); ++k)
    if (progress > kRegionThresholds[k]) SetActive(MapLevel[k], true);

  ShowCampaign(GM::isHard);

  switch (GM::Tutorial) {
    case 0:
      PointAtRegionOne();
      GM::indexVukhi = 4;  // the first battle is fought with the lent sword
      break;
    case 1:
      GM::indexVukhi = 0;
      PointAtShop();
      GM::levelUpgrade[4] = -1;  // the lent sword goes back
      break;
    case 2:
      PointAtRegionOne();
      break;
    case 3:
      // With 8999 coins or fewer no hand appears and the three button colliders stay as they were.
      if (GM::TotalCoin >= kShopLessonCoins) PointAtShop();
      break;
    default:
      break;
  }

  MenuServices::Get(engine()).RequestRewardBasedVideo();
}

void MapController::Update() {
  ShowCount(texhMeshTotalCoin, GM::TotalCoin, shownCoins_);
  ShowCount(texhMeshHealth, GM::numberHealth, shownHealth_);
  ShowCount(texhMeshHealthMax, GM::numberBigHealth, shownHealthMax_);
}

// Of the three named buttons only the region stays clickable, so the player can't leave the lesson
// through the shop or the menu.
void MapController::PointAtRegionOne() {
  SetCollider(engine(), kRegionOneButton, true);
  SetCollider(engine(), kShopButton, false);
  SetCollider(engine(), kMenuButton, false);
  ShowHand(kHandRegion1);
}

void MapController::PointAtShop() {
  SetCollider(engine(), kShopButton, true);
  SetCollider(engine(), kRegionOneButton, false);
  SetCollider(engine(), kMenuButton, false);
  ShowHand(kHandShop);
}

// abc holds only the newest copy, so a hand still on screen must go through DestroyHand first or
// its handle is lost.
void MapController::ShowHand(const HandSpot& spot) {
  if (!HandTutorial) return;
  eng::GameObject& hand = engine().Instantiate(*HandTutorial, spot.position, kHandRotation);
  abc = &hand;
  if (auto* controller = hand.GetComponent<HandController>()) controller->Move(spot.bobTo);
}

void MapController::DestroyHand() {
  if (eng::GameObject* hand = abc.get()) engine().Destroy(*hand);
  abc = {};
}

// Each map is paired with the caption of the opposite name: hard shows MapHard with Easytext,
// normal shows MapEasy with Hardtext.
void MapController::ShowCampaign(bool hard) {
  SetActive(MapHard, hard);
  if (hard) check();
  SetActive(MapEasy, !hard);
  SetActive(Easytext, hard);
  SetActive(Hardtext, !hard);
}

void MapController::check() {
  for (std::size_t k = 0; k < MapLevelHard.size(); ++k)
    if (GM::key_stageHard > kRegionThresholds[k]) SetActive(MapLevelHard[k], true);
}

void MapController::onClickMap(eng::GameObject& clicked) {
  SetActive(WindowsStage, true);
  // An item without a SelectItem gives 0, for which the stage window reveals no button group.
  GM::map = SelectItem::IndexOf(clicked);
  if (GM::Tutorial == 0) {
    DestroyHand();
    // The window's opening sequence lasts 1.25 s, so a hand at 1.3 s arrives just after the stage
    // buttons.
    Invoke("HandHand", kHandDelay, &MapController::HandHand);
  } else if (GM::Tutorial == 2) {
    DestroyHand();
    Invoke("HandHand1", kHandDelay, &MapController::HandHand1);
  }
}

void MapController::onClickMapHard(eng::GameObject& clicked) {
  SetActive(WindowsStageHard, true);
  GM::map = SelectItem::IndexOf(clicked);
}

void MapController::HandHand() { ShowHand(kHandStage1); }
void MapController::HandHand1() { ShowHand(kHandStage2); }

void MapController::onClickInGame(eng::GameObject& clicked) {
  ClickCue();
  // The current stage is the fallback, so an item without a SelectItem leaves the earlier choice
  // in place.
  GM::stage = SelectItem::IndexOf(clicked, GM::stage);  // isHard stays as the switch left it
  engine().scenes().LoadScene(scenes::kLoading);
  // Starting a stage ends lesson 2; the next visit to the map takes the coin check of lesson 3.
  if (GM::Tutorial == 2) GM::Tutorial = 3;
}

void MapController::OnclickSwitchMap() {
  GM::isHard = !GM::isHard;
  ShowCampaign(GM::isHard);
}

void MapController::onClickShop() {
  ClickCue();
  // The 0.2 s wait matches the delay kSceneGraph lists for this road; change both together.
  Invoke("LoadShop", kSceneDelay, &MapController::LoadShop);
}

void MapController::onClickMenu() {
  ClickCue();
  Invoke("LoadMenu", kSceneDelay, &MapController::LoadMenu);
}

void MapController::LoadShop() { engine().scenes().LoadScene(scenes::kShop); }
void MapController::LoadMenu() { engine().scenes().LoadScene(scenes::kMenu); }

}  // namespace game
