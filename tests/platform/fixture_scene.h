#pragma once
// A small scene used only by the drawing tests: shapes on a scrolled world, a Vietnamese text
// line, a half-full clipped bar, a tinted sprite and a HUD panel over a world bar.

#include <functional>
#include <vector>

#include "engine/core/math.h"

namespace eng {
class Engine;
}

namespace fixture {

inline constexpr const char* kSceneName = "Fixture";
inline constexpr const char* kText = "Chiến thắng! Người chơi";

/// Registers the scene (and its sprites) in `engine`.
void RegisterFixtureScene(eng::Engine& engine);

/// A pixel of a 1280x720 frame of the scene and the colour it must show.
struct PixelCheck {
  const char* what;
  int x, y;
  eng::Color expected;
};
const std::vector<PixelCheck>& FixtureChecks();

/// The band of the text line: pixels of its colour inside, none at its sides.
struct TextBand {
  int top, bottom, left, right;
};
TextBand FixtureTextBand();

}  // namespace fixture
