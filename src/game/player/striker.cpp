/*
 * Turns skeleton events into blows. ListenTo wires a skeleton to the two virtual handlers; from
 * there StrikeFor looks up a move by weapon and clip and passes it to the virtual RunMove. The
 * sweep and shot helpers act on the shared lists in GameManager. Tracking and sweeps write the
 * same distance and distance1 fields, so after a blow those hold the sweep's last measurement
 * until TrackTargets runs again.
 */
#include "game/player/striker.h"

#include <cmath>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"
#include "game/battle/battle_feel.h"
#include "game/enemies/enemy_controller.h"
#include "game/player/scene_ports.h"
#include "game/player/weapon_dispatch.h"
#include "game/state/game_manager.h"

namespace game {

using GM = GameManager;

void Striker::SetAnim(std::string_view nameAnim, bool loop) {
  if (!skeletonAnimationHead) return;
  if (skeletonAnimationHead->animationName() != nameAnim) skeletonAnimationHead->SetAnimation(0, nameAnim, loop);
}

void Striker::ListenTo(eng::SkeletonAnimation* skeleton) {
  skeletonAnimationHead = skeleton;
  if (!skeleton) return;
  skeleton->Complete.Subscribe([this](const eng::TrackEntry& e) { AnimationComplete(e); }, this);
  skeleton->EventFired.Subscribe([this](const eng::TrackEntry& e, const eng::AnimationEvent& ev) { ActiveSkill(e, ev); },
                                 this);
}

void Striker::StrikeFor(int weapon, std::string_view clip) {
  if (clip.starts_with("skill")) BattleFeel::HeavyBlow.Raise();
  RunMove(AttackMoveFor(weapon, clip));
}

namespace {
// The last one within range is kept; the distance ends as the last one measured.
void Track(const std::vector<eng::Handle<eng::GameObject>>& all, float x, float range,
           eng::Handle<eng::GameObject>& tracked, float& distance) {
  // A tracked object is kept even after it leaves the range; the search resumes only once its
  // handle is empty.
  if (tracked) {
    distance = std::fabs(x - tracked->transform().position().x);
    return;
  }
  // With a range of 10 and objects 4, 9 and 12 away, in that order, the one at 9 is tracked while
  // distance ends as 12.
  for (const auto& object : all) {
    if (!object) continue;
    distance = std::fabs(x - object->transform().position().x);
    if (distance < range) tracked = object;
  }
}
}  // namespace

void Striker::TrackTargets() {
  const float x = transform().position().x;
  Track(GM::AllEnemy, x, kEnemyTrackRange, _target, distance);
  Track(GM::AllBoom, x, kBombTrackRange, _target1, distance1);
}

// The field a indexes the next step: attack1 starts at 0, HandOver makes it 1 and sets chuyen, and
// once isComplete is false again the next call starts attack2 and returns 1. Neither a nor chuyen
// is reset here.
int Striker::StepComboClip() {
  static constexpr std::array<std::string_view, 5> kSteps{"attack1", "attack2", "attack3", "attack4", "attack5"};
  if (a == 0 && !chuyen) {
    SetAnim(kSteps[0], false);
    isComplete = true;
    return 0;
  }
  if (a >= 1 && a <= 4 && chuyen && !isComplete) {
    SetAnim(kSteps[static_cast<std::size_t>(a)], false);
    isComplete = true;
    return a;
  }
  if (!isComplete) SetAnim(kSteps[0], false);
  return -1;
}

bool Striker::StepSkillClip() {
  // Equal flags mean no skill or both requested; neither case starts a clip.
  if (!isComplete || skill1 == skill2) return false;
  SetAnim(skill1 ? "skill1" : "skill2", false);
  isComplete = false;
  return true;
}

bool Striker::OnFacingSide(float x) const {
  const float self = transform().position().x;
  return isright ? x >= self : x < self;
}

void Striker::MeleeSweep(const player_tables::Sweep& s, float weaponReach) {
  const float reach = s.ReachFor(weaponReach);
  const int damage = s.DamageFor(damagePlayer);
  const float x = transform().position().x;
  for (const auto& enemy : GM::AllEnemy) {
    if (!enemy) continue;
    const float ex = enemy->transform().position().x;
    distance = std::fabs(x - ex);
    // The bound is strict: an enemy exactly at the reach is missed.
    if (distance >= reach || (s.side == player_tables::Side::Facing && !OnFacingSide(ex))) continue;
    // The push points away from the striker: with a shove of 200 and the striker at 5, an enemy at
    // 3 gets -200.
    if (s.shove != 0) ports::AddForce(*enemy, {ex < x ? -s.shove : s.shove, 0});
    if (auto* controller = enemy->GetComponent<EnemyController>()) controller->Hit_Player(damage, s.knockDown, s.wayDeath);
  }
  if (s.bombs) BatBombs(reach);
}

void Striker::BatBombs(float reach) {
  const float x = transform().position().x;
  for (const auto& bomb : GM::AllBoom) {
    if (!bomb) continue;
    const float bx = bomb->transform().position().x;
    distance1 = std::fabs(x - bx);
    if (_target1 && distance1 < reach && bx >= x && isright)
      eng::TweenManager::Of(engine()).Move(*_target1, kBombBatTarget, 1.0f);
  }
}

eng::GameObject* Striker::Spawn(const eng::Template* tmpl, eng::Vec2 position, float rotation, float life) {
  if (!tmpl) return nullptr;
  return &EffectPool::Get(engine()).SpawnKept(*tmpl, position, rotation, life);
}

eng::GameObject* Striker::ShootZed(const eng::Template* tmpl, float life) {
  const eng::Vec2 at = AttackZed ? AttackZed->transform().position() : transform().position();
  eng::GameObject* shot = Spawn(tmpl, at, 0, life);
  if (!shot) return nullptr;
  ports::AddForce(*shot, {kZedShotPush * Facing(), 0});
  // Set for both facings, so a pooled copy doesn't depend on its previous shot.
  if (auto* skeleton = shot->GetComponentInChildren<eng::SkeletonAnimation>()) skeleton->setFlipX(!isright);
  return shot;
}

}  // namespace game
