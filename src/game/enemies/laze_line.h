#pragma once
// LazeLine: a two-point line in world space (boss 3's aiming and firing lines), drawn as a glowing
// beam: a wide soft outer band and a bright core.

#include <array>

#include "engine/core/draw.h"

namespace game {

class LazeLine : public eng::Drawable {
 public:
  /// Ends of the line in world units; index 1 is the end the laser moves.
  std::array<eng::Vec2, 2> positions{};
  float width = 0.08f;  // world units
  eng::Color color = eng::Color::Hex(0xff3b3b);
  eng::Color core = eng::Color::Hex(0xfff1e0);

  /// Drawn only once lit: a firing line waits, unseen, for the shot.
  bool lit = true;

  void SetPosition(int index, eng::Vec2 world) { positions[static_cast<std::size_t>(index & 1)] = world; }
  void Draw(eng::Painter& painter) override;
};

}  // namespace game
