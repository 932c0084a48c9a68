#pragma once
// Which weapon routine an "attack" event runs, by weapon and by the clip it fired in. Data, not
// branches: a designer retunes a weapon by editing a row.

#include <array>
#include <string_view>

#include "game/player/player_tables.h"
#include "game/player/weapon_move.h"

namespace game {

inline constexpr int kDispatchClips = 7;
/// Clip columns of the dispatch table.
inline constexpr std::array<std::string_view, kDispatchClips> kDispatchClipNames{
    "attack1", "attack2", "attack3", "attack4", "attack5", "skill1", "skill2"};

// clang-format off
inline constexpr std::array<std::array<WeaponMove, kDispatchClips>, player_tables::kWeapons> kAttackDispatch = [] {
  using M = WeaponMove;
  constexpr M A = M::attack123none, B = M::attack4none;
  return std::array<std::array<M, kDispatchClips>, player_tables::kWeapons>{{
      //  attack1             attack2             attack3             attack4             attack5             skill1            skill2
      {A,                  A,                  A,                  A,                  B,                  M::skill1none,    M::skill2none},
      {A,                  A,                  A,                  M::attack4gay,      B,                  M::skill2gay,     M::skill1gay},
      {A,                  A,                  A,                  A,                  B,                  M::skill2Claw,    M::skill1Claw},
      {A,                  A,                  M::attack34Dao,     M::attack34Dao,     M::attack5Dao,      M::skill1Dao,     M::skill2Dao},
      {A,                  A,                  A,                  M::attack3katana,   B,                  M::skill1katana,  M::skill2katana},
      {A,                  B,                  A,                  A,                  M::attack5Cloud,    M::skill1Cloud,   M::StartAaCloud},
      {M::attack1234Cross, M::attack1234Cross, M::attack1234Cross, M::attack1234Cross, M::attack5Cross,    M::skill1Cross,   M::Skill2CrossCount},
      {A,                  A,                  A,                  A,                  B,                  M::skill1Pike,    M::StartAaPike},
      {A,                  A,                  A,                  A,                  M::LungeAttack4none, M::skill1Axe,    M::skill2Axe},
      {A,                  A,                  M::attack3Zed,      A,                  M::attack5Zed,      M::skill1Zed,     M::skill2Zed},
  }};
}();
// clang-format on

/// The move for an "attack" event of `weapon` in clip `clip`; None for clips outside the table.
constexpr WeaponMove AttackMoveFor(int weapon, std::string_view clip) {
  if (weapon < 0 || weapon >= static_cast<int>(kAttackDispatch.size())) return WeaponMove::None;
  for (int c = 0; c < kDispatchClips; ++c)
    if (kDispatchClipNames[c] == clip) return kAttackDispatch[weapon][c];
  return WeaponMove::None;
}

/// The routine's name, as the weapon moves call it (logs, tests).
std::string_view WeaponMoveName(WeaponMove move);

}  // namespace game
