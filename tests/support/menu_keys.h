#pragma once
// A player on the keyboard: a key pressed and let go through the button input (the path the
// platform feeds), one frame run after it; and where a screen's focus is and can go.

#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button_input.h"
#include "engine/ui/screen_focus.h"

namespace test_support {

/// Pressed and let go; the press acts in the next frame the engine runs.
inline void TapKey(eng::Engine& engine, const char* name) {
  eng::ButtonInput::Get(engine).KeyDown(name);
  eng::ButtonInput::Get(engine).KeyUp(name);
}

inline void PressKey(eng::Engine& engine, const char* name) {
  TapKey(engine, name);
  engine.Step(1 / 60.f);
}

inline std::string FocusedName(const eng::ScreenFocus& focus) {
  return focus.focused() ? focus.focused()->name() : "";
}

inline std::vector<std::string> FocusOrder(const eng::ScreenFocus& focus) {
  std::vector<std::string> names;
  for (const eng::ClickableBox& b : focus.Candidates()) names.push_back(b.name);
  return names;
}

/// Every button the arrows reach from where the focus is, walking each way in turn many times.
inline std::set<std::string> ReachedByArrows(eng::Engine& engine, const eng::ScreenFocus& focus) {
  std::set<std::string> seen;
  for (int round = 0; round < 6; ++round)
    for (const char* k : {"Right", "Down", "Right", "Left", "Up", "Down", "Down", "Left"}) {
      PressKey(engine, k);
      seen.insert(FocusedName(focus));
    }
  return seen;
}

}  // namespace test_support
