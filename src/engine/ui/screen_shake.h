#pragma once
// ScreenShake: a short, decaying jolt for the world camera's `shake` offset. The offset only,
// never the camera's transform, so whatever follows or clamps the camera stays exact.

#include <string>

#include "engine/core/math.h"

namespace eng {

class ScreenShake {
 public:
  /// The player's `camera_shake` setting; when off, Kick does nothing.
  static inline bool enabled = true;
  /// The settings file a switch in the game writes to (set by the app), empty: not remembered.
  static inline std::string settingsFile;

  /// Turns the shake on or off from the game's settings, remembered in `settingsFile`.
  static void Switch(bool on);

  /// Starts (or strengthens) a shake of `amplitude` world units lasting `duration` seconds.
  void Kick(float amplitude = 0.15f, float duration = 0.2f);
  /// Advances by `dt` seconds and returns the offset to put in Camera::shake (world units).
  Vec2 Advance(float dt);
  bool active() const { return left_ > 0; }

 private:
  float amplitude_ = 0, duration_ = 0, left_ = 0, phase_ = 0;
};

}  // namespace eng
