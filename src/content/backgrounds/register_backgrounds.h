#pragma once
// The battle's background and weather templates: "BG/0".."BG/5" and "Weather/0".."Weather/2".
// The battle controller creates one of each under its `pointBg` and `pointWeather` parents at
// local (0, 0); those parents sit at the world origin, so layer units are world units.

namespace eng {
class Engine;
}

namespace content {

inline constexpr int kBackgroundCount = 6;
inline constexpr int kWeatherCount = 3;

/// Registers the six backgrounds and three weathers in the engine's resources. "BG/n" builds a
/// root with its Far, Mid, Near and Ground layers as children; "Weather/n" (0 rain, 1 snow,
/// 2 falling leaves) a root with a far and a near particle field, and for rain and snow a veil
/// over the far layers.
void RegisterBackgrounds(eng::Engine& engine);

}  // namespace content
