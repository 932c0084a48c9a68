#pragma once
// Rotate: spins its object about the vertical axis at 100 degrees per second, the turn of a
// coin or a wheel seen side-on. The flat world has no depth, so the turn about y shows as the
// object's width: its x scale follows cos(angle).

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class Rotate : public eng::Component {
 public:
  static constexpr float kDegreesPerSecond = 100;

  struct Euler {
    float x = 0, y = 0, z = 0;  // degrees
  };
  /// The current Euler angles; y grows by 100 degrees per second.
  Euler angle;

 protected:
  void Start() override;
  void Update() override;

 private:
  eng::Vec2 startScale_{1, 1};
};

}  // namespace game
