#pragma once
// The enemies' pictures: arrows, boss shots, the bomb, blood, blasts, the laser's impact, boss 4's
// ultimate, and the weapon looks the EquipmentEnemyController puts in the rigs' "weapon" slot
// ("enemy_weapon_<group>_<look>", looks 0..4 by map).

#include <span>
#include <string_view>

#include "content/art/sprite_def.h"

namespace eng {
class SpriteAtlas;
}

namespace content {

inline constexpr int kEnemyWeaponLooks = 5;

SpriteTable EnemySprites();
/// "enemy_weapon_<group>_<look>", group 'A'..'I' (a view of a constant table).
std::string_view EnemyWeaponSprite(char group, int look);
/// The names of a group's looks, 0..kEnemyWeaponLooks-1 (empty for an unknown group).
std::span<const std::string_view> EnemyWeaponLooks(char group);
/// Where the grip sits in a weapon look: the region's centre along the hand bone, world units at
/// the rig's 1.7-unit proportions.
eng::Vec2 EnemyWeaponOffset(char group);
void RegisterEnemySprites(eng::SpriteAtlas& atlas);

}  // namespace content
