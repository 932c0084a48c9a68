/*
 * Moves its object onto the rig's named point in each late update, leaving it in place when the
 * rig or point is missing.
 */
#include "content/player/rig_point_follower.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"

namespace content {

RigPointFollower::RigPointFollower(eng::SkeletonAnimation& rig, std::string pointName)
    : skeleton(rig), point(std::move(pointName)) {}

void RigPointFollower::LateUpdate() {
  if (!skeleton) return;
  if (auto at = skeleton->WorldPoint(point)) transform().setPosition(*at);
}

}  // namespace content
