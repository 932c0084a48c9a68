#pragma once
// Every named picture of the game, family by family. The atlas registration walks these tables;
// the names are the ones buttons, shop rows and pickups ask for.

#include <span>
#include <string_view>

#include "content/art/sprite_def.h"

namespace content {

SpriteTable WeaponIconSprites();   // shop pictures of the ten weapons by level
SpriteTable SkillButtonSprites();  // the two skill buttons of each weapon
SpriteTable HudSprites();          // battle buttons, bars, counters, buff icons
SpriteTable MenuSprites();         // round menu buttons, plates, panels, stars, hand, logo
SpriteTable MapSprites();          // region emblems, stage buttons, endless badge, gifts
SpriteTable ShopSprites();         // shop rows, price groups, marks, tabs, item pictures
SpriteTable PickupSprites();       // coins, buff drops and shots in the battle
SpriteTable WeaponPieceSprites();  // the weapon a rig holds, by weapon and level

/// The families above, in that order.
std::span<const SpriteTable> SpriteFamilies();

/// Calls `visit(const SpriteDef&)` for every sprite of every family.
template <class Visitor>
void ForEachSprite(Visitor&& visit) {
  for (SpriteTable family : SpriteFamilies())
    for (const SpriteDef& sprite : family) visit(sprite);
}

/// The sprite named `name`, or null.
const SpriteDef* FindSprite(std::string_view name);

}  // namespace content
