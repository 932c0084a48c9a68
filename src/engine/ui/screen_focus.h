#pragma once
// Keyboard and pad focus over the buttons a screen shows: the arrows (or the d-pad and stick)
// move to the nearest button that way, Enter (A) presses it through the pointer input as a key
// presses its button, so a locked button takes no focus and no press. Esc (B) presses the first
// of `backTargets` in reach, or goes on to the key bindings when there is none.
//
// - The buttons are what the pointer input would press at their centre: shown, unlocked, not
//   covered by a panel or a veil, and not a whole panel's background.
// - Put it on a node at the origin of a menu scene, or under a panel that is shown and hidden:
//   it takes the menu keys while enabled. It draws the frame round the focused button (HUD).

#include <string>
#include <vector>

#include "engine/core/draw.h"
#include "engine/core/handle.h"
#include "engine/ui/clickable_layout.h"
#include "engine/ui/focus_navigator.h"

namespace eng {

class ScreenFocus : public Drawable, public FocusLayer {
 public:
  ScreenFocus();

  /// What Esc / B presses: the first of these buttons in reach.
  std::vector<std::string> backTargets;

  /// The buttons that can take the focus now, in reading order (top to bottom, left to right).
  std::vector<ClickableBox> Candidates() const;
  /// Whether `box` can take the focus: shown, unlocked, button-sized, on screen and uncovered.
  bool InReach(const ClickableBox& box) const;
  GameObject* focused() const { return focus_.get(); }

  bool OnMenuKey(MenuKey key) override;
  void Draw(Painter& painter) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Move(MenuKey direction);
  bool PressNow(GameObject& object);

  Handle<GameObject> focus_;
};

}  // namespace eng
