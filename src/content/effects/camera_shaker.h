#pragma once
// CameraShaker: sits on the world camera and jolts its `shake` offset, gently, when a heavy blow
// lands (a fighter's skill, a boss's strike) and a little less at the last step of a combo.
// Honours the player's camera_shake setting.

#include "engine/core/component.h"
#include "engine/ui/screen_shake.h"

namespace content {

class CameraShaker : public eng::Component {
 public:
  static constexpr float kAmplitude = 0.1f;  // world units
  static constexpr float kDuration = 0.18f;  // seconds
  static constexpr float kFinisherAmplitude = 0.05f;
  static constexpr float kFinisherDuration = 0.12f;

  void Kick();
  void KickFinisher();
  /// Advances by `dt` seconds and writes the camera's shake (Update does this each frame).
  void Advance(float dt);
  bool shaking() const { return shake_.active(); }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  bool ShakeWanted() const;

  eng::ScreenShake shake_;
  int subscription_ = 0;
  int landed_ = 0;
};

}  // namespace content
