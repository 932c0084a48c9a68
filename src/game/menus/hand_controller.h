#pragma once
// HandController: the map's pointing hand. It bobs between where it was put and a height, on
// real time, so it keeps moving whatever the time scale.

#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace game {

class HandController : public eng::Component {
 public:
  static constexpr float kBobSeconds = 0.5f;
  static constexpr float kTypeOneDrop = 0.3f;  // world units a type-1 hand bobs down by

  int type = 0;  // designer-set: 1 bobs on its own when enabled

  /// Starts bobbing towards world height `posY` (units) and back, forever.
  void Move(float posY);

 protected:
  void OnEnable() override;

 private:
  eng::Tween bob_;
};

}  // namespace game
