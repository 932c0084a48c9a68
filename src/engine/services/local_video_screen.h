#pragma once
// Draws a LocalVideoPlayer's clip over the whole HUD: a dusk sea whose waves roll and break, a
// shower of coins, the countdown, a progress bar and the skip / close button.

#include "engine/core/draw.h"

namespace eng {

class LocalVideoPlayer;

class LocalVideoScreen final : public Drawable {
 public:
  LocalVideoScreen();

  /// Draws the clip at the player's current time; nothing while no clip is on screen.
  void Draw(Painter& painter) override;

  /// The skip / close button in HUD units (top-left of the clip).
  static constexpr Rect kCloseButton{-8.3f, 3.75f, 1.9f, 0.8f};
  /// The clip's picture, 16:9, in HUD units.
  static constexpr Rect kFrame{-7.0f, -3.9375f, 14.0f, 7.875f};
  /// Drawn above the game's HUD, below popups.
  static constexpr int kSortingLayer = 900;

  LocalVideoPlayer* player = nullptr;  // cleared by the player when it goes
};

}  // namespace eng
