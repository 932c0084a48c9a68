#pragma once
// ShotSprite: the drawn look of the enemies' small things (arrows, boss shots, bombs, blood
// splashes, blasts, the laser impact, drop items), picked by `sprite` name and animated by age.
// Unknown names draw nothing.

#include <string>
#include <string_view>

#include "engine/core/draw.h"

namespace game {

class ShotSprite : public eng::Drawable {
 public:
  /// The look: one of kSprites.
  std::string sprite;
  /// Size of the look, world units (its largest extent).
  float size = 0.5f;
  /// Seconds since it appeared (bursts grow and fade with it).
  float age = 0;

  static constexpr std::string_view kSprites[] = {
      "arrow",      "katana_shot", "muyeshengfeng01", "boss4_shot",   "bom",      "blood",
      "blood1",     "boom_blast",  "cross_blast",     "laze_impact",  "ulti",     "coin",
      "buff_attack", "buff_defense"};
  static bool Known(std::string_view name);

  void Draw(eng::Painter& painter) override;

 protected:
  void Update() override;
};

}  // namespace game
