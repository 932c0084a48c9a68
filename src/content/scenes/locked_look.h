#pragma once
// A button whose collider refuses presses (a tutorial lock, a cooldown, a potion being drunk)
// shows it: its picture dims, the way the fighter dims a skill on its cooldown. Without it a
// button locked by the tutorial looks live and a press on it seems lost. A press it refuses shakes
// it and plays the refusal cue, so the player sees the press was heard.
//
// A button drawn by its children (a shop row, a tab: a plate, icons and texts) has no picture of
// its own to dim; fading its children one by one would fight whoever sets their colours, so a
// translucent veil is laid over the whole button instead. Its texts stay readable under it, as
// an inactive control's need not meet the contrast floor of live ones.

#include "content/art/palette.h"
#include "engine/core/component.h"
#include "engine/core/draw.h"
#include "engine/core/handle.h"

namespace eng {
class Clickable;
class GameObject;
class SpriteRenderer;
}  // namespace eng

namespace content {

/// The shade laid over a locked button that has no picture of its own: the button's box,
/// drawn over everything the button's children draw.
class LockedVeil final : public eng::Drawable {
 public:
  eng::Rect area;
  eng::Color color;
  void Draw(eng::Painter& painter) override;
  bool LocalBounds(eng::Rect& out) const override {
    out = area;
    return true;
  }
};

class LockedLook final : public eng::Component {
 public:
  /// The picture's alpha while locked (the fighter's own cooldown look).
  static constexpr float kLockedAlpha = 0.3f;
  /// The refusal's shake: units each way, and real seconds of each of its four passes.
  static constexpr float kShake = 0.1f, kShakePass = 0.05f;

  /// What the veil of a button with no picture of its own fades it toward: the dark the shop's
  /// rows and tabs sit on, unless the button sits on something else.
  eng::Color veilColor = palette::kLockedShade;

  /// Answers a press the button's collider refused: the refusal cue, and a shake.
  void Refuse();

 protected:
  void OnEnable() override;
  void Start() override;
  void LateUpdate() override;

 private:
  void ShowVeil(bool shown);

  // Found once: the per-frame check is then one flag compare per button.
  eng::Handle<eng::Clickable> click_;
  eng::Handle<eng::SpriteRenderer> sprite_;
  eng::Handle<LockedVeil> veil_;  // made the first time a picture-less button locks
  bool seen_ = false;
  bool locked_ = false;
  double shakeEnds_ = 0;  // real time
};

}  // namespace content
