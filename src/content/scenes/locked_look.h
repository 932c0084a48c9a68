#pragma once
// A button whose collider refuses presses (a tutorial lock, a cooldown, a potion being drunk)
// shows it: its picture dims, the way the fighter dims a skill on its cooldown. Without it a
// button locked by the tutorial looks live and a press on it seems lost. A press it refuses shakes
// it and plays the refusal cue, so the player sees the press was heard. A button with no picture
// of its own (a shop row, whose texts must stay readable) only shakes.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class Clickable;
class SpriteRenderer;
}  // namespace eng

namespace content {

class LockedLook final : public eng::Component {
 public:
  /// The picture's alpha while locked (the fighter's own cooldown look).
  static constexpr float kLockedAlpha = 0.3f;
  /// The refusal's shake: units each way, and real seconds of each of its four passes.
  static constexpr float kShake = 0.1f, kShakePass = 0.05f;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void LateUpdate() override;

 private:
  // Found once: the per-frame check is then one flag compare per button.
  eng::Handle<eng::Clickable> click_;
  eng::Handle<eng::SpriteRenderer> sprite_;
  bool seen_ = false;
  bool locked_ = false;
  int refusedSubscription_ = 0;
  double shakeEnds_ = 0;  // real time
};

}  // namespace content
