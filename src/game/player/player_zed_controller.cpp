/*
 * Runs the shadow clone from requests the fighter sets as flags and a walking direction. Update
 * turns the body and steps the combo and skill clips; clip events return through ActiveSkill,
 * which strikes or hands over to the next combo step. A finished clip clears the requests, and
 * Update can then fall back to idle.
 */
#include "game/player/player_zed_controller.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/core/engine.h"
#include "game/battle/battle_feel.h"
#include "game/battle/damage_ledger.h"
#include "game/enemies/projectile.h"

namespace game {

void PlayerZedController::Start() {
  ListenTo(gameObject().GetComponent<eng::SkeletonAnimation>());
  transform().setLocalScale({isright ? 1.0f : -1.0f, 1});
}

void PlayerZedController::Update() {
  TrackTargets();
  TurnWithTheFighter();
  if (go == -1 && !attack && !skill1 && !skill2 && isComplete) {
    SetAnim("idle", true);
    chuyen = false;
  }
  if (attack && !skill1 && !skill2) StepComboClip();
  StepSkillClip();
}

// It never walks: the walking input only turns it.
void PlayerZedController::TurnWithTheFighter() {
  if ((go != 0 && go != 1) || skill1 || skill2) return;
  const bool right = go == 1;
  transform().setLocalScale({right ? 1.0f : -1.0f, 1});
  // A combo blow may be turned midway, but asking for idle here would replace its clip.
  if (attack) return;
  isright = right;
  SetAnim("idle", true);
}

void PlayerZedController::AnimationComplete(const eng::TrackEntry&) {
  // All requests are dropped together, including one made while the clip was still playing.
  skill2 = attack = skill1 = false;
  isComplete = true;
  a = 0;
}

void PlayerZedController::ActiveSkill(const eng::TrackEntry& entry, const eng::AnimationEvent& e) {
  const BattleFeel::BlowScope weight(BattleFeel::WeightOfClip(entry.name()));
  if (e.name == "attack") {
    const DamageLedger::Source source(DamageLedger::kClone);
    StrikeFor(player_tables::kCloneWeapon, entry.name());
  } else if (e.name == "chuyen") {
    HandOver();
  }
}

void PlayerZedController::RunMove(WeaponMove move) {
  switch (move) {
    case WeaponMove::attack123none: return attack123none();
    case WeaponMove::attack3Zed: return attack3Zed();
    case WeaponMove::attack5Zed: return attack5Zed();
    case WeaponMove::skill1Zed: return skill1Zed();
    default: return;
  }
}

// The fixed 2.2 counts only for sweeps that add a weapon's reach: attack123none reaches 2.2, while
// attack3Zed keeps its own 2.4.
void PlayerZedController::Strike(WeaponMove move) { MeleeSweep(player_tables::SweepOf(move), player_tables::kCloneReach); }
void PlayerZedController::attack123none() { Strike(WeaponMove::attack123none); }
void PlayerZedController::attack3Zed() { Strike(WeaponMove::attack3Zed); }
void PlayerZedController::attack5Zed() { MarkByClone(ShootZed(Effatk5Zed, kZedWaveLife)); }
void PlayerZedController::skill1Zed() { MarkByClone(ShootZed(Effskill1Zed, kSkill1Life)); }

// Its shots' damage is counted as the clone's.
void PlayerZedController::MarkByClone(eng::GameObject* shot) {
  if (!shot) return;
  if (auto* projectile = shot->GetComponent<Projectile>()) projectile->byClone = true;
}

}  // namespace game
