#pragma once
// A button whose collider refuses presses (a tutorial lock, a cooldown, a potion being drunk)
// shows it: its picture dims, the way the fighter dims a skill on its cooldown. Without it a
// button locked by the tutorial looks live and a press on it seems lost.

#include "engine/core/component.h"

namespace content {

class LockedLook final : public eng::Component {
 public:
  /// The picture's alpha while locked (the fighter's own cooldown look).
  static constexpr float kLockedAlpha = 0.3f;

 protected:
  void LateUpdate() override;

 private:
  bool seen_ = false;
  bool locked_ = false;
};

}  // namespace content
