#pragma once
// The scenes that lead to a battle: the splash "LoadingSpash", the main menu "Menu", the stage
// map "SelectMap" and the loading screen "Loading", and the map's hand template.

#include <string_view>

namespace eng {
class Engine;
}

namespace content {

/// Path of the map's pointing hand (a HandController over a "hand_pointer" picture).
inline constexpr std::string_view kHandTutorialPath = "HandTutorial";
/// The loading screen's figure.
inline constexpr std::string_view kLoadingRunnerRig = "skeletons/loading_runner.json";

/// Registers the four scenes and the hand template.
void RegisterMenuScenes(eng::Engine& engine);

void BuildSplashScene(eng::Engine& engine);
void BuildMenuScene(eng::Engine& engine);
void BuildMapScene(eng::Engine& engine);
void BuildLoadingScene(eng::Engine& engine);

}  // namespace content
