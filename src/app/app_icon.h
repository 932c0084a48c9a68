#pragma once
// The desktop icon, drawn by the game's own renderer: the logo emblem on the menu's sky.

#include <string>

namespace eng {
class Engine;
}

namespace app {

/// The scene that shows only the emblem, for the icon's one frame.
inline constexpr const char* kIconScene = "AppIcon";
/// The icon's size in pixels: the window's 16:9 at its smallest readable size.
inline constexpr int kIconWidth = 256;
inline constexpr int kIconHeight = 144;

/// Registers kIconScene on `engine` (after the content is registered).
void RegisterIconScene(eng::Engine& engine);

}  // namespace app
