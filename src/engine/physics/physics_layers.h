#pragma once
// The named physics layers. A GameObject's layer() picks its row; the physics world's collision
// matrix says which layers touch, and ray casts take a mask of layer bits.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "engine/physics/physics_types.h"

namespace eng {

class PhysicsLayers {
 public:
  static constexpr int kDefault = 0;
  static constexpr int kPlayer = 1;
  static constexpr int kEnemy = 2;
  static constexpr int kGround = 3;
  static constexpr int kItem = 4;
  static constexpr int kEffect = 5;
  static constexpr int kProjectile = 6;
  static constexpr int kRagdoll = 7;
  static constexpr int kEnemyShot = 8;

  /// Names by layer index; unnamed layers are empty and can still be used by number.
  static constexpr std::array<std::string_view, kLayerCount> kNames = {
      "Default",     // 0
      "Player",      // 1 the fighter, its clone and its companions
      "Enemy",       // 2 ordinary enemies and bosses
      "Ground",      // 3 the battle ground and the end walls
      "Item",        // 4 coins and buff pickups
      "Effect",      // 5 splashes, explosions, and the feet coins stand on (gameplay: not show-only)
      "Projectile",  // 6 arrows, bullets, bombs
      "Ragdoll",     // 7 the pieces of dead enemies: show-only, in a physics world of their own
      "EnemyShot",   // 8 the enemies' own shots (arrows, boss 4's): they pass through enemies unheard
  };

  /// The layer called `name` (exact match), or -1.
  static constexpr int NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
      if (kNames[static_cast<std::size_t>(i)] == name) return i;
    return -1;
  }
  /// The name of `layer`, empty when it has none or is out of 0..31.
  static constexpr std::string_view LayerToName(int layer) {
    return layer >= 0 && layer < kLayerCount ? kNames[static_cast<std::size_t>(layer)] : std::string_view{};
  }
  /// The bit of one layer; 0 for a layer out of range.
  static constexpr std::uint32_t Bit(int layer) {
    return layer >= 0 && layer < kLayerCount ? 1u << static_cast<unsigned>(layer) : 0u;
  }
  /// A mask with the bits of the named layers; unknown names add nothing.
  static constexpr std::uint32_t GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view n : names) mask |= Bit(NameToLayer(n));
    return mask;
  }
};

}  // namespace eng
