#pragma once
// Buttons drawn the one way: a round disc or a rounded plate in a face colour with a pictogram.
// Sprite tables pass the pictogram and the face in `SpriteArgs` (a = Glyph, b = Face).

#include "content/art/icon_glyphs.h"
#include "content/art/sprite_def.h"
#include "engine/core/painter.h"

namespace content {

/// Face colours of the interface; red acts, green confirms, grey is off or locked.
enum class Face : int { Red, Teal, Blue, Green, Orange, Purple, Slate, Grey, Gold, Count };

eng::Color FaceColor(Face face);

constexpr SpriteArgs ButtonArgs(Glyph glyph, Face face) { return {static_cast<int>(glyph), static_cast<int>(face)}; }

/// A round button filling the box: disc in face `args.b` with glyph `args.a` (-1: none).
void DrawRoundButton(eng::Painter& painter, eng::Vec2 size, SpriteArgs args);
/// A rounded plate filling the box, the glyph at its centre (-1: none, for captioned plates).
void DrawPlateButton(eng::Painter& painter, eng::Vec2 size, SpriteArgs args);

}  // namespace content
