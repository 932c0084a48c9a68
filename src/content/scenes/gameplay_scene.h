#pragma once
// The battle scene "GamePlay": the ground and its end walls, the two cameras, the background,
// weather and panel anchors, the HUD, the pause and win panels, the battle controller and the
// wave spawner, and the key bindings of the battle buttons. The fighter is the object tagged
// "Player" (its controller loads its body, "Player/n"); the enemies come from "Enemy/n" and the
// dog's placeholder waits for its own template.

#include <array>
#include <string_view>

namespace eng {
class Engine;
}

namespace content {

inline constexpr std::string_view kGamePlaySceneName = "GamePlay";

/// Top of the ground ("Platform") in world units; the fighters' feet stand on it.
inline constexpr float kGroundTop = -2.3f;
/// The arena's end walls ("TheEnd"), just outside the fighter's walk range -5..18.5.
inline constexpr float kEndWallLeftX = -5.3f;
inline constexpr float kEndWallRightX = 18.8f;

/// Every atlas sprite the scene and its loss panel name; the art draws each one.
extern const std::array<std::string_view, 36> kGamePlaySprites;

/// Registers the scene and the loss panel's template "systemLose".
void RegisterGamePlayScene(eng::Engine& engine);
/// Builds the scene now (the scene's builder).
void BuildGamePlayScene(eng::Engine& engine);

}  // namespace content
