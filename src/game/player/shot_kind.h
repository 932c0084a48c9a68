#pragma once
// ShotKind: the bullet type a fighter shot or effect template carries (0..17), the part of a
// projectile the fighter's templates set. Until the projectile's contact rules are in the tree
// it also keeps the projectile's lifetime: gone 1.5 s after it starts.

#include "engine/core/component.h"

namespace game {

class ShotKind : public eng::Component {
 public:
  static constexpr float kLifetime = 1.5f;  // seconds

  explicit ShotKind(int type = 0) : TypeOfBullet(type) {}
  int TypeOfBullet = 0;

 protected:
  void Start() override;
};

}  // namespace game
