/*
 * Animates a stage window and unlocks its buttons. Start enables the stages already reached, while
 * each enabling plays the opening sequence, whose callback reveals the button group for GM::map;
 * the map must therefore be set before that sequence ends. Closing plays a second sequence, and
 * its callback deactivates the window and puts the panel back for the next opening. Derived
 * classes supply the progress and the gift button's rule.
 */
#include "game/menus/stage_window.h"

#include <algorithm>
#include <string_view>

#include "engine/tween/tween_manager.h"
#include "engine/ui/clickable.h"
#include "game/audio/audio_controller.h"
#include "game/menus/menu_services.h"
#include "game/state/game_manager.h"

namespace game {
namespace {

using GM = GameManager;
using eng::Ease;
using eng::Tweens;

void ClickCue() {
  if (AudioController* audio = AudioController::Instance()) audio->SoundButtonAllGame();
}

void SetActive(const eng::Handle<eng::GameObject>& h, bool active) {
  if (eng::GameObject* o = h.get()) o->SetActive(active);
}

// Both windows carry a "btn-back" and a "btn-stage-1": each looks in its own tree first.
eng::GameObject* FindDescendant(const eng::GameObject& root, std::string_view name) {
  // Depth first: a child's whole subtree is searched before its next sibling, and the root's own
  // name is not tested.
  for (eng::GameObject* child : root.children()) {
    if (child->name() == name) return child;
    if (eng::GameObject* found = FindDescendant(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

void StageWindow::SetChildCollider(const char* name, bool on) {
  eng::GameObject* o = FindDescendant(gameObject(), name);
  // Falls back to a scene-wide search when the window's own tree has no such name.
  if (!o) o = engine().Find(name);
  if (!o) return;
  if (auto* click = o->GetComponent<eng::Clickable>()) click->colliderEnabled = on;
}

void StageWindow::Start() {
  LockForTutorial();
  // The clamp keeps the indexes below inside the arrays: progress 0 still opens stage 1, and 61
  // stops at 60. Progress 12 enables entries 0 to 11 and highlights entry 11.
  const int unlocked = std::clamp(UnlockedStages(), 1, kStages);
  for (int i = 0; i < unlocked; ++i) {
    if (eng::GameObject* button = LockStage[static_cast<std::size_t>(i)].get())
      if (auto* click = button->GetComponent<eng::Clickable>()) click->colliderEnabled = true;
    SetActive(ColorStage[static_cast<std::size_t>(i)], false);
  }
  SetActive(EffselectMap[static_cast<std::size_t>(unlocked - 1)], true);
  ShowGiftButton();
}

void StageWindow::GrowGiftButton() {
  if (eng::GameObject* gift = GiftCode.get()) Tweens().Scale(*gift, 1.0f, kGiftGrowSeconds, {.ease = Ease::OutBack});
}

void StageWindow::OnEnable() {
  eng::Sequence s = Tweens().CreateSequence({.link = this});
  // With `from` set the tween ends where the table already stands, so the table must be at its
  // resting place before the window is enabled.
  if (eng::GameObject* table = table_stage.get())
    s.Insert(0, Tweens().MoveY(*table, kPanelFromY, kSlideSeconds, {.ease = Ease::OutBack, .from = true}));
  // The strip's tween ends at 1.0 + 0.25 = 1.25 s. Without a strip, the interval keeps the
  // callback from firing as soon as the panel arrives.
  if (eng::SpriteRenderer* centre = tab_center.get())
    s.Insert(kCentreAt, Tweens().ScaleX(centre->gameObject(), 1.0f, kCentreSeconds, {.ease = Ease::Linear}));
  else
    s.AppendInterval(kCentreAt + kCentreSeconds);
  s.OnComplete([this, s] { openCallback(s); });
}

void StageWindow::openCallback(eng::Sequence sequence) {
  ClickCue();
  // Regions 1 to 6 map to entries 0 to 5; another value reveals nothing.
  if (GM::map >= 1 && GM::map <= kRegions) SetActive(stage[static_cast<std::size_t>(GM::map - 1)], true);
  sequence.Kill();
  if (GM::Tutorial == 0) SetChildCollider("btn-back", false);
  if (GM::Tutorial == 2) {
    // In the second lesson the player must play stage 2.
    SetChildCollider("btn-back", false);
    // This comes after Start's unlocking loop, which would otherwise switch stage buttons back on.
    SetChildCollider("btn-stage-1", false);
  }
}

void StageWindow::onClickReturn() {
  ClickCue();
  // Hides all groups, so it needs no record of which one was open.
  for (const auto& group : stage) SetActive(group, false);
  eng::Sequence s = Tweens().CreateSequence({.link = this});
  if (eng::SpriteRenderer* centre = tab_center.get())
    s.Insert(0, Tweens().ScaleX(centre->gameObject(), kCentreClosedScale, kCentreSeconds, {.ease = Ease::Linear}));
  if (eng::GameObject* table = table_stage.get())
    s.Insert(kCentreAt, Tweens().MoveY(*table, kPanelToY, kSlideSeconds, {.ease = Ease::InBack}));
  else
    s.AppendInterval(kCentreAt + kSlideSeconds);
  s.OnComplete([this, s] { closeCallback(s); });
}

void StageWindow::closeCallback(eng::Sequence sequence) {
  ClickCue();
  // The window is hidden before the table jumps back, so the jump isn't seen. Without the reset
  // the next opening would end at the height the panel left to.
  gameObject().SetActive(false);
  if (eng::GameObject* table = table_stage.get()) table->transform().setLocalPosition({0, 0});
  sequence.Kill();
}

void StageWindow::OnclickGiftCode() { SetActive(systemGift, true); }

void StageWindow::OnclickWatchVideo() {
  // The gift is paid later, when the video reports its reward.
  MenuServices::Get(engine()).ShowAds();
  SetActive(systemGift, false);
  SetActive(GiftCode, false);
}

// Declining removes the gift button as well as the gift window.
void StageWindow::OnclickNothank() {
  SetActive(systemGift, false);
  SetActive(GiftCode, false);
}

}  // namespace game
