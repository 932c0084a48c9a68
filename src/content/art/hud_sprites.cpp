// The battle's heads-up pieces: the thumb buttons (sized so the attack button is the largest and
// every touch target is at least 1.1 units), the speed switch, the bars and counters, the buff
// status icons.
#include <algorithm>

#include "content/art/art_brush.h"
#include "content/art/button_art.h"
#include "content/art/sprite_catalog.h"

namespace content {
namespace {

using brush::Shade;
using eng::Color;
using eng::Vec2;

/// A pictogram on its own, filling the box (counter icons beside labels).
void DrawGlyphSprite(eng::Painter& p, Vec2 size, SpriteArgs args) {
  const float unit = std::min(size.x, size.y);
  Sketch s;
  s.SetTransform(eng::Affine::Scaling({unit * 1.55f, unit * 1.55f}));
  SketchGlyph(s, static_cast<Glyph>(args.a), brush::kCream, FaceColor(static_cast<Face>(args.b)));
  s.Draw(p, brush::kOutline * unit, brush::kInk);
}

/// "x1" and "x2": the speed switch shows the speed it is at; the fast one is lit.
void DrawSpeed(eng::Painter& p, Vec2 size, SpriteArgs args) {
  const bool fast = args.a == 2;
  DrawPlateButton(p, size, {-1, static_cast<int>(fast ? Face::Orange : Face::Slate)});
  const float unit = std::min(size.x, size.y);
  Sketch s;
  brush::Glyphs(s, fast ? "x2" : "x1", {0, unit * 0.04f}, unit * 0.38f, unit * 0.085f, brush::kCream);
  s.Draw(p, brush::kOutline * unit, brush::kInk);
}

void DrawCoinIcon(eng::Painter& p, Vec2 size, SpriteArgs) {
  const float r = std::min(size.x, size.y) * 0.5f;
  Sketch s;
  brush::Coin(s, {0, 0}, r - brush::kOutline * r * 2);
  s.Draw(p, brush::kOutline * r * 2, brush::kInk);
}

/// The bar's frame: an ink trough with a pale rim; the fill sprite is drawn inside it.
void DrawBarFrame(eng::Painter& p, Vec2 size, SpriteArgs) {
  const float h = size.y, w = size.x;
  p.FillRoundedRect({-w / 2, -h / 2, w, h}, h / 2, brush::kInk);
  p.FillRoundedRect({-w / 2 + h * 0.08f, -h / 2 + h * 0.08f, w - h * 0.16f, h * 0.84f}, h * 0.42f,
                    Color::Hex(0xd8dde8));
  p.FillRoundedRect({-w / 2 + h * 0.16f, -h / 2 + h * 0.16f, w - h * 0.32f, h * 0.68f}, h * 0.34f,
                    Color::Hex(0x242838));
  p.FillRectGradient({-w / 2 + h * 0.4f, -h / 2 + h * 0.2f, w - h * 0.8f, h * 0.2f}, Color(0, 0, 0, 0.25f),
                     Color(0, 0, 0, 0));
}

/// A bar's fill, covering its whole box so a clip from the left empties it evenly.
void DrawBarFill(eng::Painter& p, Vec2 size, SpriteArgs args) {
  const Color base = args.a == 0 ? Color::Hex(0xf0384a) : Color::Hex(0x39b8ff);
  const float w = size.x, h = size.y;
  p.FillRoundedRect({-w / 2, -h / 2, w, h}, h / 2, Shade(base, -0.25f));
  p.FillRoundedRect({-w / 2, -h / 2 + h * 0.2f, w, h * 0.8f}, h * 0.4f, base);
  p.FillRoundedRect({-w / 2 + h * 0.3f, h * 0.02f, w - h * 0.6f, h * 0.3f}, h * 0.15f, Color(1, 1, 1, 0.35f));
}

/// The level badge: a gold ring on a blue disc with a star crown; the level number sits on it.
void DrawLevelBadge(eng::Painter& p, Vec2 size, SpriteArgs) {
  const float unit = std::min(size.x, size.y);
  Sketch s;
  s.SetTransform(eng::Affine::Scaling({unit, unit}));
  brush::Star(s, {0, 0}, 0.46f, 0.36f, brush::kGold, 10);
  s.Circle({0, 0}, 0.32f, Color::Hex(0x2d4f94));
  s.Ring({0, 0}, 0.32f, 0.04f, Shade(brush::kGold, 0.3f), false);
  s.Draw(p, brush::kOutline * unit, brush::kInk);
}

/// A dark pill behind a counter (coins, potions) so its label reads on any background.
void DrawCounterPlate(eng::Painter& p, Vec2 size, SpriteArgs) {
  const float h = size.y, w = size.x;
  p.FillRoundedRect({-w / 2, -h / 2, w, h}, h / 2, Color(0.05f, 0.06f, 0.1f, 0.55f));
  p.FillRoundedRect({-w / 2 + h * 0.08f, -h / 2 + h * 0.08f, w - h * 0.16f, h * 0.84f}, h * 0.42f,
                    Color(0.1f, 0.12f, 0.2f, 0.45f));
}

// clang-format off
constexpr SpriteDef kHud[] = {
  {"btn_attack",        {2.0f, 2.0f}, DrawRoundButton,  ButtonArgs(Glyph::Attack,      Face::Red)},
  {"btn_slide",         {1.3f, 1.3f}, DrawRoundButton,  ButtonArgs(Glyph::Slide,       Face::Teal)},
  {"btn_walk_left",     {1.5f, 1.5f}, DrawRoundButton,  ButtonArgs(Glyph::WalkLeft,    Face::Blue)},
  {"btn_walk_right",    {1.5f, 1.5f}, DrawRoundButton,  ButtonArgs(Glyph::WalkRight,   Face::Blue)},
  {"btn_potion_small",  {1.1f, 1.1f}, DrawRoundButton,  ButtonArgs(Glyph::PotionSmall, Face::Slate)},
  {"btn_potion_big",    {1.1f, 1.1f}, DrawRoundButton,  ButtonArgs(Glyph::PotionBig,   Face::Slate)},
  {"btn_pause",         {1.1f, 1.1f}, DrawPlateButton,  ButtonArgs(Glyph::Pause,       Face::Slate)},
  {"x1",                {1.3f, 1.1f}, DrawSpeed,        {1, 0}},
  {"x2",                {1.3f, 1.1f}, DrawSpeed,        {2, 0}},
  {"hud_coin",          {0.6f, 0.6f}, DrawCoinIcon,     {}},
  {"hud_heart",         {0.6f, 0.6f}, DrawGlyphSprite,  ButtonArgs(Glyph::Heart,       Face::Red)},
  {"hud_level_badge",   {0.9f, 0.9f}, DrawLevelBadge,   {}},
  {"hud_counter_plate", {2.2f, 0.6f}, DrawCounterPlate, {}},
  {"bar_frame",         {4.2f, 0.5f}, DrawBarFrame,     {}},
  {"bar_health_fill",   {3.9f, 0.3f}, DrawBarFill,      {0, 0}},
  {"bar_exp_fill",      {3.9f, 0.3f}, DrawBarFill,      {1, 0}},
  {"icon_buff_attack",  {0.7f, 0.7f}, DrawRoundButton,  ButtonArgs(Glyph::AttackBuff,  Face::Red)},
  {"icon_buff_defense", {0.7f, 0.7f}, DrawRoundButton,  ButtonArgs(Glyph::DefenseBuff, Face::Blue)},
};
// clang-format on

}  // namespace

SpriteTable HudSprites() { return kHud; }

}  // namespace content
