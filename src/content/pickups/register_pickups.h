#pragma once
// The templates of the battle ground's small things: the dropped coin and the two buff pickups
// (the enemies' `Item` 0, 1 and 2), the two companions ready to be placed in the battle scene,
// and the ornaments.
//
// Physics: every pickup and companion touches through a trigger on its root (coins and buffs on
// the "Item" layer, the dog on "Player") and stands on the ground through a small solid "Feet"
// child on the "Effect" layer, which SetPickupCollisions lets touch only "Ground", so that coins
// and the dog neither bump the fighter nor each other.

#include <string_view>

namespace eng {
class Engine;
}

namespace content {

// The drops keep the paths the enemies' `Item` list loads; registered after the enemies' plain
// stand-ins, these replace them.
inline constexpr std::string_view kCoinPath = "Drop/Coin";          // tagged "Coin"
inline constexpr std::string_view kAttackItemPath = "Drop/Attack";  // tagged "Attack"
inline constexpr std::string_view kDefenseItemPath = "Drop/Defense";  // tagged "Defense"
inline constexpr std::string_view kDogPath = "Companion/Dog";         // named "DOG"
inline constexpr std::string_view kTinkerPath = "Companion/Tinker";   // the fairy
inline constexpr std::string_view kFrogPath = "Ornament/Frog";
inline constexpr std::string_view kCrystalPath = "Ornament/Crystal";  // a spinning crystal
inline constexpr std::string_view kCairnBurstPath = "Effect/CairnBurst";  // a cairn whose stones scatter

inline constexpr std::string_view kDogRig = "skeletons/dog.json";
inline constexpr std::string_view kFairyRig = "skeletons/fairy.json";
inline constexpr std::string_view kFrogRig = "skeletons/frog.json";
inline constexpr std::string_view kCairnRig = "skeletons/cairn.json";

/// Registers the templates above, the crystal's sprite, and the sorting-layer names that
/// SortLayerInGame looks up.
void RegisterPickups(eng::Engine& engine);

/// The collision rule the pickups stand by: the "Effect" layer touches only "Ground". Scenes
/// with pickups call it when they are built.
void SetPickupCollisions(eng::Engine& engine);

}  // namespace content
