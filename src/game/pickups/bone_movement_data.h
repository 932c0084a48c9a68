#pragma once
// BoneMovementData: the parabola one bone of a scattering skeleton flies along (see
// RandomBoneMovement). Units: world units, seconds, radians.

#include <cmath>

#include "engine/core/random.h"

namespace game {

struct BoneMovementData {
  static constexpr float kGravity = 7;

  int id = 0;  // bone index
  float startPointX = 0, startPointY = 0;  // local position at the start
  float angle = 0;     // launch angle, random in [0, pi]
  float velocity = 0;  // random in [0.1, 0.2]
  float angleCos = 0;
  float angleTan = 0;
  float gravity = kGravity;
  float motion_b = 0;  // the parabola's x^2 factor: gravity / (-2 v^2 cos^2 angle)

  /// A bone `id` starting at (`x`, `y`) with the given launch; derived factors filled in.
  static BoneMovementData Make(int id, float x, float y, float angle, float velocity) {
    BoneMovementData d;
    d.id = id;
    d.startPointX = x;
    d.startPointY = y;
    d.angle = angle;
    d.velocity = velocity;
    d.angleCos = std::cos(angle);
    d.angleTan = std::tan(angle);
    d.motion_b = d.gravity / (-2 * velocity * velocity * d.angleCos * d.angleCos);
    return d;
  }
  /// The same with a random launch.
  static BoneMovementData Random(int id, float x, float y) {
    const float angle = eng::Random::Range(0.0f, 3.14159265f);
    const float velocity = eng::Random::Range(0.1f, 0.2f);
    return Make(id, x, y, angle, velocity);
  }
};

}  // namespace game
