#pragma once
// The fighter's ten weapon bodies as rigs: one shared stick-fighter skeleton (1.7 units, root at
// the feet, facing right) dressed from two tables per weapon: what the game times (the weapon's
// drawing, clip speed, the moves its combo and skills were tuned with) and what the body shows
// (its guard, breathing, gait and blows); colours from the weapon palette. Built as rig JSON and
// read through the skeleton loader, so every body passes the same checks as a rig file.

#include <memory>
#include <string>

namespace eng {
class SkeletonData;
}

namespace content {

inline constexpr int kFighterWeapons = 10;

/// Rig JSON of weapon `weapon` (0..9), in the format of assets/skeletons/README.md.
std::string FighterRigJson(int weapon);
/// The loaded rig of weapon `weapon`, built once and shared.
std::shared_ptr<const eng::SkeletonData> FighterRig(int weapon);

/// The back hand holds a piece too (the fists' second glove, the zed's second blade).
bool FighterTwoHanded(int weapon);
/// The weapon's accent from the palette, 0xRRGGBB: its scarf, blur and skill light (ghost
/// trails take it up too).
unsigned FighterAccent(int weapon);

/// Slot names the weapon skins dress (EquipmentController).
inline constexpr const char* kWeaponSlot = "weapon";
inline constexpr const char* kWeaponSlotBack = "weapon_back";

}  // namespace content
