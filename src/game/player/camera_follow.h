#pragma once
// On the battle camera: keeps it horizontally on the fighter, within the arena's limits.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace game {

class CameraFollow : public eng::Component {
 public:
  /// Leftmost and rightmost camera x, in world units.
  static constexpr float kMinX = 0;
  static constexpr float kMaxX = 14;
  /// The camera sits this far left of the fighter (before `offset`), in world units.
  static constexpr float kLead = 2;

  /// The fighter (set in the scene).
  eng::Handle<eng::GameObject> Player;
  /// Only x is used: a horizontal shift of the camera relative to the fighter (set in the scene).
  eng::Vec2 offset{};

 protected:
  /// After the fighter moved this frame; y is pinned to 0 (the camera never moves vertically).
  void LateUpdate() override;
};

}  // namespace game
