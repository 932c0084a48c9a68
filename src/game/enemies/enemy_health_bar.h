#pragma once
// EnemyHealthBar: the small bar over an enemy, drawn clipped from the left by `clipX` (the clip
// rectangle (x, 0, 1, 1)): 0 full, 1 and beyond empty. Where bars of a crowd overlap, the later
// ones are drawn raised above the earlier, so each reads on its own (drawing only: the bar and
// its enemy stay where they are).

#include <cstdint>
#include <vector>

#include "engine/core/draw.h"

namespace game {

class EnemyHealthBar : public eng::Drawable {
 public:
  /// Left edge of the shown part, as a fraction of the bar's width.
  float clipX = 0;
  float width = 0.8f;   // world units
  float height = 0.09f;
  eng::Color fill = eng::Color::Hex(0xd83a2e);
  eng::Color back = eng::Color::Hex(0x1a1a1a, 0.75f);

  /// How far above its place the bar is drawn now, world units (0 while empty: it is not drawn).
  float Lift() const;

  void Draw(eng::Painter& painter) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool Shown() const { return clipX < 1; }
  /// Lifts every shown bar in one pass over the crowd, looking only at its neighbours.
  static void PlaceAll();

  static std::vector<EnemyHealthBar*>& Live();
  float lift_ = 0;  // set by PlaceAll
};

}  // namespace game
