/*
 * Paints a button in two layers: the disc or plate goes straight to the painter, then the
 * pictogram is sketched and drawn over it in the same face colour. Both work in units of the box's
 * short side.
 */
#include "content/art/button_art.h"

#include <algorithm>
#include <array>

#include "content/art/art_brush.h"

namespace content {
namespace {

// clang-format off
constexpr std::array<eng::Color, static_cast<std::size_t>(Face::Count)> kFaces{
  eng::Color::Hex(0xe5533d),  // Red
  eng::Color::Hex(0x22a595),  // Teal
  eng::Color::Hex(0x3d6fb0),  // Blue
  eng::Color::Hex(0x43a94a),  // Green
  eng::Color::Hex(0xf0962c),  // Orange
  eng::Color::Hex(0x7a55c7),  // Purple
  eng::Color::Hex(0x46506e),  // Slate
  eng::Color::Hex(0x8b909c),  // Grey
  eng::Color::Hex(0xe0a82a),  // Gold
};
// clang-format on

void GlyphOnTop(eng::Painter& p, int glyph, eng::Color face, float scale) {
  // Rejects -1, the value for a button without a pictogram, before the cast to Glyph.
  if (glyph < 0 || glyph >= static_cast<int>(Glyph::Count)) return;
  Sketch s;
  s.SetTransform(eng::Affine::Scaling({scale, scale}));
  SketchGlyph(s, static_cast<Glyph>(glyph), brush::kCream, face);
  s.Draw(p, brush::kOutline * scale, brush::kInk);
}

}  // namespace

// The table must follow the order of Face. A negative value wraps to a huge index, so it falls
// back to red like any other out of range.
eng::Color FaceColor(Face face) {
  const auto i = static_cast<std::size_t>(face);
  return i < kFaces.size() ? kFaces[i] : kFaces[0];
}

void DrawRoundButton(eng::Painter& p, eng::Vec2 size, SpriteArgs args) {
  const eng::Color face = FaceColor(static_cast<Face>(args.b));
  p.Push();
  const float unit = std::min(size.x, size.y);
  p.Scale({unit, unit});
  brush::ButtonDisc(p, 0.47f, face);
  // Follows the disc, whose centre sits 0.02 * 0.47 above the origin.
  p.Translate({0, 0.01f});
  GlyphOnTop(p, args.a, face, 1.0f);
  p.Pop();
}

void DrawPlateButton(eng::Painter& p, eng::Vec2 size, SpriteArgs args) {
  const eng::Color face = FaceColor(static_cast<Face>(args.b));
  const float unit = std::min(size.x, size.y);
  // Drawn before scaling, since a plate keeps its own width and height.
  brush::ButtonPlate(p, {-size.x / 2, -size.y / 2, size.x, size.y}, unit * 0.3f, face);
  p.Push();
  p.Translate({0, unit * 0.03f});
  p.Scale({unit, unit});
  GlyphOnTop(p, args.a, face, 0.9f);
  p.Pop();
}

}  // namespace content
