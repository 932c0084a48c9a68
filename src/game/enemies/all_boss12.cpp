// Bosses 1 and 2: walk up and strike; boss 2 alternates "attack" and "attack2" by the parity of
// its completed animations.
#include <cmath>

#include "game/enemies/enemy_controller.h"

namespace game {

namespace {
constexpr float kBoss1Reach = 1.5f;
constexpr float kBoss2Reach = 2.3f;
}  // namespace

void EnemyController::AllBoss12(float dt) {
  if (!isattack && !isdeath && !isAttacking) {
    const bool walkingRight = LeftOfTarget();
    WalkTowardsTarget(dt, speed);
    if (skeletonAnimationHead) skeletonAnimationHead->setFlipX(walkingRight);
    SetAnim(Column(0), true);
  }
  const bool boss1 = Row().boss == 1;
  const float reach = boss1 ? kBoss1Reach : kBoss2Reach;
  if (distance < reach && !isdeath) {
    isAttacking = isattack = true;
    FlipBoss();
    if (boss1) {
      SetAnim(Column(1), false);
    } else {
      const bool even = attackofBoss3 % 2 == 0;
      if (CurrentClip() != "attack" && even) Play("attack", false);
      if (CurrentClip() != "attack2" && !even) Play("attack2", false);
    }
  }
  if (distance > reach && !isdeath) isattack = false;
}

}  // namespace game
