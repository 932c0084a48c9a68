/*
 * With offset 0, a fighter at 10 puts the camera at 8, and past 16 at 14.
 */
#include "game/player/camera_follow.h"

#include <algorithm>

namespace game {

void CameraFollow::LateUpdate() {
  if (!Player) return;
  const float x = Player->transform().position().x - offset.x - kLead;
  transform().setPosition({std::clamp(x, kMinX, kMaxX), 0});
}

}  // namespace game
