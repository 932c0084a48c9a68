#pragma once
// A reason the game cannot start, shown to a player who started it from a desktop and so never
// sees stderr.

#include <string>

namespace eng {

/// A message box with `text` when a real display is there; nothing under a dummy or offscreen
/// video driver (tests, scripts) or without a display. Waits for the player to close it.
void ShowStartProblem(const std::string& title, const std::string& text);

}  // namespace eng
