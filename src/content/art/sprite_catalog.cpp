/*
 * Gathers the family tables into one list and looks sprites up in it by name.
 */
#include "content/art/sprite_catalog.h"

#include <array>

namespace content {

std::span<const SpriteTable> SpriteFamilies() {
  // Static, because the returned span points into this array.
  static const std::array<SpriteTable, 8> families{WeaponIconSprites(), SkillButtonSprites(), HudSprites(),
                                                   MenuSprites(),       MapSprites(),         ShopSprites(),
                                                   PickupSprites(),     WeaponPieceSprites()};
  return families;
}

// A linear search in family order; if a name occurs twice, the earlier one wins.
const SpriteDef* FindSprite(std::string_view name) {
  for (SpriteTable family : SpriteFamilies())
    for (const SpriteDef& sprite : family)
      if (sprite.name == name) return &sprite;
  return nullptr;
}

}  // namespace content
