// Boss 4 runs a phase cycle on `AttackOfBoss4`: 0 attack1, 1 attack2 (three falling shots), 4
// attack3, 5 ulti (sinks on "down"), 6 -> 7 "met" (exhausted: the only time it can be hurt), 8
// after "len", "up" rises to -1, back to 0 after "normal".
#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_physics.h"

namespace game {

namespace {
constexpr float kReach = 0.3f;
constexpr float kWalk = 1.5f;   // units per second, whatever `speed` says
constexpr float kSink = 2.5f;   // units, over kSinkTime
constexpr float kSinkTime = 1;  // seconds
constexpr float kShotForce = 200;
constexpr eng::Vec2 kShotFrom{1.6f, 2.5f};
constexpr eng::Vec2 kShotDirections[3] = {{-1, -1}, {0, -1}, {1, -1}};
}  // namespace

void EnemyController::AllBoss4(float dt) {
  if (!isattack && !isdeath && !isSkill && !isAttacking) {
    WalkTowardsTarget(dt, kWalk);
    SetAnim(Column(0), true);
  }
  if (distance < kReach && isComplete && !isdeath && !isMet) {
    isAttacking = isattack = true;
    if (AttackOfBoss4 == 0) SetAnim("attack1", false);
    if (AttackOfBoss4 == 1 && isComplete) SetAnim("attack2", false);
    if (AttackOfBoss4 == 4 && isComplete) SetAnim("attack3", false);
    if (AttackOfBoss4 == 5 && isComplete) {
      isComplete = false;
      isSkill = true;
      SetAnim("ulti", false);
    }
  }
  if (AttackOfBoss4 == 6 && isComplete) {
    isMet = true;
    Play("met", true);
    AttackOfBoss4 = 7;
  }
  // Set on every frame while it holds, never restarted, so the clip runs to its events.
  if (AttackOfBoss4 >= 7 && !isMet && skeletonAnimationHead) skeletonAnimationHead->SetAnimation(0, "up", false);
  if (AttackOfBoss4 < 0 && skeletonAnimationHead) skeletonAnimationHead->SetAnimation(0, Column(0), true);
  if (distance > kReach && !isdeath && isComplete) isattack = false;
}

void EnemyController::Boss4Event(std::string_view event, std::string_view clip) {
  auto& tweens = eng::TweenManager::Of(engine());
  const eng::Vec2 here = transform().position();
  // The body follows the sink and the rise: kinematic from the sink until it stands again, so
  // neither the ground pushes it back up nor gravity drops it from above.
  if (event == "down") {
    if (EnemyPhysics::Current()) EnemyPhysics::Current()->SetKinematic(gameObject(), true);
    if (skeletonAnimationHead && !sunk_) {
      standingSortingLayer_ = skeletonAnimationHead->sortingLayer;
      skeletonAnimationHead->sortingLayer = sunkSortingLayer;
    }
    sunk_ = true;
    tweens.MoveY(gameObject(), here.y - kSink, kSinkTime);
    AttackOfBoss4 += 1;
    return;
  }
  if (event == "up") {
    if (isdeath) return;
    AttackOfBoss4 = -1;
    tweens.MoveY(gameObject(), here.y + kSink, kSinkTime, {.onComplete = [this] { StandUp(); }});
    return;
  }
  if (event != "attack") return;
  if (clip == "attack1") {
    if (distance < distanceAttack) HitTarget(damageEnemy);
  } else if (clip == "attack2") {
    eng::GameObject* shot = EffHitOfBoss4 ? &engine().Instantiate(*EffHitOfBoss4, here + kShotFrom, 0) : nullptr;
    HitOfBoss4 += 1;
    if (shot && HitOfBoss4 <= 3 && EnemyPhysics::Current())
      EnemyPhysics::Current()->AddForce(*shot, kShotDirections[HitOfBoss4 - 1] * kShotForce);
  } else if (clip == "attack3") {
    HitTarget(damageEnemy);
  } else if (clip == "ulti") {
    if (EffSkillUltoBoss4) engine().Instantiate(*EffSkillUltoBoss4, here, 0);
    return;
  } else {
    return;
  }
  isComplete = false;
  AttackOfBoss4 += 1;
}

void EnemyController::StandUp() {
  if (EnemyPhysics::Current()) EnemyPhysics::Current()->SetKinematic(gameObject(), false);
  if (skeletonAnimationHead && sunk_) skeletonAnimationHead->sortingLayer = standingSortingLayer_;
  sunk_ = false;
}

void EnemyController::len() {
  isMet = false;
  isSkill = false;
  HitOfBoss4 = 0;
  AttackOfBoss4 += 1;
  Invoke("normal", 3, &EnemyController::normal);
  CancelInvoke("len");
}

void EnemyController::normal() {
  AttackOfBoss4 = 0;
  CancelInvoke("normal");
}

}  // namespace game
