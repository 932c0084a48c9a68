#pragma once
// Draws the popup on screen of a GamePopupDialog: a dimmed backdrop, a rounded panel with a
// shadow, the title, the message and the button, in HUD units (the fixed camera's 17.8 x 10).

#include "engine/core/draw.h"

namespace eng {

class GamePopupDialog;

class PopupView final : public Drawable {
 public:
  PopupView();

  /// Draws the current popup, nothing when none is up.
  void Draw(Painter& painter) override;

  /// The button's rectangle in HUD units: a press inside it dismisses the popup.
  static constexpr Rect kButton{-1.2f, -1.85f, 2.4f, 0.9f};
  static constexpr Rect kPanel{-4.6f, -2.3f, 9.2f, 4.6f};
  /// Drawn above the game's HUD and the advert screen.
  static constexpr int kSortingLayer = 1000;

  GamePopupDialog* dialog = nullptr;  // cleared by the dialog when it goes
};

}  // namespace eng
