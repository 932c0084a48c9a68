#pragma once
// The loss panel "systemLose": created by the battle controller under the scene's middle anchor
// when the fighter dies. It opens vertically, shows the kills and coins, saves, and offers the
// map or a replay.

#include <string_view>

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace content {

inline constexpr std::string_view kSystemLosePath = "systemLose";

/// Builds the panel now (the template's builder).
eng::GameObject& BuildSystemLose(eng::Engine& engine);
void RegisterSystemLoseTemplate(eng::Engine& engine);

}  // namespace content
