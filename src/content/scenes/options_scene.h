#pragma once
// The options panel as a template any scene can open over itself ("OptionsPanel"), and the
// scene "Options" that shows it alone (tests, screenshots); leaving that scene goes to the menu.

#include <string_view>

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace content {

inline constexpr std::string_view kOptionsPanelPath = "OptionsPanel";

/// Registers the panel template and the "Options" scene.
void RegisterOptionsScene(eng::Engine& engine);
/// Opens the panel over the current scene (closed by its own back row or Esc).
eng::GameObject& OpenOptionsPanel(eng::Engine& engine);

}  // namespace content
