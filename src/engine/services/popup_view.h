#pragma once
// Draws the popup on screen of a GamePopupDialog: a dimmed backdrop, a rounded panel with a
// shadow, the title, the message and the button, in HUD units (the fixed camera's 17.8 x 10).
// The pieces are shared with the other prompts drawn over the game, so they all look alike.

#include <string_view>

#include "engine/core/draw.h"

namespace eng {

class GamePopupDialog;

/// The prompts' common look, in HUD units.
namespace popup_look {
inline constexpr Color kTitle = Color::Hex(0x8a3b12);
inline constexpr Color kText = Color::Hex(0x2a2620);
inline constexpr Color kButtonText = Color::Hex(0xffffff);

/// The view dimmed, and the framed panel on it (its drop shadow when `shadow`).
void Panel(Painter& p, Rect panel, bool shadow);
/// A centred line no wider than `width`: long texts shrink rather than spill off the panel.
void FittedText(Painter& p, std::string_view text, Vec2 at, float height, float width, Color color, bool bold);
/// A rounded button filled with `fill` (rimmed with `rim` when it has one), its caption in the
/// middle.
void Button(Painter& p, Rect box, Color fill, const Color* rim, std::string_view caption, float height);
}  // namespace popup_look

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
