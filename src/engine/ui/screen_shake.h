#pragma once
// ScreenShake: a short, decaying jolt for the world camera's `shake` offset. The offset only,
// never the camera's transform, so whatever follows or clamps the camera stays exact. Whether the
// player wants it is the settings' camera_shake, asked by whoever kicks.

#include "engine/core/math.h"

namespace eng {

class ScreenShake {
 public:
  /// Starts (or strengthens) a shake of `amplitude` world units lasting `duration` seconds.
  void Kick(float amplitude = 0.15f, float duration = 0.2f);
  /// Advances by `dt` seconds and returns the offset to put in Camera::shake (world units).
  Vec2 Advance(float dt);
  bool active() const { return left_ > 0; }
  /// Ends the jolt at once: the next Advance gives no offset.
  void Stop() { left_ = 0; }

 private:
  float amplitude_ = 0, duration_ = 0, left_ = 0, phase_ = 0;
};

}  // namespace eng
