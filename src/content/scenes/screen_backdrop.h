#pragma once
// The painted backdrops of the splash, the main menu and the loading screen: whole-view
// drawings that move a little on real time (waves, drifting light, the loading screen's
// running ground and its bar).

#include <cstdint>

#include "engine/core/draw.h"

namespace content {

class ScreenBackdrop : public eng::Drawable {
 public:
  enum class Look : std::uint8_t { Splash, Menu, Loading };

  explicit ScreenBackdrop(Look look);

  Look look;
  /// Loading only: seconds the bar takes to fill (the screen's fixed wait).
  float fillSeconds = 5.5f;

  void Draw(eng::Painter& painter) override;
  bool LocalBounds(eng::Rect& out) const override;

 protected:
  void Update() override;

 private:
  void DrawSplash(eng::Painter& p);
  void DrawMenu(eng::Painter& p);
  void DrawLoading(eng::Painter& p);

  float clock_ = 0;  // seconds of real time since the scene started
  float gameClock_ = 0;  // seconds of game time (the bar follows the loading screen's wait)
};

}  // namespace content
