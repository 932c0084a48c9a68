#pragma once
// ShotKind: the bullet type a fighter shot or effect template carries (0..17). The projectile's
// own contact rules read it; this is the part the fighter's templates set.

#include "engine/core/component.h"

namespace game {

class ShotKind : public eng::Component {
 public:
  explicit ShotKind(int type = 0) : TypeOfBullet(type) {}
  int TypeOfBullet = 0;
};

}  // namespace game
