#pragma once
// RigPointFollower: keeps its object on a named point of a skeleton (a weapon's muzzle), so code
// that reads the object's position (shots leaving a crossbow) sees where the animated point is.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class SkeletonAnimation;
}

namespace content {

class RigPointFollower : public eng::Component {
 public:
  RigPointFollower(eng::SkeletonAnimation& skeleton, std::string pointName);

  eng::Handle<eng::SkeletonAnimation> skeleton;
  std::string point;

 protected:
  void LateUpdate() override;
};

}  // namespace content
