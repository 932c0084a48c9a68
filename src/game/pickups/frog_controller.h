#pragma once
// FrogController: a frog that crosses the background: 20 units to the right in 54 s, then again
// from where it started, for ever.

#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace game {

class FrogController : public eng::Component {
 public:
  static constexpr float kCrossing = 20;         // world units
  static constexpr float kCrossingSeconds = 54;

 protected:
  void Start() override;

 private:
  eng::Tween crossing_;
};

}  // namespace game
