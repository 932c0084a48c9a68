/*
 * Turns button presses into flags and, once a frame, flags into movement and clips. A press sets
 * go, attack, skill1, skill2 or isSlide; Update reads them in a fixed order, and AnimationComplete
 * clears the action flags when a clip ends. isComplete is the gate between the two: an attack or a
 * slide takes it down and the end of the clip puts it back. Cooldowns run beside this as routines
 * that lock a button, with an Invoke chain counting the label down. Health is held both as a
 * number and as the bar's clip position, changed together.
 */
#include "game/player/player_controller.h"

#include <cstdio>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/engine.h"
#include "game/audio/audio_controller.h"
#include "game/battle/effect_pool.h"
#include "game/enemies/projectile.h"
#include "game/player/player_zed_controller.h"
#include "game/player/scene_ports.h"
#include "game/player/special.h"
#include "game/state/game_manager.h"

namespace game {

using GM = GameManager;
using player_tables::LabelStart;

// [SECTION] Start-up --------------------------------------------------------------------------

void PlayerController::Start() {
  // Set before anything else because Weapon() picks its row by idWp, and the body, the health and
  // WarmEffects all depend on that row.
  idWp = GM::indexVukhi;
  const player_tables::WeaponRow& weapon = player_tables::Weapon(idWp);
  if (EffStart) eng::Destroy(*EffStart, 2.0f);

  if (GM::Tinker > 0) {
    Show(Tinker, true);
    // This first call finds both health values still at 0, so it heals nothing and only books the
    // next tick. The amount per tick is computed further down, before that tick comes.
    TinkerBuff();
    // Must be set before HealthBonus is asked below; without the fairy it stays 0.
    phantramtinker = player_tables::kFairyHealthPercent;
  }

  char path[16];
  std::snprintf(path, sizeof path, "Player/%d", idWp);
  if (const eng::Template* body = engine().resources().Load(path)) {
    eng::GameObject& copy = engine().Instantiate(*body, {}, 0, &gameObject());
    // The same two Special fields serve different weapons, so the weapon row decides which handle
    // they fill. A body without a Special leaves all three handles as they were.
    if (const auto* special = copy.GetComponent<Special>()) {
      if (weapon.trailsCloud()) EffDragCloud = special->EffSpecial;
      if (weapon.hasClone()) AttackZed = special->pointAtk;
      if (weapon.firesBolts()) attackOfCross = special->pointAtk;
    }
  }

  // Has to follow the instantiation: the skeleton is searched for among this object's children,
  // and the weapon body has just been added there.
  ListenTo(gameObject().GetComponentInChildren<eng::SkeletonAnimation>());

  distanceFollowStick = weapon.reach;
  healthOfWeapon = static_cast<float>(weapon.health);

  const auto base = static_cast<float>(player_tables::BaseHealth(idWp, GM::levelPlayer));
  const float bonus = player_tables::HealthBonus(base, phantramtinker);
  healthLocal = HealthMaxPlayer = base + bonus;
  HealthTinkerIncrease = bonus;
  HealthPlayerNotTinker = base;
  // One fairy tick heals 1.5 percent of the maximum: a maximum of 4000 gives 60 health each
  // second.
  HealthTinkerBellperSecond = (base + bonus) * 1.5f / 100.0f;

  // A negative stored level counts as level 0 in the damage formulas. Weapon 0's level is read as
  // well because DamageFor takes it whichever weapon is equipped.
  const int weaponLevel = GM::levelUpgrade[idWp] < 0 ? 0 : GM::levelUpgrade[idWp];
  const int weapon0Level = GM::levelUpgrade[0] < 0 ? 0 : GM::levelUpgrade[0];
  totaldamageWeapon = player_tables::DamageBeforeBonus(idWp, weaponLevel, GM::levelPlayer);
  damagePlayer = player_tables::DamageFor(idWp, weaponLevel, GM::levelPlayer, weapon0Level);

  // TutorialGoRight shows this hand while the lesson is at step 1, so a scene that starts at step
  // 2 has to show it itself.
  if (GM::Tutorial == 0 && GM::number_tutorial == 2) ShowHand(2, true);
  increaseCoin = player_tables::CoinValueForStage(GM::stage);
  WarmEffects();
}

namespace {

using PC = PlayerController;
using player_tables::Shot;
using TemplateField = const eng::Template* PlayerController::*;

// The pickups' effects, whatever the weapon, and the most copies of each out at once (a copy
// past these is built when needed).
struct WarmedEffect {
  // A pointer to member, so the tables can be constant while this->* reads the template wired into
  // the particular fighter.
  TemplateField tmpl;
  int copies;
};
constexpr WarmedEffect kPickupEffects[] = {
    {&PC::EffOfBuffHealth, 2}, {&PC::EffOfLevelUp, 1}, {&PC::tangAttack, 1}, {&PC::tangDefense, 1}};

// The template each shot of the weapon rows names, in the order of Shot.
constexpr std::array<TemplateField, static_cast<std::size_t>(Shot::Count)> kShotTemplates{
    nullptr,           &PC::Effskill2Claw,  &PC::Effskill2Katana, &PC::Effskill1Cloud, &PC::Effskill2Cloud,
    &PC::Bullet1Cross, &PC::Bullet2Cross,   &PC::Effskill1Cross,  &PC::Effskill2Cross, &PC::Effskill22Cross,
    &PC::Effskill2Pike, &PC::Effatk5Zed,    &PC::Effskill1Zed};
// The cross fire arrows' blasts where they land.
constexpr int kCrossBlastCopies = 4;

}  // namespace

void PlayerController::WarmEffects() {
  EffectPool& pool = EffectPool::Get(engine());
  for (const WarmedEffect& w : kPickupEffects)
    if (const eng::Template* tmpl = this->*w.tmpl) pool.Warm(*tmpl, w.copies);
  for (const player_tables::ShotUse& use : Weapon().shots) {
    // None has a null entry in kShotTemplates, and applying ->* to a null member pointer is
    // undefined. The table is indexed by the enum's value, so a new Shot needs its entry at the
    // same position.
    if (use.shot == Shot::None) continue;
    if (const eng::Template* tmpl = this->*kShotTemplates[static_cast<std::size_t>(use.shot)]) pool.Warm(*tmpl, use.copies);
  }
  // The fire arrows' blast is named on the arrow: read from a copy just warmed.
  if (eng::GameObject* arrow = Weapon().firesBolts() && Effskill2Cross ? pool.AnyCopy(*Effskill2Cross) : nullptr)
    if (const auto* shot = arrow->GetComponent<Projectile>(); shot && shot->EffButllet4Cross)
      pool.Warm(*shot->EffButllet4Cross, kCrossBlastCopies);
}

// [SECTION] Frame -----------------------------------------------------------------------------

void PlayerController::Update() {
  // Runs before the death test, so targets are still tracked after the fighter has died.
  TrackTargets();
  if (PlayerisDeath) return;
  if (go == 1) WalkRight();
  // Idle waits for every action flag to drop and for isComplete; called earlier, it would replace
  // the running clip and stop a slide.
  if (go == -1 && !attack && !skill1 && !skill2 && !isSlide && !isBanra && isComplete) Idle();
  if (go == 0) WalkLeft();
  StepCombo();
  StepSlideAndSkills();
  // ghostShown_ remembers what the skeleton was last told, so setGhosting is called only when
  // isGhost changes.
  if (skeletonAnimationHead && ghostShown_ != isGhost) {
    skeletonAnimationHead->setGhosting(isGhost);
    ghostShown_ = isGhost;
  }
}

void PlayerController::WalkRight() {
  if (transform().position().x < kMaxX && !skill1 && !skill2 && !isSlide && !isBanra) {
    transform().setLocalScale({1, 1});
    // The turn above happens even during an attack, but speed and the walk clip do not: the
    // fighter can face about in mid-combo without walking out of it.
    if (!attack) {
      ports::SetVelocity(gameObject(), {speed, 0});
      isright = true;
      SetAnim("walk", true);
    }
  }
}

void PlayerController::WalkLeft() {
  if (transform().position().x > kMinX && !skill1 && !skill2 && !isSlide && !isBanra) {
    transform().setLocalScale({-1, 1});
    if (!attack) {
      ports::SetVelocity(gameObject(), {-speed, 0});
      isright = false;
      SetAnim("walk", true);
    }
  }
}

void PlayerController::StepCombo() {
  if (!attack || skill1 || skill2 || isSlide || isBanra) return;
  // isAtk4 makes OnclickAttack ignore further taps until AnimationComplete clears it, so the
  // fourth step of such a weapon plays to its end.
  if (StepComboClip() == 4 && Weapon().holdsFourthStep()) isAtk4 = true;
}

void PlayerController::StepSlideAndSkills() {
  // Taking isComplete down at once makes the clip and the velocity start a single time per slide,
  // though isSlide stays true for many frames. A slide asked for during a knock-back waits here
  // until isBanra drops.
  if (isSlide && !skill1 && !skill2 && !isBanra && isComplete) {
    SetAnim("slide", false);
    isComplete = false;
    ports::SetVelocity(gameObject(), {kSlideSpeed * Facing(), 0});
  }
  if (!isSlide && !isBanra && StepSkillClip()) ports::SetVelocity(gameObject(), {});
}

bool PlayerController::OneShotPlaying() const {
  if (!skeletonAnimationHead) return false;
  // An empty name means no clip is set and counts as nothing playing. OnclickSlide uses this to
  // tell an attack already on screen from a tap still waiting for its clip.
  const std::string_view name = skeletonAnimationHead->animationName();
  return !name.empty() && name != "idle" && name != "walk";
}

void PlayerController::Idle() {
  SetAnim("idle", true);
  ports::SetVelocity(gameObject(), {});
  chuyen = false;
  if (Weapon().trailsCloud()) Show(EffDragCloud, false);
}

void PlayerController::AnimationComplete(const eng::TrackEntry& entry) {
  const std::string_view name = entry.name();
  // Looping clips also report completions; letting them through would wipe an action requested
  // while the fighter was idling or walking.
  if (name == "idle" || name == "walk") return;
  if (name == "die" && GM::numberRate > 2) ports::ShowAdFull();
  // All action flags fall together, whichever clip ended, so the next frame starts from a clean
  // slate. A new action flag belongs in this list too, or it would outlive its clip.
  isSlide = attack = skill1 = skill2 = isGhost = isAtk4 = chuyen = checkSound = false;
  isComplete = true;
  a = 0;
  atkSkAxe = 0;
  Idle();
}

// [SECTION] Buttons ---------------------------------------------------------------------------

void PlayerController::OnclickAttack() {
  // A skill running or waiting (held back by a knock-back) ignores the tap: its completion would
  // clear the tap anyway, and a waiting skill needs isComplete to start; taking that away left the
  // fighter frozen for good.
  if (!isSlide && !isAtk4 && !skill1 && !skill2) {
    attack = true;
    ports::SetVelocity(gameObject(), {});
    // Keeps Update from going back to idle before the attack clip has run; AnimationComplete
    // raises it again.
    isComplete = false;
    if (Weapon().trailsCloud()) Show(EffDragCloud, false);
    if (auto* clone = HearingClone()) clone->OnclickAttack();
  }
  TutorialAttack();
}

void PlayerController::OnclickSkill1() {
  if (!skill2 && !isSlide && !attack && !isGhost) {
    // Only a request: StepSkillClip starts the clip from Update. The test above does not look at
    // skill1 itself; a second press is held off by the collider that the cooldown routine
    // disables.
    skill1 = true;
    StartRoutine("countDownSkill1", countDownSkill1());
    if (auto* clone = HearingClone()) clone->OnclickSkill1();
  }
  TutorialSkill1();
}

void PlayerController::OnclickSkill2() {
  if (!skill1 && !isSlide && !attack && !isGhost) {
    skill2 = true;
    StartRoutine("countDownSkill2", countDownSkill2());
    if (auto* clone = HearingClone()) clone->OnclickSkill2();
  }
  TutorialSkill2();
}

void PlayerController::OnclickSlide() {
  if (!isSlide && !skill1 && !skill2) {
    // An attack tap whose clip has not started (tapped this same frame, or held back by a
    // knock-back) would wait for a completion that never comes, the slide blocking the combo and
    // the tap blocking the slide: the slide takes the tap's place.
    if (attack && !isComplete && !OneShotPlaying()) {
      attack = false;
      isComplete = true;
    }
    isSlide = true;
    isGhost = true;
    StartRoutine("countDownSlide", countDownSlide());
  }
  TutorialSlide();
}

void PlayerController::Playergoleft() {
  go = 0;
  if (auto* clone = HearingClone()) clone->Playergoleft();
  if (Weapon().trailsCloud()) Show(EffDragCloud, true);
  TutorialGoLeft();
}

void PlayerController::Playergoright() {
  go = 1;
  if (auto* clone = HearingClone()) clone->Playergoright();
  if (Weapon().trailsCloud()) Show(EffDragCloud, true);
  TutorialGoRight();
}

void PlayerController::PlayerIdle() {
  go = -1;
  // Asks the equipped weapon, not the one this fighter started with.
  if (player_tables::Weapon(GM::indexVukhi).hasClone())
    if (auto* clone = Clone()) clone->PlayerIdle();
}

void PlayerController::MoveChar(eng::Vec2 _move) {
  const bool busy = skill1 || skill2 || isSlide;
  // A direction given during a skill or slide is dropped, not stored, so go keeps its earlier
  // value.
  if (busy) return;
  if (_move.x < 0) {
    isright = false;
    Playergoleft();
  } else {
    isright = true;
    Playergoright();
  }
}

// [SECTION] Cooldowns -------------------------------------------------------------------------

eng::Routine PlayerController::countDownSkill1() {
  ShowLabel(0, true);
  // The label and the lock keep separate time: countdown1 re-invokes itself every second to change
  // the digits, while this routine's wait decides when the button opens.
  countdown1();
  LockButton(Boxskill1, true);
  co_await eng::Wait(kSkill1Cooldown);
  ShowLabel(0, false);
  LockButton(Boxskill1, false);
}

eng::Routine PlayerController::countDownSkill2() {
  ShowLabel(1, true);
  countdown2();
  LockButton(Boxskill2, true);
  co_await eng::Wait(kSkill2Cooldown);
  ShowLabel(1, false);
  LockButton(Boxskill2, false);
}

eng::Routine PlayerController::countDownSlide() {
  ShowLabel(2, true);
  countdown3();
  LockButton(BoxSlide, true);
  co_await eng::Wait(kSlideGhost);
  isGhost = false;
  // Waits for the rest only, so that both waits together make exactly kSlideCooldown.
  co_await eng::Wait(kSlideCooldown - kSlideGhost);
  ShowLabel(2, false);
  LockButton(BoxSlide, false);
}

void PlayerController::Countdown(int& counter, int resetValue, int label, std::string_view name,
                                 void (PlayerController::*self)()) {
  // Decrements before showing, so a start value of 5 shows 4, 3, 2, 1, 0 at seconds 0 to 4. The
  // call at second 5 reaches -1, restores 5 for the next use and ends the chain.
  --counter;
  if (counter < 0) {
    counter = resetValue;
    CancelInvoke(name);
    return;
  }
  Invoke(name, 1.0f, self);
  SetLabel(label, counter);
}

void PlayerController::countdown1() {
  Countdown(countskill1countdown, LabelStart(kSkill1Cooldown), 0, "countdown1", &PlayerController::countdown1);
}
void PlayerController::countdown2() {
  Countdown(countskill2countdown, LabelStart(kSkill2Cooldown), 1, "countdown2", &PlayerController::countdown2);
}
void PlayerController::countdown3() {
  Countdown(countslidecountdown, LabelStart(kSlideCooldown), 2, "countdown3", &PlayerController::countdown3);
}

void PlayerController::LockButton(const eng::Handle<eng::GameObject>& button, bool locked) {
  if (!button) return;
  ports::SetColliderEnabled(*button, !locked);
  ports::SetSpriteAlpha(*button, locked ? kLockedAlpha : 1.0f);
}

void PlayerController::ShowLabel(int index, bool shown) { Show(texhMeshNumberCountdown[index], shown); }

void PlayerController::SetLabel(int index, int value) {
  if (!texhMeshNumberCountdown[index]) return;
  std::snprintf(labelText_, sizeof labelText_, "%d", value);
  ports::SetText(*texhMeshNumberCountdown[index], labelText_);
}

void PlayerController::Show(const eng::Handle<eng::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// [SECTION] Damage and healing ----------------------------------------------------------------

void PlayerController::Hit_Enemy(int damage) {
  if (!skill1 && !skill2 && !isSlide && !PlayerisDeath) {
    Cue(&AudioController::SoundPlayerGetHit);
    // Integer arithmetic in tenths, fraction dropped: a blow of 57 costs 57 at factor 10, and 342
    // / 10 = 34 at factor 6.
    LoseHealth(static_cast<float>(damage * hesotangthu / 10));
  }
  if (HealthMaxPlayer <= 0 && !PlayerisDeath) {
    PlayerisDeath = true;
    // Stops the healing chain, which would otherwise go on raising a dead fighter's health.
    CancelInvoke("TinkerBuff");
    --GM::numberRate;
    if (skeletonAnimationHead) skeletonAnimationHead->SetAnimation(0, "die", false);
    if (target) ports::Lose(*target);
    Cue(&AudioController::SoundPlayerDeath);
  }
}

void PlayerController::LoseHealth(float loss) {
  HealthMaxPlayer -= loss;
  // The bar moves by the share of the maximum lost: 500 out of 2000 shifts it by -0.25. Nothing is
  // clamped here, so a killing blow can take health below 0 and the clip below -1.
  bloodClipX -= loss / healthLocal;
  if (bloodPlayer) ports::SetClipX(*bloodPlayer, bloodClipX);
}

void PlayerController::GainHealth(float gain) {
  HealthMaxPlayer += gain;
  // Surplus healing is discarded, and the bar is set to exactly 0, which also drops rounding
  // errors gathered over many small steps.
  if (HealthMaxPlayer >= healthLocal) {
    HealthMaxPlayer = healthLocal;
    bloodClipX = 0;
  } else {
    bloodClipX += gain / healthLocal;
  }
  if (bloodPlayer) ports::SetClipX(*bloodPlayer, bloodClipX);
}

void PlayerController::TinkerBuff() {
  if (HealthMaxPlayer < healthLocal) GainHealth(HealthTinkerBellperSecond);
  // Books itself again even at full health, so healing resumes after the next blow; only
  // CancelInvoke ends the chain.
  Invoke("TinkerBuff", 1.0f, &PlayerController::TinkerBuff);
}

void PlayerController::countDownBlood() {
  Spawn(EffOfLevelUp, transform().position() + eng::Vec2{0, 0.3f}, 0, 1.0f);
  const auto base = static_cast<float>(player_tables::BaseHealth(idWp, GM::levelPlayer));
  const float bonus = player_tables::HealthBonus(base, player_tables::kLevelUpHealthPercent);
  // healthLocal is the divisor for every later bar step, so health, maximum and clip position are
  // all reset together here.
  healthLocal = HealthMaxPlayer = base + bonus;
  HealthTinkerIncrease = bonus;
  HealthPlayerNotTinker = base;
  bloodClipX = 0;
  if (bloodPlayer) ports::SetClipX(*bloodPlayer, bloodClipX);
}

// [SECTION] Helpers ---------------------------------------------------------------------------

void PlayerController::Cue(void (AudioController::*cue)()) {
  if (AudioController* audio = AudioController::Instance()) (audio->At(transform().position()).*cue)();
}

PlayerZedController* PlayerController::Clone() const {
  // Null when no clone is wired or it lacks the component; callers must test the result.
  return PlayerPhanThan ? PlayerPhanThan->GetComponent<PlayerZedController>() : nullptr;
}

PlayerZedController* PlayerController::HearingClone() const { return Weapon().hasClone() ? Clone() : nullptr; }

}  // namespace game
