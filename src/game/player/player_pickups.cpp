// Pickups, potions, buffs and the battle tutorial of PlayerController.
#include "engine/core/engine.h"
#include "game/audio/audio_controller.h"
#include "game/player/player_controller.h"

#include <utility>
#include "game/player/scene_ports.h"
#include "game/state/game_manager.h"

namespace game {

using GM = GameManager;

namespace {
constexpr float kSmallPotion = 4000, kBigPotion = 20000;
constexpr float kBuffSeconds = 10;
constexpr float kPotionLock = 0.2f;
constexpr float kDimmedAlpha = 0.3f;
}  // namespace

// [SECTION] Potions ---------------------------------------------------------------------------

void PlayerController::OnclickHelpHealth() {
  // Tested before the stock is touched, so a tap at full health costs no potion.
  if (HealthMaxPlayer >= healthLocal || GM::numberHealth <= 0) return;
  --GM::numberHealth;
  Spawn(EffOfBuffHealth, transform().position() + eng::Vec2{0, 0.4f}, 0, 1.5f);
  // GainHealth caps the result: at 3000 of 10000 the health becomes 7000, while at 8000 it stops
  // at 10000.
  GainHealth(kSmallPotion);
  StartRoutine("HoiMau", HoiMau());
}

void PlayerController::OnclickHelpHealth1() {
  if (HealthMaxPlayer >= healthLocal || GM::numberBigHealth <= 0) return;
  --GM::numberBigHealth;
  Spawn(EffOfBuffHealth, transform().position() + eng::Vec2{0, 0.4f}, 0, 1.5f);
  GainHealth(kBigPotion);
  StartRoutine("HoiMau", HoiMau());
}

eng::Routine PlayerController::HoiMau() {
  // Both potion buttons are locked whichever one was used, so a quick second tap cannot spend
  // another potion within the lock time. The loop goes over addresses to work on the member
  // handles themselves.
  for (auto* box : {&BoxHealth, &BoxBigHealth})
    if (*box) {
      ports::SetColliderEnabled(**box, false);
      ports::SetSpriteAlpha(**box, kDimmedAlpha);
    }
  co_await eng::Wait(kPotionLock);
  for (auto* box : {&BoxHealth, &BoxBigHealth})
    if (*box) {
      ports::SetSpriteAlpha(**box, 1);
      ports::SetColliderEnabled(**box, true);
    }
}

// [SECTION] Pickups and buffs -----------------------------------------------------------------

void PlayerController::OnTriggerEnter2D(eng::GameObject& other) {
  if (other.CompareTag("Coin")) {
    Cue(&AudioController::SoundPlayerEatItem);
    ports::MagnetCoin(other, increaseCoin);
  } else if (other.CompareTag("Attack")) {
    // While the buff runs, another pickup is still destroyed below but neither extends nor
    // restarts it. A second routine would overlap the first, whose end would put the factor back
    // to 1 too early.
    if (!istangdame) {
      Spawn(tangAttack, transform().position() + eng::Vec2{0, 1.8f}, 0, 1.0f);
      StartRoutine("tangdamage", tangdamage());
    }
    eng::Destroy(other);
  } else if (other.CompareTag("Defense")) {
    if (!istangthu) {
      Spawn(tangDefense, transform().position() + eng::Vec2{0, 1.8f}, 0, 1.0f);
      StartRoutine("tangthu", tangthu());
    }
    eng::Destroy(other);
  }
}

eng::Routine PlayerController::tangdamage() {
  istangdame = true;
  // The factor lives in GameManager, not in this component, so it has to be put back to 1 when the
  // wait ends.
  GM::hesotangdame = 2;
  Show(bieutuongAttack, true);
  co_await eng::Wait(kBuffSeconds);
  Show(bieutuongAttack, false);
  GM::hesotangdame = 1;
  istangdame = false;
}

eng::Routine PlayerController::tangthu() {
  // Six tenths of each blow gets through: Hit_Enemy turns 250 into 150 until the factor returns to
  // 10.
  hesotangthu = 6;
  istangthu = true;
  Show(bieutuongThu, true);
  co_await eng::Wait(kBuffSeconds);
  Show(bieutuongThu, false);
  istangthu = false;
  hesotangthu = 10;
}

// [SECTION] Battle tutorial -------------------------------------------------------------------
// Each step runs after its button's own action, accepted or not.

bool PlayerController::TutorialOn() const { return GM::Tutorial == 0; }

void PlayerController::ShowHand(int index, bool shown) { Show(HandTutorial[index], shown); }

void PlayerController::SetNamedCollider(std::string_view name, bool enabled) {
  // A lesson step never cuts a running cooldown: the button stays locked until its countdown
  // ends (its routine unlocks it then). Enabled early, it fired again and ran a second countdown.
  static constexpr std::pair<std::string_view, std::string_view> kCooldowns[] = {
      {"Skill1", "countdown1"}, {"Skill2", "countdown2"}, {"Slide", "countdown3"}};
  // Only enabling is held back by a running countdown; disabling goes through at any time.
  if (enabled)
    for (const auto& [button, countdown] : kCooldowns)
      if (name == button && IsInvoking(countdown)) return;
  if (eng::GameObject* button = engine().Find(name)) ports::SetColliderEnabled(*button, enabled);
}

void PlayerController::abc() {
  ++GM::number_tutorial;
  // Walking the same way twice within the half second may book this more than once. Cancelling
  // what is still pending keeps the lesson from skipping a step.
  CancelInvoke("abc");
}

void PlayerController::TutorialGoLeft() {
  if (!TutorialOn() || GM::number_tutorial != 0) return;
  ShowHand(0, false);
  ShowHand(1, true);
  // The step number changes only when abc runs, so a right press within this half second is not
  // yet taken as the next step.
  Invoke("abc", 0.5f, &PlayerController::abc);
}

void PlayerController::TutorialGoRight() {
  if (!TutorialOn() || GM::number_tutorial != 1) return;
  ShowHand(1, false);
  ShowHand(2, true);
  Invoke("abc", 0.5f, &PlayerController::abc);
  SetNamedCollider("Attack", true);
}

void PlayerController::TutorialAttack() {
  if (!TutorialOn() || GM::number_tutorial != 2) return;
  // Moves on at once, without abc, so further attack taps no longer match step 2. The colliders
  // then leave the skill 1 button as the one to press.
  GM::number_tutorial = 3;
  ShowHand(2, false);
  ShowHand(3, true);
  SetNamedCollider("Skill1", true);
  SetNamedCollider("Attack", false);
}

void PlayerController::TutorialSkill1() {
  // Hides the hand but leaves the step at 3; TutorialSkill1Hit needs to find it there to move the
  // lesson on.
  if (TutorialOn() && GM::number_tutorial == 3) ShowHand(3, false);
}

void PlayerController::TutorialSkill1Hit() {
  if (!TutorialOn() || GM::number_tutorial != 3) return;
  ShowHand(4, true);
  GM::number_tutorial = 4;
  SetNamedCollider("Skill2", true);
  SetNamedCollider("Skill1", false);
}

void PlayerController::TutorialSkill2() {
  // As with skill 1, the step stays at 4 until TutorialSkill2Rain advances it.
  if (TutorialOn() && GM::number_tutorial == 4) ShowHand(4, false);
}

void PlayerController::TutorialSkill2Rain() {
  if (!TutorialOn() || GM::number_tutorial != 4) return;
  GM::number_tutorial = 5;
  ShowHand(5, true);
  SetNamedCollider("Skill2", false);
  SetNamedCollider("Slide", true);
}

void PlayerController::TutorialSlide() {
  if (!TutorialOn() || GM::number_tutorial != 5) return;
  // No tutorial method here answers to step 6, so the lesson is over and later slides do not call
  // SinhStage1 again.
  GM::number_tutorial = 6;
  ShowHand(5, false);
  if (target) ports::SinhStage1(*target);
  // A skill still cooling down is passed over by SetNamedCollider and opens when its own cooldown
  // routine finishes.
  SetNamedCollider("Skill2", true);
  SetNamedCollider("Skill1", true);
  SetNamedCollider("Attack", true);
}

}  // namespace game
