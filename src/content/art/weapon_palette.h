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

// clang-format off
inline constexpr std::array<WeaponColors, 10> kWeaponColors{{
  //  weapon         body                      bodyDark                  accent                    accentDark                glow                      gem
  {"fists",       eng::Color::Hex(0xf4ead6), eng::Color::Hex(0xc9b79a), eng::Color::Hex(0xe8463a), eng::Color::Hex(0x8a2420), eng::Color::Hex(0xffc27a), eng::Color::Hex(0xff3b3b)},
  {"staff",       eng::Color::Hex(0xb07a45), eng::Color::Hex(0x7a5029), eng::Color::Hex(0xa8dc3c), eng::Color::Hex(0x4f7416), eng::Color::Hex(0xe2ff9a), eng::Color::Hex(0x6cf06a)},
  {"claw",        eng::Color::Hex(0xdfe4ee), eng::Color::Hex(0x9aa3b5), eng::Color::Hex(0xa65cff), eng::Color::Hex(0x4b2488), eng::Color::Hex(0xd9b8ff), eng::Color::Hex(0xc27bff)},
  {"guan dao",    eng::Color::Hex(0xd8dee8), eng::Color::Hex(0x8f99ab), eng::Color::Hex(0x22c28a), eng::Color::Hex(0x0f6448), eng::Color::Hex(0x9affd8), eng::Color::Hex(0x2de0a0)},
  {"sword",       eng::Color::Hex(0xe6ecf5), eng::Color::Hex(0x9aa6ba), eng::Color::Hex(0x3d8bff), eng::Color::Hex(0x173f8c), eng::Color::Hex(0xa8d2ff), eng::Color::Hex(0x4aa0ff)},
  {"cloud sword", eng::Color::Hex(0xeef6fa), eng::Color::Hex(0xa3b6c2), eng::Color::Hex(0x4fe0ee), eng::Color::Hex(0x12707a), eng::Color::Hex(0xc8fbff), eng::Color::Hex(0x66f0ff)},
  {"crossbow",    eng::Color::Hex(0x9c6b3f), eng::Color::Hex(0x64411f), eng::Color::Hex(0xffd23a), eng::Color::Hex(0x8a6a0c), eng::Color::Hex(0xfff0a0), eng::Color::Hex(0xff3b5c)},
  {"pike",        eng::Color::Hex(0xd5dbe6), eng::Color::Hex(0x8d97aa), eng::Color::Hex(0xff52c8), eng::Color::Hex(0x8a1f68), eng::Color::Hex(0xffb8ea), eng::Color::Hex(0xff62d6)},
  {"axe",         eng::Color::Hex(0xc9cfd9), eng::Color::Hex(0x7d8699), eng::Color::Hex(0xff7a24), eng::Color::Hex(0x8c3a0a), eng::Color::Hex(0xffc38a), eng::Color::Hex(0xff8a30)},
  {"zed",         eng::Color::Hex(0x3a3346), eng::Color::Hex(0x1c1824), eng::Color::Hex(0xd0206a), eng::Color::Hex(0x6a0a34), eng::Color::Hex(0xff7ab0), eng::Color::Hex(0xe8307a)},
}};
// clang-format on

/// `c` as 0xRRGGBB, for rig JSON and tables that spell colours in hex.
constexpr unsigned RgbOf(eng::Color c) {
  auto channel = [](float v) { return static_cast<unsigned>((v < 0 ? 0 : v > 1 ? 1 : v) * 255 + 0.5f); };
  return channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

/// The colours of weapon `index` 0..9 (clamped, so a bad index still draws).
constexpr const WeaponColors& WeaponColorsOf(int index) {
  return kWeaponColors[static_cast<std::size_t>(index < 0 ? 0 : (index > 9 ? 9 : index))];
}

}  // namespace content
