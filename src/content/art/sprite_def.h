#pragma once
// One named picture of the game: its atlas name, its native size and the function that draws it.
//
// A drawing paints inside the box of its native size centred on the origin ([-w/2, w/2] x
// [-h/2, h/2], units); the atlas scales that box to whatever size a sprite is shown at. Families of
// near-identical pictures (a weapon at five levels, round buttons with different glyphs) share one
// function and tell their members apart by `args`.

#include <span>
#include <string_view>

#include "engine/core/math.h"

namespace eng {
class Painter;
}

namespace content {

/// Small integers a shared drawing function reads: which weapon, which level, which variant.
struct SpriteArgs {
  int a = 0;
  int b = 0;
};

using SpriteDrawFn = void (*)(eng::Painter& painter, eng::Vec2 size, SpriteArgs args);

struct SpriteDef {
  std::string_view name;
  eng::Vec2 size;  // native size in units
  SpriteDrawFn draw = nullptr;
  SpriteArgs args{};

  void Draw(eng::Painter& painter) const { draw(painter, size, args); }
};

using SpriteTable = std::span<const SpriteDef>;

}  // namespace content
