// The shop: list rows in their selected and plain looks, the price group, the max mark, the
// equipped and owned marks, the upgrade hint, the tabs, the preview stand and the item pictures.
#include <algorithm>
#include <cmath>

#include "content/art/art_brush.h"
#include "content/art/button_art.h"
#include "content/art/sprite_catalog.h"

namespace content {
namespace {

using brush::Shade;
using eng::Color;
using eng::Vec2;

/// A list row: args.a 1 selected (warm, gold rim), 0 plain.
void DrawRow(eng::Painter& p, Vec2 size, SpriteArgs args) {
  const eng::Rect r{-size.x / 2, -size.y / 2, size.x, size.y};
  const float corner = std::min(size.x, size.y) * 0.25f;
  if (args.a == 1)
    brush::Panel(p, r, corner, Color::Hex(0xfff3d6), brush::kGold);
  else
    brush::Panel(p, r, corner, Color::Hex(0xd9dce6), Color::Hex(0x8f96a8));
}

/// The price group: a dark pill with a coin at its left; the price label sits on the right.
void DrawPrice(eng::Painter& p, Vec2 size, SpriteArgs) {
  const float h = size.y, w = size.x;
  p.FillRoundedRect({-w / 2, -h / 2, w, h}, h / 2, brush::kInk);
  p.FillRoundedRect({-w / 2 + h * 0.08f, -h / 2 + h * 0.08f, w - h * 0.16f, h * 0.84f}, h * 0.42f,
                    Color::Hex(0x3a3f58));
  Sketch s;
  brush::Coin(s, {-w / 2 + h * 0.5f, 0}, h * 0.36f);
  s.Draw(p, h * 0.05f, brush::kInk);
}

/// "MAX" on a gold plate: the weapon is at its last level.
void DrawMax(eng::Painter& p, Vec2 size, SpriteArgs) {
  const float unit = std::min(size.x, size.y);
  brush::ButtonPlate(p, {-size.x / 2, -size.y / 2, size.x, size.y}, unit * 0.35f, FaceColor(Face::Gold));
  Sketch s;
  brush::Glyphs(s, "MAX", {0, unit * 0.04f}, unit * 0.42f, unit * 0.1f, brush::kCream);
  s.Draw(p, brush::kOutline * unit * 1.5f, Shade(brush::kGoldDark, -0.4f));
}

/// A small round mark with a check: args.b is its face (green equipped, blue owned).
void DrawMark(eng::Painter& p, Vec2 size, SpriteArgs args) {
  const float unit = std::min(size.x, size.y);
  Sketch s;
  s.SetTransform(eng::Affine::Scaling({unit, unit}));
  s.Circle({0, 0}, 0.42f, FaceColor(static_cast<Face>(args.b)));
  s.Ring({0, 0}, 0.36f, 0.05f, Color(1, 1, 1, 0.5f), false);
  SketchGlyph(s, Glyph::Equip, brush::kCream, FaceColor(static_cast<Face>(args.b)));
  s.Draw(p, brush::kOutline * unit * 1.6f, brush::kInk);
}

/// The upgrade hint: a green arrow that the row shows while an upgrade is affordable.
void DrawUpgradeHint(eng::Painter& p, Vec2 size, SpriteArgs) {
  const float unit = std::min(size.x, size.y);
  Sketch s;
  brush::Arrow(s, {0, -size.y * 0.42f}, {0, size.y * 0.42f}, unit * 0.36f, size.y * 0.45f, Color::Hex(0x5fd85a));
  s.Stroke({{-unit * 0.06f, -size.y * 0.3f}, {-unit * 0.06f, size.y * 0.05f}}, unit * 0.08f, Color(1, 1, 1, 0.6f),
           false);
  s.Draw(p, brush::kOutline * unit * 1.6f, brush::kInk);
}

/// A tab: args.a 1 the open one (bright, raised), 0 closed.
void DrawTab(eng::Painter& p, Vec2 size, SpriteArgs args) {
  const float w = size.x, h = size.y;
  const bool open = args.a == 1;
  const Color face = open ? Color::Hex(0xf3ead6) : Color::Hex(0x7d8498);
  const float top = open ? h / 2 : h * 0.38f;
  p.FillRoundedRect({-w / 2, -h / 2, w, top + h / 2}, h * 0.35f, brush::kInk);
  p.FillRoundedRect({-w / 2 + h * 0.06f, -h / 2, w - h * 0.12f, top + h / 2 - h * 0.06f}, h * 0.3f,
                    open ? brush::kGold : Color::Hex(0x5a6072));
  p.FillRoundedRect({-w / 2 + h * 0.14f, -h / 2, w - h * 0.28f, top + h / 2 - h * 0.14f}, h * 0.24f, face);
  p.FillRect({-w / 2 + h * 0.14f, -h / 2, w - h * 0.28f, h * 0.2f}, face);
}

/// The preview stand: a round stone dais seen from the front.
void DrawStand(eng::Painter& p, Vec2 size, SpriteArgs) {
  const float w = size.x / 2, h = size.y / 2;
  const Color stone = Color::Hex(0x8a93a8);
  Sketch s;
  brush::Points<40> top;
  for (int i = 0; i < 36; ++i) {
    const float t = 2 * 3.14159265f * static_cast<float>(i) / 36.0f;
    top.Add({std::cos(t) * w * 0.94f, h * 0.35f + std::sin(t) * h * 0.5f});
  }
  s.Polygon({{-w * 0.94f, h * 0.35f}, {w * 0.94f, h * 0.35f}, {w * 0.84f, -h * 0.82f}, {-w * 0.84f, -h * 0.82f}},
            Shade(stone, -0.25f));
  s.Polygon(top.span(), stone);
  s.Stroke({{-w * 0.6f, h * 0.38f}, {w * 0.6f, h * 0.38f}}, h * 0.1f, Shade(stone, 0.35f), false);
  s.Stroke({{-w * 0.8f, -h * 0.2f}, {w * 0.8f, -h * 0.2f}}, h * 0.08f, brush::kGold, false);
  s.Draw(p, std::min(w, h) * 0.1f, brush::kInk);
}

void DrawNextArrow(eng::Painter& p, Vec2 size, SpriteArgs) {
  const float unit = std::min(size.x, size.y);
  Sketch s;
  brush::Arrow(s, {-size.x * 0.42f, 0}, {size.x * 0.42f, 0}, unit * 0.34f, size.x * 0.4f, brush::kGold);
  s.Draw(p, brush::kOutline * unit * 1.6f, brush::kInk);
}

/// An item picture on a soft spotlight: args.a 0 small potion, 1 big potion, 2 the dog.
void DrawItem(eng::Painter& p, Vec2 size, SpriteArgs args) {
  const float unit = std::min(size.x, size.y);
  p.Push();
  p.Scale({unit, unit});
  p.FillRadialGradient({0, 0}, 0.5f, Color::Hex(0xfff6d8, 0.8f), Color::Hex(0xfff6d8, 0));
  Sketch s;
  if (args.a < 2) {
    SketchPotion(s, {0, 0}, 0.82f, args.a == 1);
  } else {
    const Color fur = Color::Hex(0xe08a3c), light = Color::Hex(0xfff0dc);
    s.Polygon({{-0.3f, 0.06f}, {-0.3f, 0.38f}, {-0.1f, 0.2f}}, fur);
    s.Polygon({{0.3f, 0.06f}, {0.3f, 0.38f}, {0.1f, 0.2f}}, fur);
    s.Polygon({{-0.26f, 0.14f}, {-0.26f, 0.3f}, {-0.15f, 0.2f}}, Color::Hex(0xffb8a0), false);
    s.Polygon({{0.26f, 0.14f}, {0.26f, 0.3f}, {0.15f, 0.2f}}, Color::Hex(0xffb8a0), false);
    s.Polygon({{-0.26f, -0.36f}, {0.26f, -0.36f}, {0.2f, -0.2f}, {-0.2f, -0.2f}}, Color::Hex(0xd8403a));
    s.Circle({0, -0.02f}, 0.3f, fur);
    s.Circle({0, -0.12f}, 0.17f, light, false);
    s.Circle({-0.13f, 0.05f}, 0.045f, brush::kInk, false);
    s.Circle({0.13f, 0.05f}, 0.045f, brush::kInk, false);
    s.Circle({-0.115f, 0.07f}, 0.015f, Color::White(), false);
    s.Circle({0.145f, 0.07f}, 0.015f, Color::White(), false);
    s.Circle({0, -0.06f}, 0.05f, brush::kInk, false);
    s.Stroke({{-0.06f, -0.17f}, {0, -0.13f}, {0.06f, -0.17f}}, 0.02f, brush::kInk, false);
    s.Circle({0, -0.36f}, 0.06f, brush::kGold);
  }
  s.Draw(p, brush::kOutline, brush::kInk);
  p.Pop();
}

// clang-format off
constexpr SpriteDef kShop[] = {
  {"shop_row_up",       {7.0f, 1.1f}, DrawRow,         {1, 0}},
  {"shop_row_down",     {7.0f, 1.1f}, DrawRow,         {0, 0}},
  {"shop_price",        {2.0f, 0.6f}, DrawPrice,       {}},
  {"shop_max",          {1.2f, 0.6f}, DrawMax,         {}},
  {"shop_equipped",     {0.6f, 0.6f}, DrawMark,        {0, static_cast<int>(Face::Green)}},
  {"shop_owned",        {0.6f, 0.6f}, DrawMark,        {0, static_cast<int>(Face::Blue)}},
  {"shop_upgrade_hint", {0.5f, 0.6f}, DrawUpgradeHint, {}},
  {"shop_tab_on",       {3.0f, 1.1f}, DrawTab,         {1, 0}},
  {"shop_tab_off",      {3.0f, 1.1f}, DrawTab,         {0, 0}},
  {"shop_demo_stand",   {3.2f, 1.0f}, DrawStand,       {}},
  {"shop_arrow_next",   {0.8f, 0.6f}, DrawNextArrow,   {}},
  {"items_blood a",     {1.2f, 1.2f}, DrawItem,        {0, 0}},
  {"items_blood b",     {1.2f, 1.2f}, DrawItem,        {1, 0}},
  {"item_dog",          {1.2f, 1.2f}, DrawItem,        {2, 0}},
};
// clang-format on

}  // namespace

SpriteTable ShopSprites() { return kShop; }

}  // namespace content
