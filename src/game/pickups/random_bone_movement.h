#pragma once
// RandomBoneMovement: scatters the bones of its skeleton, each along its own parabola from where
// it stood when the component started (debris, bursting ornaments).

#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/pickups/bone_movement_data.h"

namespace game {

class RandomBoneMovement : public eng::Component {
 public:
  /// Designer-set: the skeleton whose bones scatter (found on the object when empty).
  eng::Handle<eng::SkeletonAnimation> skeleton;

  float t = 0;  // seconds since start
  float curveX = 0;
  float curveY = 0;
  std::vector<BoneMovementData> boneMovementData;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
