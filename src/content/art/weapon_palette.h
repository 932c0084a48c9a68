#pragma once
// The colours of the ten weapons, shared by their shop icons, skill buttons, skill effects and the
// fighter's rig (scarf, weapon pieces), so one weapon reads as one colour everywhere.
//
// Accents sit around the colour wheel so no two weapons can be mistaken at phone size; the fists
// take cream wraps with a red trim, and the zed is the one dark weapon (black steel, a crimson-rose edge).

#include <array>

#include "engine/core/math.h"

namespace content {

struct WeaponColors {
  const char* name;
  eng::Color body;        // the main material: steel, wood, bone, cloth
  eng::Color bodyDark;    // its shaded side
  eng::Color accent;      // the weapon's own colour: wraps, tassels, scarf, skill light
  eng::Color accentDark;  // button discs and shadows in that colour
  eng::Color glow;        // the light of its top level and of its skills
  eng::Color gem;         // the stones set in its fittings from level 3 on
};

using eng::Color;

// clang-format off
inline constexpr std::array<WeaponColors, 10> kWeaponColors{{
  //  weapon         body                 bodyDark             accent               accentDark           glow                 gem
  {"fists",       Color::Hex(0xf4ead6), Color::Hex(0xc9b79a), Color::Hex(0xe8463a), Color::Hex(0x8a2420), Color::Hex(0xffc27a), Color::Hex(0xff3b3b)},
  {"staff",       Color::Hex(0xb07a45), Color::Hex(0x7a5029), Color::Hex(0xa8dc3c), Color::Hex(0x4f7416), Color::Hex(0xe2ff9a), Color::Hex(0x6cf06a)},
  {"claw",        Color::Hex(0xdfe4ee), Color::Hex(0x9aa3b5), Color::Hex(0xa65cff), Color::Hex(0x4b2488), Color::Hex(0xd9b8ff), Color::Hex(0xc27bff)},
  {"guan dao",    Color::Hex(0xd8dee8), Color::Hex(0x8f99ab), Color::Hex(0x22c28a), Color::Hex(0x0f6448), Color::Hex(0x9affd8), Color::Hex(0x2de0a0)},
  {"sword",       Color::Hex(0xe6ecf5), Color::Hex(0x9aa6ba), Color::Hex(0x3d8bff), Color::Hex(0x173f8c), Color::Hex(0xa8d2ff), Color::Hex(0x4aa0ff)},
  {"cloud sword", Color::Hex(0xeef6fa), Color::Hex(0xa3b6c2), Color::Hex(0x4fe0ee), Color::Hex(0x12707a), Color::Hex(0xc8fbff), Color::Hex(0x66f0ff)},
  {"crossbow",    Color::Hex(0x9c6b3f), Color::Hex(0x64411f), Color::Hex(0xffd23a), Color::Hex(0x8a6a0c), Color::Hex(0xfff0a0), Color::Hex(0xff3b5c)},
  {"pike",        Color::Hex(0xd5dbe6), Color::Hex(0x8d97aa), Color::Hex(0xff52c8), Color::Hex(0x8a1f68), Color::Hex(0xffb8ea), Color::Hex(0xff62d6)},
  {"axe",         Color::Hex(0xc9cfd9), Color::Hex(0x7d8699), Color::Hex(0xff7a24), Color::Hex(0x8c3a0a), Color::Hex(0xffc38a), Color::Hex(0xff8a30)},
  {"zed",         Color::Hex(0x3a3346), Color::Hex(0x1c1824), Color::Hex(0xd0206a), Color::Hex(0x6a0a34), Color::Hex(0xff7ab0), Color::Hex(0xe8307a)},
}};
// clang-format on

/// The colours of weapon `index` 0..9 (clamped, so a bad index still draws).
constexpr const WeaponColors& WeaponColorsOf(int index) {
  return kWeaponColors[static_cast<std::size_t>(index < 0 ? 0 : (index > 9 ? 9 : index))];
}

}  // namespace content
