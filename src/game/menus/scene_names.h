#pragma once
// The game's scenes and the roads between them. Names match case-insensitively, so the loading
// screen's "Gameplay" and the battle panels' "GamePlay" both reach the battle scene.

#include <array>
#include <string_view>

namespace game::scenes {

inline constexpr std::string_view kLoadingSpash = "LoadingSpash";  // the entry scene
inline constexpr std::string_view kMenu = "Menu";
inline constexpr std::string_view kSelectMap = "SelectMap";
inline constexpr std::string_view kShop = "shop";
inline constexpr std::string_view kLoading = "Loading";
inline constexpr std::string_view kGameplay = "Gameplay";  // as the loading screen spells it
inline constexpr std::string_view kGamePlay = "GamePlay";  // as the battle's own panels spell it

/// One road of the scene graph: `from` loads `to`, `delay` seconds after `trigger`.
struct SceneRoute {
  std::string_view from;
  std::string_view to;
  float delay;  // seconds of game time
  std::string_view trigger;
};

// clang-format off
inline constexpr std::array<SceneRoute, 9> kSceneGraph{{
    {kLoadingSpash, kMenu,      2.0f, "scene start"},
    {kMenu,         kSelectMap, 0.2f, "start button"},
    {kSelectMap,    kLoading,   0.0f, "stage or endless button"},
    {kLoading,      kGameplay,  5.5f, "scene start"},
    {kSelectMap,    kShop,      0.2f, "shop button"},
    {kShop,         kSelectMap, 0.4f, "shop back button"},
    {kSelectMap,    kMenu,      0.2f, "menu button"},
    {kGamePlay,     kGamePlay,  0.0f, "next, restart, replay"},
    {kGamePlay,     kSelectMap, 0.0f, "map button"},
}};
// clang-format on

/// The route from `from` to `to` in the graph (names in any case), or null.
const SceneRoute* FindRoute(std::string_view from, std::string_view to);

}  // namespace game::scenes
