#pragma once
// The enemies' pictures: arrows, boss shots, the bomb, blood, blasts, the laser's impact, boss 4's
// ultimate, and the weapon looks the EquipmentEnemyController puts in the rigs' "weapon" slot
// ("enemy_weapon_<group>_<look>", looks 0..4 by map).

#include <string>
#include <string_view>

#include "content/art/sprite_def.h"

namespace eng {
class SpriteAtlas;
}

namespace content {

inline constexpr int kEnemyWeaponLooks = 5;

SpriteTable EnemySprites();
/// "enemy_weapon_<group>_<look>", group 'A'..'I'.
std::string EnemyWeaponSprite(char group, int look);
/// Where the grip sits in a weapon look: the region's centre along the hand bone, world units at
/// the rig's 1.7-unit proportions.
eng::Vec2 EnemyWeaponOffset(char group);
void RegisterEnemySprites(eng::SpriteAtlas& atlas);

}  // namespace content
