/*
 * Rescales from the starting size each frame, so the cosine does not compound.
 */
#include "game/pickups/rotate.h"

#include <cmath>

#include "engine/core/engine.h"

namespace game {

void Rotate::Start() {
  angle = {0, 0, transform().localRotation()};
  startScale_ = transform().localScale();
}

void Rotate::Update() {
  angle.y = std::fmod(angle.y + kDegreesPerSecond * engine().time().deltaTime(), 360.0f);
  // Half width at 60 degrees; negative, thus mirrored, between 90 and 270.
  const float width = std::cos(angle.y * eng::kDegToRad);
  transform().setLocalScale({startScale_.x * width, startScale_.y});
}

}  // namespace game
