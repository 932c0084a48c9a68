// The weapon routines of PlayerController: the event dispatch, the melee routines over the
// weapon rows' sweeps, shots and effects, the delayed rains and the shadow clone's summon.
#include <algorithm>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/engine.h"
#include "game/audio/audio_controller.h"
#include "game/battle/battle_feel.h"
#include "game/battle/damage_ledger.h"
#include "game/player/player_controller.h"
#include "game/player/player_zed_controller.h"
#include "game/player/scene_ports.h"
#include "game/state/game_manager.h"

namespace game {

using GM = GameManager;
using Move = WeaponMove;

namespace {

// One row per WeaponMove, in the enum's order.
constexpr std::array<std::string_view, static_cast<int>(Move::Count)> kMoveNames{
    "",              "attack123none", "attack4none",  "attack4gay",   "attack34Dao",  "attack5Dao",
    "attack3katana", "attack5Cloud",  "attack1234Cross", "attack5Cross", "attack3Zed", "attack5Zed",
    "skill1none",    "skill2none",    "skill1gay",    "skill2gay",    "skill1Claw",   "skill2Claw",
    "skill1Dao",     "skill2Dao",     "skill1katana", "skill2katana", "skill1Cloud",  "skill1Cross",
    "skill1Pike",    "skill1Axe",     "skill2Axe",    "skill1Zed",    "skill2Zed",    "aaCloud",
    "aaPike",        "lunge, attack4none", "skill2Cross"};

// RunMove indexes this table with the enum value and calls the entry without a null check, so a
// new move needs its routine at the same index or its own case there. The null entries are None
// and the two moves RunMove handles itself.
constexpr std::array<void (PlayerController::*)(), static_cast<int>(Move::Count)> kMoveRoutines{
    nullptr,
    &PlayerController::attack123none, &PlayerController::attack4none, &PlayerController::attack4gay,
    &PlayerController::attack34Dao, &PlayerController::attack5Dao, &PlayerController::attack3katana,
    &PlayerController::attack5Cloud, &PlayerController::attack1234Cross, &PlayerController::attack5Cross,
    &PlayerController::attack3Zed, &PlayerController::attack5Zed,
    &PlayerController::skill1none, &PlayerController::skill2none, &PlayerController::skill1gay,
    &PlayerController::skill2gay, &PlayerController::skill1Claw, &PlayerController::skill2Claw,
    &PlayerController::skill1Dao, &PlayerController::skill2Dao, &PlayerController::skill1katana,
    &PlayerController::skill2katana, &PlayerController::skill1Cloud, &PlayerController::skill1Cross,
    &PlayerController::skill1Pike, &PlayerController::skill1Axe, &PlayerController::skill2Axe,
    &PlayerController::skill1Zed, &PlayerController::skill2Zed,
    &PlayerController::skill2Cloud,  // StartAaCloud
    &PlayerController::skill2Pike,   // StartAaPike
    nullptr,                          // LungeAttack4none: RunMove
    nullptr};                         // Skill2CrossCount: RunMove

// The cue of each swing of the weapon rows, in the order of Swing.
constexpr std::array<void (AudioController::*)(), static_cast<std::size_t>(player_tables::Swing::Count)> kSwingCues{
    nullptr,
    &AudioController::SoundPlayerDam,
    &AudioController::SoundPlayerPlayerGay,
    &AudioController::SoundPlayerPlayerClaw,
    &AudioController::SoundPlayerPlayerKatana,
    &AudioController::SoundPlayerAxe};

/// The crossbow's volley directions, steep, middle, flat (x mirrored facing left).
constexpr std::array<eng::Vec2, 3> kCrossVolley{{{0.7f, -1.0f}, {1.8f, -1.6f}, {3.0f, -2.0f}}};

// AddForce changes velocity by force x 0.02 / mass, so at mass 1 these pushes add 8 and 6 units
// per second.
constexpr float kAxeLunge = 400, kAxeSkillLunge = 300;

}  // namespace

std::string_view WeaponMoveName(WeaponMove move) { return kMoveNames[static_cast<int>(move)]; }

// [SECTION] Dispatch --------------------------------------------------------------------------

void PlayerController::ActiveSkill(const eng::TrackEntry& entry, const eng::AnimationEvent& e) {
  const std::string_view name = e.name;
  // Both scope objects are named locals, so they last until the handler returns and cover the
  // blows struck below; as unnamed temporaries they would end at once.
  const DamageLedger::Source source(DamageLedger::MoveOf(entry.name()));
  const BattleFeel::BlowScope weight(BattleFeel::WeightOfClip(entry.name()));
  if (name == "attack") {
    if (Weapon().firesBolts()) Cue(&AudioController::SoundPlayerPlayerCross);
    StrikeFor(idWp, entry.name());
  } else if (name == "attack 1") {
    // "attack 1" with a space throws an effect, while "attack1" without one is a melee sweep; the
    // clips' event names must keep that difference.
    const eng::Vec2 at = transform().position() + eng::Vec2{1.2f * Facing(), 0.65f};
    if (eng::GameObject* fx = Spawn(Effskill1Cloud, at)) {
      ports::AddForce(*fx, {300 * Facing(), 0});
      fx->transform().setLocalScale({isright ? -1.0f : 1.0f, 1});
    }
  } else if (name == "attack1") {
    // This sweep does not add the weapon's reach, so ReachFor gives 2.0 whatever distance is
    // passed here.
    MeleeSweep(player_tables::kAttack1EventSweep, distanceFollowStick);
  } else if (name == "chuyen") {
    HandOver();
    // Reopens the sound latch, so the next combo step's first blow is heard again.
    checkSound = false;
  }
}

// Moves that need more than a plain call are handled by their own cases; the rest go through
// kMoveRoutines.
void PlayerController::RunMove(WeaponMove move) {
  switch (move) {
    case Move::None:
      return;
    case Move::LungeAttack4none:
      ports::AddForce(gameObject(), {kAxeLunge * Facing(), 0});
      attack4none();
      return;
    case Move::Skill2CrossCount:
      skill2Cross();
      // Counted after the shot because skill2Cross reads the counter to pick its direction: counts
      // 0, 1, 2, 3 give steep, middle, flat, steep.
      ++countskillCross;
      return;
    default:
      (this->*kMoveRoutines[static_cast<int>(move)])();
  }
}

// [SECTION] Sweeps ----------------------------------------------------------------------------

void PlayerController::SwingSoundOncePerStep() {
  // A step may strike several times but swings aloud once; checkSound stays set until the "chuyen"
  // event clears it.
  if (checkSound) return;
  ChangeSoundVuKhi();
  checkSound = true;
}

void PlayerController::ChangeSoundVuKhi() {
  // The row lookup does no range check, so the selected index is held to 0..9 first. A row with
  // Swing::None yields a null cue and stays silent.
  const int weapon = std::clamp(GM::indexVukhi, 0, player_tables::kWeapons - 1);
  if (const auto cue = kSwingCues[static_cast<std::size_t>(player_tables::Weapon(weapon).swing)]) Cue(cue);
}

// The sweeps' reaches and damage are the weapon rows'; a routine adds its sound or movement.
void PlayerController::attack123none() {
  SwingSoundOncePerStep();
  Strike(Move::attack123none);
}
// The reach is the weapon's plus 0.4, so weapon 0 with 1.3 hits out to 1.7 units and knocks down.
void PlayerController::attack4none() {
  SwingSoundOncePerStep();
  Strike(Move::attack4none);
}
void PlayerController::attack4gay() { Strike(Move::attack4gay); }
void PlayerController::attack34Dao() { Strike(Move::attack34Dao); }
void PlayerController::attack5Dao() { Strike(Move::attack5Dao); }
// This cue bypasses the checkSound latch, so it plays on every blow of the routine, not once per
// step.
void PlayerController::attack3katana() {
  Cue(&AudioController::SoundPlayerPlayerKatana);
  Strike(Move::attack3katana);
}
void PlayerController::attack5Cloud() { Strike(Move::attack5Cloud); }
void PlayerController::attack3Zed() {
  Cue(&AudioController::SoundPlayerPlayerClaw);
  Strike(Move::attack3Zed);
}
void PlayerController::skill1none() { Strike(Move::skill1none); }
// Three times the damage, then halved with truncation: 25 gives 75 and then 37. Multiplying first
// matters, as halving 25 first would give 36.
void PlayerController::skill2none() { Strike(Move::skill2none); }
void PlayerController::skill1gay() { Strike(Move::skill1gay); }
void PlayerController::skill2gay() {
  Cue(&AudioController::SoundPlayerSkillGay2);
  Strike(Move::skill2gay);
}
void PlayerController::skill2Claw() { Strike(Move::skill2Claw); }
// Trades damage for control: half damage on both sides, but each enemy is shoved by 30 before the
// blow and knocked down.
void PlayerController::skill1Dao() {
  Cue(&AudioController::SoundPlayerSkillDao1);
  Strike(Move::skill1Dao);
}
void PlayerController::skill2Dao() {
  Cue(&AudioController::SoundPlayerSkillDao2);
  Strike(Move::skill2Dao);
}
void PlayerController::skill1katana() {
  Strike(Move::skill1katana);
  TutorialSkill1Hit();
}
void PlayerController::skill2katana() {
  StartRoutine("aaKatana", aaKatana());
  TutorialSkill2Rain();
}
void PlayerController::skill1Pike() { Strike(Move::skill1Pike); }
void PlayerController::skill1Axe() {
  // Only an even count lunges, so of two successive blows one pushes the fighter forward and the
  // other strikes without a new push.
  if (atkSkAxe % 2 == 0) ports::AddForce(gameObject(), {kAxeSkillLunge * Facing(), 0});
  ++atkSkAxe;
  Strike(Move::skill1Axe);
}
void PlayerController::skill2Axe() { Strike(Move::skill2Axe); }

// [SECTION] Shots and effects ------------------------------------------------------------------

void PlayerController::skill1Claw() {
  const eng::Vec2 at = transform().position() + eng::Vec2{0.8f * Facing(), 1.0f};
  // The tilt and the scale both mirror with the facing, so the claw looks the same on either side.
  // Spawn's result is checked before use, here and in the other shots.
  if (eng::GameObject* fx = Spawn(Effskill2Claw, at, isright ? -30.0f : 30.0f)) {
    ports::AddForce(*fx, {300 * Facing(), 0});
    if (!isright) fx->transform().setLocalScale({-1, 1});
  }
}

void PlayerController::skill1Cloud() {
  const eng::Vec2 at = transform().position() + eng::Vec2{0.2f * Facing(), 0.5f};
  if (eng::GameObject* fx = Spawn(Effskill1Cloud, at)) {
    ports::AddForce(*fx, {400 * Facing(), 0});
    // The scale's sign is the reverse of the claw's, negative when facing right; each template
    // needs its own sign, so don't unify them.
    fx->transform().setLocalScale({isright ? -1.2f : 1.2f, 1.2f});
  }
}

void PlayerController::skill2Cloud() { StartRoutine("aaCloud", aaCloud()); }
void PlayerController::skill2Pike() { StartRoutine("aaPike", aaPike()); }

namespace {
// Gives the shot point's position, or the body's own when the handle is empty, so a body without a
// shot point can still fire.
eng::Vec2 PointOr(const eng::Handle<eng::GameObject>& point, const eng::Transform& fallback) {
  return point ? point->transform().position() : fallback.position();
}
}  // namespace

void PlayerController::attack1234Cross() {
  // For the crossbow's row this plays nothing, since its swing is None; the shot is heard from
  // ActiveSkill instead.
  SwingSoundOncePerStep();
  if (eng::GameObject* shot = Spawn(Bullet1Cross, PointOr(attackOfCross, transform()), 0, 1.0f)) {
    ports::AddForce(*shot, {400 * Facing(), 0});
    shot->transform().setLocalScale({isright ? 1.0f : -1.0f, 1});
  }
}

void PlayerController::attack5Cross() {
  SwingSoundOncePerStep();
  if (eng::GameObject* shot = Spawn(Bullet2Cross, PointOr(attackOfCross, transform()), 0, 0.6f)) {
    ports::AddForce(*shot, {400 * Facing(), 0});
    shot->transform().setLocalScale({isright ? -1.0f : 1.0f, 1});
  }
}

void PlayerController::skill1Cross() {
  if (eng::GameObject* shot = Spawn(Effskill1Cross, PointOr(attackOfCross, transform()))) {
    ports::AddForce(*shot, {400 * Facing(), 0});
    shot->transform().setLocalScale({isright ? 1.0f : -1.0f, 1});
  }
}

void PlayerController::skill2Cross() {
  // Recoil: the velocity is replaced, not added to, so any earlier motion is dropped and the
  // fighter slides back at 3 units per second.
  ports::SetVelocity(gameObject(), {-3.0f * Facing(), 0});
  const eng::Template* tmpl = isright ? Effskill2Cross : Effskill22Cross;
  if (eng::GameObject* shot = Spawn(tmpl, PointOr(attackOfCross, transform()))) {
    // The remainder keeps the index within the three directions, provided the counter is never
    // negative. Count 4 picks the middle one, a force of (720, -640) facing right and (-720, -640)
    // facing left.
    eng::Vec2 dir = kCrossVolley[static_cast<std::size_t>(countskillCross % 3)];
    dir.x *= Facing();
    ports::AddForce(*shot, dir * 400.0f);
  }
}

namespace {
void MirrorSkeleton(eng::GameObject& shot, bool mirrored) {
  if (auto* skeleton = shot.GetComponentInChildren<eng::SkeletonAnimation>()) skeleton->setFlipX(mirrored);
}
}  // namespace

// The fighter and its clone share ShootZed and differ in the life they pass: the fighter's skill 1
// shot is held, the clone's gets 0.5.
void PlayerController::attack5Zed() { ShootZed(Effatk5Zed, kZedWaveLife); }
void PlayerController::skill1Zed() { ShootZed(Effskill1Zed, EffectPool::kHeld); }

void PlayerController::skill2Zed() {
  if (!PlayerPhanThan) return;
  PlayerPhanThan->SetActive(true);
  const eng::Vec2 self = transform().position();
  // Near an edge of the arena the clone appears closer than its usual 4 units, because its x is
  // clamped to the allowed range.
  const float x = std::clamp(self.x + PlayerZedController::kSummonAhead * Facing(), kMinX, kMaxX);
  PlayerPhanThan->transform().setPosition({x, self.y});
  // The damage is copied at the summon, so this routine passes on later changes only when it runs
  // again.
  if (auto* clone = Clone()) clone->damagePlayer = damagePlayer;
  StartRoutine("aaSkill2Zed", aaSkill2Zed());
}

// [SECTION] Delayed rains ---------------------------------------------------------------------

eng::Routine PlayerController::aaCloud() {
  for (int i = 1; i <= 5; ++i) {
    Cue(&AudioController::SoundPlayerSkillCloud2);
    // The position is read anew for each pair, so the rain follows a moving fighter while
    // spreading from 1 to 5 units on both sides.
    const eng::Vec2 self = transform().position();
    const float fi = static_cast<float>(i);
    Spawn(Effskill2Cloud, self + eng::Vec2{fi, 1}, 0, 0.55f);
    Spawn(Effskill2Cloud, self + eng::Vec2{-fi, 1}, 0, 0.55f);
    // The pace and the 0.55 passed to Spawn go with the four copies reserved in the weapon's row;
    // recheck that count when changing either.
    co_await eng::Wait(0.4f);
  }
}

// Drops 15 effects: one overhead, then seven pairs moving outward. The first pair falls together
// with the single one, the last 1.2 seconds later.
eng::Routine PlayerController::aaKatana() {
  Spawn(Effskill2Katana, transform().position() + eng::Vec2{0, 3}, 0, 1.0f);
  for (int i = 1; i <= 7; ++i) {
    const eng::Vec2 self = transform().position();
    const float fi = static_cast<float>(i);
    Spawn(Effskill2Katana, self + eng::Vec2{fi, 4}, 0, 1.0f);
    Spawn(Effskill2Katana, self + eng::Vec2{-fi, 4}, 0, 1.0f);
    co_await eng::Wait(0.2f);
  }
}

eng::Routine PlayerController::aaPike() {
  const bool right = isright;  // the rain keeps the side it started on
  for (int i = 1; i <= 5; ++i) {
    const float dx = static_cast<float>(right ? i : -i);
    // Only the side is fixed at the start; the position is still read each time. The third effect
    // of a left-facing rain lands 3 units left of where the fighter is then.
    if (eng::GameObject* fx = Spawn(Effskill2Pike, transform().position() + eng::Vec2{dx, 0}, 0, 0.4f)) {
      MirrorSkeleton(*fx, !right);
    }
    co_await eng::Wait(0.2f);
  }
}

eng::Routine PlayerController::aaSkill2Zed() {
  co_await eng::Wait(PlayerZedController::kSummonSeconds);
  // Checked again because the clone may have gone during the wait.
  if (PlayerPhanThan) PlayerPhanThan->SetActive(false);
}

}  // namespace game
