// Menu and panel pieces shared by every scene: the round buttons of the menu, pause panel, result
// panels and dialogs; captioned plates (their text is a label on top); panels; stars; the
// tutorial hand; the logo emblem and the menu's cloud.
#include <algorithm>

#include "content/art/art_brush.h"
#include "content/art/button_art.h"
#include "content/art/sprite_catalog.h"
#include "content/art/weapon_art.h"

namespace content {
namespace {

using brush::Shade;
using eng::Color;
using eng::Vec2;

/// Panel faces: 0 the light paper of dialogs, 1 the dark glass of the pause and result panels,
/// 2 the light inner strip that opens inside a panel.
void DrawPanel(eng::Painter& p, Vec2 size, SpriteArgs args) {
  // Sprites are drawn around the origin, so the rectangle starts at minus half the size.
  const eng::Rect r{-size.x / 2, -size.y / 2, size.x, size.y};
  // Based on the shorter side, so wide panels keep moderate corners: 8 by 5 gives 0.6 and 6 by 3
  // gives 0.36.
  const float corner = std::min(size.x, size.y) * 0.12f;
  switch (args.a) {
    case 0: brush::Panel(p, r, corner, Color::Hex(0xf3ead6), Color::Hex(0xc9a86a)); break;
    case 1: brush::Panel(p, r, corner, Color::Hex(0x2a3048), Color::Hex(0x5b6b9a)); break;
    // Takes 2 and also any value other than 0 and 1, so an unknown face still draws a panel.
    default: brush::Panel(p, r, corner, Color::Hex(0xfff8ea), Color::Hex(0xe2cc98)); break;
  }
}

/// A title ribbon with folded tails.
void DrawRibbon(eng::Painter& p, Vec2 size, SpriteArgs) {
  const float w = size.x / 2, h = size.y / 2;
  const Color red = Color::Hex(0xd8403a);
  Sketch s;
  // The tails go in before the band, which reaches out to 0.8w and hides their inner ends at
  // 0.72w. The last point, at -0.86w and halfway up the tail, cuts the notch into its outer end.
  s.Polygon({{-w, -h * 0.55f}, {-w * 0.72f, -h * 0.55f}, {-w * 0.72f, h * 0.35f}, {-w, h * 0.35f}, {-w * 0.86f, -h * 0.1f}},
            Shade(red, -0.3f));
  s.Polygon({{w, -h * 0.55f}, {w * 0.72f, -h * 0.55f}, {w * 0.72f, h * 0.35f}, {w, h * 0.35f}, {w * 0.86f, -h * 0.1f}},
            Shade(red, -0.3f));
  s.Polygon({{-w * 0.8f, -h * 0.2f}, {w * 0.8f, -h * 0.2f}, {w * 0.8f, h * 0.8f}, {-w * 0.8f, h * 0.8f}}, red);
  s.Polygon({{-w * 0.76f, h * 0.42f}, {w * 0.76f, h * 0.42f}, {w * 0.76f, h * 0.66f}, {-w * 0.76f, h * 0.66f}},
            Color(1, 1, 1, 0.18f), false);
  const float outline = std::min(size.x, size.y) * 0.05f;
  // Must come before Draw, and with the same outline width, so that the room kept at the edge
  // matches the rim that is drawn. For the 5 by 1.2 ribbon that is 0.06.
  s.FitInto({-w, -h, 2 * w, 2 * h}, outline);
  s.Draw(p, outline, brush::kInk);
}

// Draws the gold star only when args.a is exactly 1; other values give the empty socket and return
// early.
void DrawStar(eng::Painter& p, Vec2 size, SpriteArgs args) {
  const float unit = std::min(size.x, size.y);
  Sketch s;
  // Lets the shapes use unit-box coordinates. The outline width goes to Draw separately and not
  // through this transform, which is why it is multiplied by unit by hand below.
  s.SetTransform(eng::Affine::Scaling({unit, unit}));
  if (args.a != 1) {
    // Not earned: an empty socket pressed into what it sits on, dark and dull, so it never reads
    // as a silver star.
    brush::Star(s, {0, -0.02f}, 0.45f, 0.21f, Color::Hex(0x1c1a24, 0.55f));
    brush::Star(s, {0.02f, -0.05f}, 0.36f, 0.17f, Color::Hex(0x000000, 0.25f), 5, false);
    s.Draw(p, brush::kOutline * unit * 0.7f, Color::Hex(0x0e0d12, 0.7f));
    return;
  }
  brush::Star(s, {0, -0.02f}, 0.45f, 0.21f, brush::kGold);
  brush::Star(s, {0, -0.02f}, 0.28f, 0.13f, Shade(brush::kGold, 0.35f), 5, false);
  brush::Sparkle(s, {0.26f, 0.3f}, 0.12f, Color(1, 1, 1, 0.9f));
  s.Draw(p, brush::kOutline * unit, brush::kInk);
}

void DrawLockIcon(eng::Painter& p, Vec2 size, SpriteArgs) {
  const float unit = std::min(size.x, size.y);
  Sketch s;
  // No transform here: the padlock gets its height in sprite units, 0.528 for a 0.6 icon, and the
  // outline is scaled to match.
  brush::Padlock(s, {0, 0}, unit * 0.88f, brush::kGold);
  s.Draw(p, brush::kOutline * unit * 1.2f, brush::kInk);
}

/// The tutorial hand: a white glove pointing up (+y); the scenes turn it towards the target.
void DrawHand(eng::Painter& p, Vec2 size, SpriteArgs) {
  const Color glove = Color::Hex(0xfdfbf5), shade = Color::Hex(0xd9d3c6);
  Sketch s;
  // Uses the width for both axes so that the hand keeps its proportions. It is taller than wide,
  // from -0.58 at the cuff to beyond 0.46 at the fingertip, and FitInto settles it in the sprite's
  // real box afterwards.
  s.SetTransform(eng::Affine::Scaling({size.x, size.x}));
  s.Polygon({{-0.2f, -0.58f}, {0.22f, -0.58f}, {0.22f, -0.42f}, {-0.2f, -0.42f}}, Color::Hex(0x3d6fb0));
  s.Polygon({{-0.24f, -0.44f}, {0.26f, -0.44f}, {0.3f, -0.1f}, {0.24f, 0.06f}, {-0.22f, 0.06f}, {-0.28f, -0.16f}},
            glove);
  s.Capsule({-0.06f, -0.02f}, {-0.06f, 0.46f}, 0.095f, glove);
  // Three curled fingers, 0.12 apart, at y = -0.02, -0.14 and -0.26.
  for (int i = 0; i < 3; ++i) {
    const float y = -0.02f - 0.12f * static_cast<float>(i);
    s.Capsule({0.06f, y}, {0.24f, y}, 0.075f, glove);
  }
  s.Capsule({-0.32f, -0.28f}, {-0.14f, -0.06f}, 0.075f, glove);
  for (int i = 0; i < 2; ++i) {
    // The creases fall midway between neighbouring fingers, at -0.08 and -0.2; a change in the
    // finger spacing above has to be repeated here.
    const float y = -0.08f - 0.12f * static_cast<float>(i);
    s.Stroke({{0.08f, y}, {0.3f, y}}, 0.018f, shade, false);
  }
  s.Stroke({{-0.12f, 0.1f}, {-0.12f, 0.4f}}, 0.025f, Color(1, 1, 1, 0.9f), false);
  const float outline = brush::kOutline * size.x * 1.4f;
  s.FitInto({-size.x / 2, -size.y / 2, size.x, size.y}, outline);
  s.Draw(p, outline, brush::kInk);
}

/// The game's emblem for the menu logo: the sword and the staff crossed inside a breaking wave.
void DrawLogoEmblem(eng::Painter& p, Vec2 size, SpriteArgs) {
  const float unit = std::min(size.x, size.y);
  p.Push();
  // Scales the painter itself and not the sketch, so glow, disc and weapon icons all work in one
  // unit box. The outline of 0.03 is therefore in unit-box terms too, and needs no factor of unit.
  p.Scale({unit, unit});
  // The colour fades to zero alpha at the rim, so the glow ends without a visible edge.
  p.FillRadialGradient({0, 0}, 0.5f, Color::Hex(0x4fe0ee, 0.5f), Color::Hex(0x4fe0ee, 0));
  Sketch ring;
  ring.Circle({0, 0}, 0.4f, Color::Hex(0x173f8c));
  ring.Ring({0, 0}, 0.37f, 0.05f, brush::kGold, false);
  // The crest runs left to right in three curves and the arc returns along the bottom. Its radius
  // of 0.39 keeps the water inside the disc of 0.4, and its start at -24 degrees, about (0.356,
  // -0.159), meets the last curve's end at (0.36, -0.16).
  brush::Points<40> wave;
  wave.Add({-0.34f, -0.12f});
  brush::AddCurve(wave, wave.p[0], {-0.1f, 0.05f}, {0.12f, -0.06f}, 8);
  brush::AddCurve(wave, {0.12f, -0.06f}, {0.3f, -0.14f}, {0.26f, 0.08f}, 8);
  brush::AddCurve(wave, {0.26f, 0.08f}, {0.36f, -0.06f}, {0.36f, -0.16f}, 4);
  brush::AddArc(wave, {0, 0}, 0.39f, -24, -156, 14);
  ring.Polygon(wave.span(), Color::Hex(0x3d8bff), false);
  ring.Draw(p, 0.03f, brush::kInk);
  // The mirror is held in its own Push and Pop so that it turns only the first weapon; with both
  // facing the same way they would not cross. Each Push needs its Pop, or the scale would carry
  // over into whatever is painted next.
  p.Push();
  p.Scale({-1, 1});
  DrawWeaponIcon(p, {0.62f, 0.62f}, 1, 3);
  p.Pop();
  DrawWeaponIcon(p, {0.66f, 0.66f}, 4, 3);
  p.Pop();
}

void DrawCloud(eng::Painter& p, Vec2 size, SpriteArgs) {
  const float w = size.x / 2, h = size.y / 2;
  Sketch s;
  // A flat base and three puffs in one colour overlap into a single mass; the bluish strip added
  // last shades its underside.
  s.Capsule({-w * 0.6f, -h * 0.35f}, {w * 0.6f, -h * 0.35f}, h * 0.5f, Color::Hex(0xf4f8ff));
  s.Circle({-w * 0.3f, h * 0.05f}, h * 0.62f, Color::Hex(0xf4f8ff));
  s.Circle({w * 0.2f, h * 0.2f}, h * 0.72f, Color::Hex(0xf4f8ff));
  s.Circle({w * 0.55f, -h * 0.1f}, h * 0.45f, Color::Hex(0xf4f8ff));
  s.Capsule({-w * 0.5f, -h * 0.55f}, {w * 0.55f, -h * 0.55f}, h * 0.22f, Color::Hex(0xd5e2f5), false);
  // The rim follows the height, 0.042 for the 1.4 tall cloud, and the same value is reserved here
  // and drawn below.
  s.FitInto({-w, -h, 2 * w, 2 * h}, h * 0.06f);
  s.Draw(p, h * 0.06f, Color::Hex(0x8aa0c0));
}

// Shared sizes for the table below; btn_play and btn_close give their own, so a change here leaves
// those two as they are.
constexpr Vec2 kRound{1.2f, 1.2f};
constexpr Vec2 kPlate{2.8f, 1.1f};

// clang-format off
constexpr SpriteDef kMenu[] = {
  {"btn_settings",     kRound,       DrawRoundButton, ButtonArgs(Glyph::Settings, Face::Slate)},
  {"btn_sound_on",     kRound,       DrawRoundButton, ButtonArgs(Glyph::SoundOn,  Face::Blue)},
  {"btn_sound_off",    kRound,       DrawRoundButton, ButtonArgs(Glyph::SoundOff, Face::Grey)},
  {"btn_music_on",     kRound,       DrawRoundButton, ButtonArgs(Glyph::MusicOn,  Face::Purple)},
  {"btn_music_off",    kRound,       DrawRoundButton, ButtonArgs(Glyph::MusicOff, Face::Grey)},
  {"btn_back",         kRound,       DrawRoundButton, ButtonArgs(Glyph::Back,     Face::Slate)},
  {"btn_home",         kRound,       DrawRoundButton, ButtonArgs(Glyph::Home,     Face::Blue)},
  {"btn_shop",         kRound,       DrawRoundButton, ButtonArgs(Glyph::Shop,     Face::Orange)},
  {"btn_rank",         kRound,       DrawRoundButton, ButtonArgs(Glyph::Rank,     Face::Purple)},
  {"btn_shake_on",     kRound,       DrawRoundButton, ButtonArgs(Glyph::ShakeOn,  Face::Orange)},
  {"btn_shake_off",    kRound,       DrawRoundButton, ButtonArgs(Glyph::ShakeOff, Face::Grey)},
  {"btn_rate",         kRound,       DrawRoundButton, ButtonArgs(Glyph::Rate,     Face::Blue)},
  {"btn_social",       kRound,       DrawRoundButton, ButtonArgs(Glyph::Social,   Face::Blue)},
  {"btn_play",         {1.6f, 1.6f}, DrawRoundButton, ButtonArgs(Glyph::Play,     Face::Green)},
  {"btn_continue",     kRound,       DrawRoundButton, ButtonArgs(Glyph::Play,     Face::Green)},
  {"btn_replay",       kRound,       DrawRoundButton, ButtonArgs(Glyph::Replay,   Face::Orange)},
  {"btn_next",         kRound,       DrawRoundButton, ButtonArgs(Glyph::Next,     Face::Green)},
  {"btn_map",          kRound,       DrawRoundButton, ButtonArgs(Glyph::Map,      Face::Teal)},
  {"btn_close",        {1.1f, 1.1f}, DrawRoundButton, ButtonArgs(Glyph::Close,    Face::Red)},
  {"btn_video",        kRound,       DrawRoundButton, ButtonArgs(Glyph::Video,    Face::Green)},
  {"btn_gift",         kRound,       DrawRoundButton, ButtonArgs(Glyph::Gift,     Face::Orange)},
  {"btn_upgrade",      kRound,       DrawRoundButton, ButtonArgs(Glyph::Upgrade,  Face::Green)},
  {"btn_buy",          kRound,       DrawRoundButton, ButtonArgs(Glyph::Buy,      Face::Orange)},
  {"btn_equip",        kRound,       DrawRoundButton, ButtonArgs(Glyph::Equip,    Face::Green)},
  {"btn_plate_green",  kPlate,       DrawPlateButton, {-1, static_cast<int>(Face::Green)}},
  {"btn_plate_orange", kPlate,       DrawPlateButton, {-1, static_cast<int>(Face::Orange)}},
  {"btn_plate_blue",   kPlate,       DrawPlateButton, {-1, static_cast<int>(Face::Blue)}},
  {"btn_plate_red",    kPlate,       DrawPlateButton, {-1, static_cast<int>(Face::Red)}},
  {"btn_plate_grey",   kPlate,       DrawPlateButton, {-1, static_cast<int>(Face::Grey)}},
  {"panel",            {8.0f, 5.0f}, DrawPanel,       {0, 0}},
  {"panel_dark",       {8.0f, 5.0f}, DrawPanel,       {1, 0}},
  {"panel_tab_center", {6.0f, 3.0f}, DrawPanel,       {2, 0}},
  {"panel_ribbon",     {5.0f, 1.2f}, DrawRibbon,      {}},
  {"star",             {0.8f, 0.8f}, DrawStar,        {1, 0}},
  {"star_empty",       {0.8f, 0.8f}, DrawStar,        {0, 0}},
  {"icon_lock",        {0.6f, 0.6f}, DrawLockIcon,    {}},
  {"hand_pointer",     {1.0f, 1.2f}, DrawHand,        {}},
  {"logo_emblem",      {3.2f, 3.2f}, DrawLogoEmblem,  {}},
  {"menu_cloud",       {3.0f, 1.4f}, DrawCloud,       {}},
};
// clang-format on

}  // namespace

// Each row of kMenu joins a name, a size, a draw function and the arguments for that function.
// What the arguments mean depends on the function: a face number for DrawPanel, earned or not for
// DrawStar, and -1 where a plate has no glyph. Two rows may share a picture, as btn_play and
// btn_continue do at 1.6 and 1.2.
SpriteTable MenuSprites() { return kMenu; }

}  // namespace content
