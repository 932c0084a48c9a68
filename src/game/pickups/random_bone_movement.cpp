/*
 * Gives each bone a random launch at start, then places it every frame from the total time, not
 * from its last position.
 */
#include "game/pickups/random_bone_movement.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace game {

void RandomBoneMovement::Start() {
  if (!skeleton) skeleton = gameObject().GetComponentInChildren<eng::SkeletonAnimation>();
  if (!skeleton || !skeleton->hasSkeleton()) return;
  const eng::Skeleton& pose = skeleton->skeleton();
  boneMovementData.clear();
  boneMovementData.reserve(static_cast<std::size_t>(pose.boneCount()));
  for (int bone = 0; bone < pose.boneCount(); ++bone) {
    const eng::Vec2 p = pose.boneLocalPosition(bone);
    boneMovementData.push_back(BoneMovementData::Random(bone, p.x, p.y));
  }
}

void RandomBoneMovement::Update() {
  if (!skeleton) return;
  t += engine().time().deltaTime();
  for (const BoneMovementData& d : boneMovementData) {
    curveX = d.velocity * t * d.angleCos;
    // Launch angle 0, velocity 0.2: motion_b is -87.5, so at 1 s curveX is 0.2 and curveY -3.5.
    curveY = curveX * d.angleTan + d.motion_b * curveX * curveX;
    // x is subtracted, so angles below pi/2 fly left.
    skeleton->SetBoneLocalPosition(d.id, {d.startPointX - curveX, d.startPointY + curveY});
  }
}

}  // namespace game
