#pragma once
// The designer-set numbers of each enemy resource "Enemy/<id>": its rig, body size, walking speed
// and reach, found by the kind's group or boss number.

#include <array>
#include <string_view>

#include "game/enemies/enemy_tables.h"

namespace content {

struct EnemyKind {
  std::string_view rig;  // under assets/
  float height;          // world units, as drawn
  float width;           // of the body collider
  float speed;           // units per second (`speed`)
  float reach;           // horizontal (`distanceAttack`)
  unsigned accent = 0;   // a boss's own colour, 0xRRGGBB (its entrance); 0 for the rank and file
};

// Per group A..I (the rank and file of a group share their rig and build), then bosses 1..6
// (boss 3 never walks; boss 4 walks at a fixed 1.5), each boss with the accent of its rig
// (scripts/make_enemy_rigs.py).
inline constexpr auto kGroupRows = std::to_array<EnemyKind>({
    {"skeletons/enemy_A.json", 1.6f, 0.42f, 1.5f, 1.0f},    // A: clubs
    {"skeletons/enemy_B.json", 1.62f, 0.38f, 2.0f, 0.9f},   // B: twin daggers, runners
    {"skeletons/enemy_C.json", 1.7f, 0.42f, 1.4f, 1.1f},    // C: swords and helmets
    {"skeletons/enemy_D.json", 1.75f, 0.46f, 1.3f, 1.15f},  // D: axes, horned
    {"skeletons/enemy_E.json", 1.9f, 0.6f, 1.0f, 1.3f},     // E: hammers, the heaviest
    {"skeletons/enemy_F.json", 1.5f, 0.36f, 1.2f, 6.0f},    // F: archers, shoot from afar
    {"skeletons/enemy_G.json", 1.62f, 0.4f, 1.5f, 1.6f},    // G: spears
    {"skeletons/enemy_H.json", 1.8f, 0.5f, 1.2f, 1.2f},     // H: mace and shield
    {"skeletons/enemy_I.json", 1.85f, 0.52f, 1.1f, 1.9f},   // I: halberds
});
inline constexpr auto kBossRows = std::to_array<EnemyKind>({
    {"skeletons/boss_1.json", 2.8f, 0.9f, 1.6f, 2.0f, 0xd8432f},
    {"skeletons/boss_2.json", 2.7f, 0.7f, 2.2f, 2.6f, 0x9b5de5},
    {"skeletons/boss_3.json", 3.2f, 0.9f, 0.0f, 2.5f, 0x35d0e0},
    {"skeletons/boss_4.json", 3.6f, 1.2f, 1.5f, 1.2f, 0xff8a1f},
    {"skeletons/boss_5.json", 2.9f, 0.7f, 2.4f, 3.0f, 0xe8b931},
    {"skeletons/boss_6.json", 3.4f, 0.9f, 1.8f, 3.5f, 0xc0183a},
});

/// The row of enemy type id `id`: its group's, or its boss's.
constexpr const EnemyKind& KindOf(int id) {
  const game::enemy_tables::KindRow& kind = game::enemy_tables::Kind(id);
  return kind.isBoss() ? kBossRows[static_cast<std::size_t>(kind.boss - 1)]
                       : kGroupRows[static_cast<std::size_t>(kind.group - 'A')];
}

constexpr bool EveryKindHasItsRow() {
  for (int id = 0; id < game::enemy_tables::kKinds; ++id) {
    const game::enemy_tables::KindRow& kind = game::enemy_tables::Kind(id);
    const std::size_t row = static_cast<std::size_t>(kind.isBoss() ? kind.boss - 1 : kind.group - 'A');
    if (row >= (kind.isBoss() ? kBossRows.size() : kGroupRows.size())) return false;
  }
  return true;
}
static_assert(EveryKindHasItsRow());

}  // namespace content
