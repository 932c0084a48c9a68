// Bosses 5 and 6: walk up, wait 2.5 s in "dung im", then strike, alternating their two attacks;
// "attack 2" knocks the fighter back.
#include "engine/core/engine.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_physics.h"
#include "game/enemies/fighter_link.h"

namespace game {

namespace {
constexpr float kReach = 3;
constexpr float kWait = 2.5f;  // seconds between two attacks
constexpr float kBoss5HitReach = 3;
constexpr float kBoss6HitReach = 3.5f;
}  // namespace

// Both isattack and isAttacking hold the walk back. Waiting within reach sets only isattack, so
// the walk resumes when the fighter moves away; a strike also sets isAttacking, which leaving
// reach does not clear.
void EnemyController::AllBoss56(float dt) {
  const bool boss5 = Row().boss == 5;
  const int counter = Boss56Attacks();
  if (!isattack && !isdeath && !isAttacking) {
    const bool walkingRight = LeftOfTarget();
    WalkTowardsTarget(dt, speed);
    if (skeletonAnimationHead) skeletonAnimationHead->setFlipX(boss5 ? !walkingRight : walkingRight);
    SetAnim(Column(0), true);
  }
  if (distance < kReach && !isdeath && currentTime > kWait) {
    isAttacking = isattack = true;
    // The clip test keeps a strike that is already playing from being started again on the next
    // frame.
    if (CurrentClip() != Column(1) && counter % 2 == 0) Play(Column(1), false);
    if (CurrentClip() != "attack 2" && counter % 2 != 0) Play("attack 2", false);
  }
  if (distance < kReach && !isdeath && currentTime < kWait) {
    isattack = true;
    SetAnim(Column(3), true);
  }
  if (distance > kReach && !isdeath) isattack = false;
}

void EnemyController::Boss56Event(std::string_view clip) {
  if (distance >= (Row().boss == 5 ? kBoss5HitReach : kBoss6HitReach)) return;
  if (clip == Column(1)) {
    HitTarget(damageEnemy);
  } else if (clip == "attack 2") {
    HitTarget(damageEnemy);
    const bool fighterLeft = !LeftOfTarget();
    // Pushes away from the boss and up: (-4.5, 3.6) with the fighter on the left, (4.5, 3.6) on
    // the right.
    KnockBackTarget(eng::Vec2{fighterLeft ? -1.5f : 1.5f, 1.2f} * 3);
  }
}

void EnemyController::KnockBackTarget(eng::Vec2 velocity) {
  eng::GameObject* fighter = Target();
  if (!fighter) return;
  if (EnemyPhysics::Current()) EnemyPhysics::Current()->SetVelocity(*fighter, velocity);
  if (FighterLink::Current()) FighterLink::Current()->SetBanra(*fighter, true);
  StartRoutine("isBanraFalse", isBanraFalse(fighter));
}

eng::Routine EnemyController::isBanraFalse(eng::Handle<eng::GameObject> fighter) {
  co_await eng::Wait{1.0f};
  // The fighter may be gone after the wait, so the handle is tested before use.
  if (fighter && FighterLink::Current()) FighterLink::Current()->SetBanra(*fighter, false);
}

}  // namespace game
