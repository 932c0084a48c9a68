#pragma once
// The ten weapons as vector drawings at upgrade levels 0..5. Shop icons, skill buttons and the
// fighter's rig all draw a weapon from here, so its shape and colours are the same everywhere.
//
// A higher level looks stronger: wraps in the weapon's accent from level 1, bronze then gold
// fittings from level 2 and 3, one to three gems from level 3, a lit edge from level 4, and at
// level 5 an aura and sparkles.

#include "content/art/sketch.h"
#include "content/art/weapon_palette.h"
#include "engine/core/painter.h"

namespace content {

inline constexpr int kWeaponLevels = 6;

/// Adds weapon `weapon` 0..9 at `level` 0..5 to `sketch`, lying along +x (butt near x = -0.5,
/// tip near x = +0.5, about 0.1 thick; fists face +x), in the sketch's current transform.
void SketchWeapon(Sketch& sketch, int weapon, int level);

/// As SketchWeapon, but the piece one hand holds: the zed gives a single blade of its pair.
void SketchWeaponPiece(Sketch& sketch, int weapon, int level);

/// Draws the piece a rig holds, lying along +x (grip towards -x), filling the box of `size` units
/// with a rig-weight outline; no aura (the rig's effects do the glowing).
void DrawWeaponPiece(eng::Painter& painter, eng::Vec2 size, int weapon, int level);

/// Draws the weapon as an icon filling the box of `size` units centred on the origin: on its
/// diagonal, outlined, with its level's aura and sparkles.
void DrawWeaponIcon(eng::Painter& painter, eng::Vec2 size, int weapon, int level);

}  // namespace content
