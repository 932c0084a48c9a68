// The stage map: six region medallions that echo the six battle backgrounds, stage buttons in
// their locked, open and newest looks, the spinning endless badge, and the gift window's pictures.
#include <algorithm>
#include <array>
#include <cmath>

#include "content/art/art_brush.h"
#include "content/art/button_art.h"
#include "content/art/sprite_catalog.h"

namespace content {
namespace {

using brush::AddArc;
using brush::Points;
using brush::Shade;
using eng::Color;
using eng::Vec2;

constexpr float kMedal = 0.36f;  // radius of a region's picture inside its unit medallion

// Colours of one region's picture. skyLow fills the disc and skyTop glows over it, while far and
// near are the layers of scenery. detail is the scene's accent: sun, cactus, snow, lava, moon or
// lightning. The rows of kRegions fill these by position, so the order here must match them.
struct RegionLook {
  Color skyTop, skyLow, ground, far, near, detail;
};

// One per battle background: dawn forest, desert canyon, snowy peaks, volcano, night temple, storm ruins.
// clang-format off
constexpr std::array<RegionLook, 6> kRegions{{
  {Color::Hex(0xbfe8a8), Color::Hex(0xfff1b8), Color::Hex(0x3f9a45), Color::Hex(0x8cc47a), Color::Hex(0x2f6e37), Color::Hex(0xffe066)},
  {Color::Hex(0xf6b45a), Color::Hex(0xffe0a0), Color::Hex(0xc27a32), Color::Hex(0xe09a4a), Color::Hex(0x9a5424), Color::Hex(0x5aa03a)},
  {Color::Hex(0x8cc8f0), Color::Hex(0xe4f4ff), Color::Hex(0xf4f8ff), Color::Hex(0x9ab4d4), Color::Hex(0x5f7ea8), Color::Hex(0xffffff)},
  {Color::Hex(0x5a1414), Color::Hex(0xc0401e), Color::Hex(0x241414), Color::Hex(0x3a1c1c), Color::Hex(0x120a0a), Color::Hex(0xff7a1a)},
  {Color::Hex(0x2a1850), Color::Hex(0x6a3a9a), Color::Hex(0x241438), Color::Hex(0x4a2c78), Color::Hex(0x1a0e2c), Color::Hex(0xf6e6a8)},
  {Color::Hex(0x1e4f58), Color::Hex(0x5aa8a8), Color::Hex(0x24443e), Color::Hex(0x3d7470), Color::Hex(0x1a302c), Color::Hex(0xfff27a)},
}};
// clang-format on

/// The part of the picture disc below height `y` (a circular segment).
void Ground(Sketch& s, float y, Color color) {
  // The angle at which the circle crosses height y. For y = -0.18 the ratio is -0.5 and a is -30,
  // so the arc runs from 210 to 330 degrees through the bottom, and the polygon's closing edge is
  // the flat horizon. The clamp keeps asin from returning NaN when y lies outside the disc: above
  // it the whole disc is filled, below it nothing.
  const float a = std::asin(std::clamp(y / kMedal, -1.0f, 1.0f)) * eng::kRadToDeg;
  Points<32> pts;
  AddArc(pts, {0, 0}, kMedal, 180 - a, 360 + a, 24);
  s.Polygon(pts.span(), color, false);
}

// `base` is the middle of the foot. The upper triangle starts at 0.35h, inside the lower one, and
// ends at 1.15h, so the tree stands somewhat taller than h.
void Pine(Sketch& s, Vec2 base, float h, Color color) {
  s.Polygon({base + Vec2{-h * 0.3f, 0}, base + Vec2{h * 0.3f, 0}, base + Vec2{0, h}}, color, false);
  s.Polygon({base + Vec2{-h * 0.24f, h * 0.35f}, base + Vec2{h * 0.24f, h * 0.35f}, base + Vec2{0, h * 1.15f}}, color,
            false);
}

void Forest(Sketch& s, const RegionLook& k) {
  s.Circle({0.12f, 0.1f}, 0.09f, k.detail, false);
  s.Polygon({{-0.36f, -0.04f}, {-0.16f, 0.12f}, {0.04f, -0.02f}, {0.22f, 0.08f}, {0.36f, -0.04f}, {0.36f, -0.1f},
             {-0.36f, -0.1f}},
            k.far, false);
  // Comes after the hills, to cover their lower edge at -0.1, and before the pines, whose feet lie
  // below the horizon at -0.08 and so stand on the ground.
  Ground(s, -0.08f, k.ground);
  Pine(s, {-0.2f, -0.14f}, 0.22f, k.near);
  Pine(s, {-0.04f, -0.18f}, 0.3f, k.near);
  Pine(s, {0.18f, -0.12f}, 0.2f, k.near);
}

void Desert(Sketch& s, const RegionLook& k) {
  s.Circle({-0.14f, 0.14f}, 0.08f, Color::Hex(0xfff6d0), false);
  Ground(s, -0.1f, k.ground);
  s.Polygon({{-0.3f, -0.1f}, {-0.26f, 0.06f}, {-0.06f, 0.06f}, {-0.02f, -0.1f}}, k.far, false);
  s.Polygon({{0.02f, -0.1f}, {0.07f, 0.14f}, {0.27f, 0.14f}, {0.32f, -0.1f}}, k.near, false);
  s.Polygon({{0.07f, 0.1f}, {0.27f, 0.1f}, {0.27f, 0.14f}, {0.07f, 0.14f}}, Shade(k.near, 0.2f), false);
  // The cactus: a trunk, and one arm that starts on the trunk's centre line.
  s.Capsule({-0.12f, -0.24f}, {-0.12f, -0.06f}, 0.025f, k.detail, false);
  s.Capsule({-0.12f, -0.14f}, {-0.18f, -0.1f}, 0.02f, k.detail, false);
}

void Peaks(Sketch& s, const RegionLook& k) {
  s.Polygon({{-0.36f, -0.1f}, {-0.16f, 0.2f}, {0.02f, -0.1f}}, k.far, false);
  s.Polygon({{-0.22f, -0.1f}, {0.06f, 0.28f}, {0.36f, -0.1f}}, k.near, false);
  // The snow caps reuse the summit points of the mountains above, (0.06, 0.28) here and (-0.16,
  // 0.2) next, and their lower corners lie close to the slopes. A peak that moves has to take its
  // cap along.
  s.Polygon({{-0.02f, 0.17f}, {0.06f, 0.28f}, {0.14f, 0.17f}, {0.08f, 0.19f}, {0.04f, 0.15f}}, k.detail, false);
  s.Polygon({{-0.22f, 0.12f}, {-0.16f, 0.2f}, {-0.1f, 0.12f}}, k.detail, false);
  Ground(s, -0.1f, k.ground);
}

void Volcano(Sketch& s, const RegionLook& k) {
  Ground(s, -0.12f, k.ground);
  s.Polygon({{-0.34f, -0.12f}, {-0.06f, 0.14f}, {0.06f, 0.14f}, {0.34f, -0.12f}}, k.near, false);
  // The glow lies over the cone but under the lava, so it lights the crater without washing out
  // the stream. Cone and lava share the crater's edge at y = 0.14.
  s.Glow({0, 0.16f}, 0.14f, k.detail.WithAlpha(0.9f));
  s.Polygon({{-0.06f, 0.14f}, {0.06f, 0.14f}, {0.1f, 0.02f}, {0.02f, 0.08f}, {-0.03f, -0.04f}}, k.detail, false);
  s.Circle({0.08f, 0.26f}, 0.03f, Color::Hex(0x4a3a3a), false);
  s.Circle({-0.06f, 0.3f}, 0.04f, Color::Hex(0x4a3a3a), false);
}

void Temple(Sketch& s, const RegionLook& k) {
  s.Circle({0.18f, 0.18f}, 0.07f, k.detail, false);
  // A disc in the sky colour covers most of the moon and leaves a crescent.
  s.Circle({0.21f, 0.2f}, 0.06f, k.skyTop, false);
  Ground(s, -0.14f, k.ground);
  for (int i = 0; i < 3; ++i) {
    // Three tiers, with y at -0.14, -0.04 and 0.06 and w at 0.22, 0.17 and 0.12. A tier is a wall
    // 0.07 high under an eave of 0.03, which adds up to the step of 0.1, so they stack without
    // gaps. The last eave ends at 0.16, where the spire below begins; another tier would have to
    // move the spire.
    const float y = -0.14f + 0.1f * static_cast<float>(i), w = 0.22f - 0.05f * static_cast<float>(i);
    s.Polygon({{-w - 0.03f, y + 0.07f}, {w + 0.03f, y + 0.07f}, {w - 0.02f, y + 0.1f}, {-w + 0.02f, y + 0.1f}}, k.near,
              false);
    s.Polygon({{-w + 0.04f, y}, {w - 0.04f, y}, {w - 0.04f, y + 0.07f}, {-w + 0.04f, y + 0.07f}}, k.far, false);
  }
  s.Polygon({{-0.02f, 0.16f}, {0.02f, 0.16f}, {0, 0.24f}}, k.near, false);
  s.Circle({-0.02f, -0.1f}, 0.02f, k.detail, false);
}

void Ruins(Sketch& s, const RegionLook& k) {
  s.Polygon({{0.06f, 0.3f}, {-0.04f, 0.12f}, {0.02f, 0.12f}, {-0.06f, -0.02f}, {0.1f, 0.16f}, {0.04f, 0.16f},
             {0.12f, 0.3f}},
            k.detail, false);
  Ground(s, -0.12f, k.ground);
  // The slanted tops make the pillars look broken. Both stand on the horizon at -0.12, and the
  // tilted slab after them rests across the left one.
  s.Polygon({{-0.26f, -0.12f}, {-0.18f, -0.12f}, {-0.18f, 0.1f}, {-0.26f, 0.14f}}, k.far, false);
  s.Polygon({{0.16f, -0.12f}, {0.24f, -0.12f}, {0.24f, 0.02f}, {0.16f, 0.06f}}, k.far, false);
  s.Polygon({{-0.3f, 0.14f}, {-0.14f, 0.1f}, {-0.14f, 0.14f}, {-0.3f, 0.18f}}, k.near, false);
}

using ScenicFn = void (*)(Sketch&, const RegionLook&);
// In the order of kRegions, since DrawRegion uses one index for both. A scene should keep within
// about kMedal of the origin, because DrawRegion sets no clip around it.
constexpr std::array<ScenicFn, 6> kScenes{Forest, Desert, Peaks, Volcano, Temple, Ruins};

/// A region medallion: args.a is the region 1..6, 0 for the locked one.
void DrawRegion(eng::Painter& p, Vec2 size, SpriteArgs args) {
  // The shorter side sets the scale, so the medallion stays round in a sprite that isn't square.
  // From here to the Pop, lengths are fractions of that side.
  const float unit = std::min(size.x, size.y);
  p.Push();
  p.Scale({unit, unit});
  // Any number outside 1..6 counts as locked, which also keeps args.a - 1 a valid index in the
  // other branch.
  const bool locked = args.a < 1 || args.a > 6;
  p.FillCircle({0, -0.025f}, 0.47f, brush::kShadow);
  // The rims are full discs, each smaller than the one before: ink 0.47, metal 0.44, dark metal
  // 0.385, then the picture at 0.36. What stays visible of each is a ring, so the order can't
  // change.
  p.FillCircle({0, 0.01f}, 0.47f, brush::kInk);
  p.FillCircle({0, 0.01f}, 0.44f, locked ? brush::kLockedGrey : brush::kGold);
  p.FillCircle({0, 0.01f}, 0.385f, locked ? brush::kLockedGreyDark : brush::kGoldDark);
  // Moves the origin to the middle of the discs, so that scenes, padlock and badge can count from
  // (0, 0).
  p.Translate({0, 0.01f});
  if (locked) {
    p.FillCircle({0, 0}, kMedal, Color::Hex(0x6a6f7c));
    Sketch s;
    brush::Padlock(s, {0, 0.0f}, 0.36f, brush::kLockedGrey);
    s.Draw(p, brush::kOutline, brush::kInk);
  } else {
    const RegionLook& k = kRegions[static_cast<std::size_t>(args.a - 1)];
    p.FillCircle({0, 0}, kMedal, k.skyLow);
    // The glow's radius is 0.36 * 0.7 = 0.252 around y = 0.1, so it ends at 0.352, just inside the
    // picture.
    p.FillRadialGradient({0, 0.1f}, kMedal * 0.7f, k.skyTop, k.skyTop.WithAlpha(0));
    Sketch s;
    kScenes[static_cast<std::size_t>(args.a - 1)](s, k);
    // The scene is drawn with an outline width of 0. The badge needs an outline, and the width
    // applies to a whole Draw call, so it gets a sketch of its own.
    s.Draw(p, 0, brush::kInk);
    // The region's number on a small gold coin at the rim.
    Sketch badge;
    badge.Circle({0.27f, -0.27f}, 0.12f, brush::kGold);
    badge.Circle({0.27f, -0.27f}, 0.09f, Color::Hex(0x2d4f94), false);
    // One digit and the terminating zero. This holds because args.a is 1..6 in this branch; a
    // tenth region would need a longer buffer.
    const char digit[2] = {static_cast<char>('0' + args.a), 0};
    brush::Glyphs(badge, digit, {0.27f, -0.27f}, 0.1f, 0.03f, brush::kCream);
    badge.Draw(p, brush::kOutline, brush::kInk);
  }
  Points<16> gloss;
  AddArc(gloss, {0, 0}, 0.43f, 150, 60, 12);
  // Runs back from 60 to 150 degrees, against the first arc and around a shifted centre, so that
  // the two enclose a band of light at the upper left.
  AddArc(gloss, {0.05f, -0.05f}, 0.4f, 60, 150, 3);
  p.FillPolygon(gloss.span(), Color(1, 1, 1, 0.25f));
  p.Pop();
}

/// Stage buttons: args.a 0 locked, 1 open, 2 the newest open one (glowing); 3 the grey overlay
/// laid over a locked button.
void DrawStage(eng::Painter& p, Vec2 size, SpriteArgs args) {
  const float unit = std::min(size.x, size.y);
  // The newest stage has a smaller plate, which leaves a margin for its glow. At a size of 1.1 the
  // inset is 0.099 and the plate 0.902 wide, against 0.044 and 1.012 for the other looks.
  const float inset = args.a == 2 ? 0.09f : 0.04f;
  const eng::Rect box{-size.x / 2 + unit * inset, -size.y / 2 + unit * inset, size.x - 2 * unit * inset,
                      size.y - 2 * unit * inset};
  if (args.a == 3) {
    // Uses the same box and corner radius as the locked plate, so it covers that button exactly,
    // and its alpha of 0.72 lets some of the button through. It returns before a plate of its own
    // is drawn.
    p.FillRoundedRect(box, unit * 0.22f, Color(0.25f, 0.27f, 0.32f, 0.72f));
    Sketch s;
    brush::Padlock(s, {0, -unit * 0.02f}, unit * 0.42f, brush::kLockedGrey);
    // The painter isn't scaled in this function, so the outline has to be multiplied by unit like
    // the other lengths.
    s.Draw(p, brush::kOutline * unit, brush::kInk);
    return;
  }
  if (args.a == 2) p.FillRadialGradient({0, 0}, unit * 0.5f, Color::Hex(0xfff27a, 0.95f), Color::Hex(0xffd23a, 0));
  brush::ButtonPlate(p, box, unit * 0.22f, FaceColor(args.a == 0 ? Face::Grey : (args.a == 2 ? Face::Orange : Face::Blue)));
  if (args.a == 0) {
    Sketch s;
    brush::Padlock(s, {0, unit * 0.02f}, unit * 0.4f, brush::kLockedGrey);
    s.Draw(p, brush::kOutline * unit, brush::kInk);
  }
}

/// The highlight laid on the newest stage: a soft ring of light with two twinkles.
void DrawStageHighlight(eng::Painter& p, Vec2 size, SpriteArgs) {
  const float unit = std::min(size.x, size.y);
  p.FillRadialGradient({0, 0}, unit * 0.5f, Color::Hex(0xfff6b0, 0.35f), Color::Hex(0xfff6b0, 0.0f));
  // Two strokes on one radius: the wide faint one becomes a halo around the narrow bright one.
  p.StrokeCircle({0, 0}, unit * 0.42f, unit * 0.1f, Color::Hex(0xffe066, 0.55f));
  p.StrokeCircle({0, 0}, unit * 0.42f, unit * 0.04f, Color::Hex(0xfffbe0, 0.95f));
  Sketch s;
  brush::Sparkle(s, {unit * 0.3f, unit * 0.3f}, unit * 0.14f, Color(1, 1, 1, 0.95f));
  brush::Sparkle(s, {-unit * 0.32f, -unit * 0.28f}, unit * 0.1f, Color(1, 1, 1, 0.9f));
  s.Draw(p, 0, brush::kInk);
}

// Traces a lemniscate that reaches r to the left and right and about 0.35r up and down. At t = 0
// it is at (r, 0), at a quarter turn it crosses the middle, and at half a turn it is at (-r, 0).
void Infinity(Sketch& s, float r, float width, Color color) {
  Points<48> pts;
  // Includes step 44, which lands on the starting point again: a stroke, unlike a polygon, has to
  // be closed by hand. That makes 45 points, which must fit in the 48 reserved.
  for (int i = 0; i <= 44; ++i) {
    const float t = 2 * 3.14159265f * static_cast<float>(i) / 44.0f;
    // Lies between 1 and 2, so the divisions below can't hit zero.
    const float d = 1 + std::sin(t) * std::sin(t);
    pts.Add({r * std::cos(t) / d, r * std::sin(t) * std::cos(t) / d});
  }
  s.Stroke(pts.span(), width, color);
}

/// The endless badge (it spins on the map): a ring of rays around an infinity sign.
void DrawEndless(eng::Painter& p, Vec2 size, SpriteArgs) {
  const float unit = std::min(size.x, size.y);
  Sketch s;
  // Here the sketch is scaled and not the painter, so the shapes below use unit lengths while the
  // outline given to Draw still has to be multiplied by unit.
  s.SetTransform(eng::Affine::Scaling({unit, unit}));
  brush::Star(s, {0, 0}, 0.47f, 0.36f, Color::Hex(0xb04dff), 12);
  s.Circle({0, 0}, 0.33f, Color::Hex(0x3a1c6a));
  s.Ring({0, 0}, 0.3f, 0.035f, brush::kGold, false);
  Infinity(s, 0.22f, 0.06f, brush::kGold);
  s.Draw(p, brush::kOutline * unit, brush::kInk);
}

/// The gift window's pictures: args.a 0 the coin pile, 1 small potions, 2 big potions, args.b how many.
void DrawGift(eng::Painter& p, Vec2 size, SpriteArgs args) {
  const float unit = std::min(size.x, size.y);
  p.Push();
  p.Scale({unit, unit});
  p.FillRadialGradient({0, 0}, 0.5f, Color::Hex(0xfff2a0, 0.8f), Color::Hex(0xfff2a0, 0));
  Sketch s;
  if (args.a == 0) {
    // Rows of three, two and one from the bottom up, so the upper coins overlap the ones beneath
    // them.
    constexpr Vec2 pile[] = {{-0.2f, -0.22f}, {0.0f, -0.24f}, {0.2f, -0.22f}, {-0.1f, -0.06f}, {0.1f, -0.06f},
                             {0.0f, 0.1f}};
    for (Vec2 c : pile) brush::Coin(s, c, 0.15f);
    brush::Sparkle(s, {0.26f, 0.22f}, 0.1f, Color(1, 1, 1, 0.95f));
  } else {
    // Limits the count to what the layout can hold; zero or a negative number still shows one
    // bottle.
    const int n = std::clamp(args.b, 1, 3);
    const bool big = args.a == 2;
    for (int i = 0; i < n; ++i) {
      // Spreads the bottles evenly from -0.2 to 0.2: two stand at the ends, and three add one at
      // 0. A single bottle is handled apart, as n - 1 would make the division 0 / 0. With three,
      // the next line raises the middle one by 0.08.
      const float x = n == 1 ? 0.0f : -0.2f + 0.4f * static_cast<float>(i) / static_cast<float>(n - 1);
      const float y = (n == 3 && i == 1) ? 0.04f : -0.04f;
      SketchPotion(s, {x, y}, 0.5f, big);
    }
  }
  s.Draw(p, brush::kOutline, brush::kInk);
  p.Pop();
}

// clang-format off
constexpr SpriteDef kMap[] = {
  {"map_region_1",         {1.6f, 1.6f}, DrawRegion,         {1, 0}},
  {"map_region_2",         {1.6f, 1.6f}, DrawRegion,         {2, 0}},
  {"map_region_3",         {1.6f, 1.6f}, DrawRegion,         {3, 0}},
  {"map_region_4",         {1.6f, 1.6f}, DrawRegion,         {4, 0}},
  {"map_region_5",         {1.6f, 1.6f}, DrawRegion,         {5, 0}},
  {"map_region_6",         {1.6f, 1.6f}, DrawRegion,         {6, 0}},
  {"map_region_locked",    {1.6f, 1.6f}, DrawRegion,         {0, 0}},
  {"stage_locked",         {1.1f, 1.1f}, DrawStage,          {0, 0}},
  {"stage_unlocked",       {1.1f, 1.1f}, DrawStage,          {1, 0}},
  {"stage_newest",         {1.1f, 1.1f}, DrawStage,          {2, 0}},
  {"stage_locked_overlay", {1.1f, 1.1f}, DrawStage,          {3, 0}},
  {"stage_highlight",      {1.4f, 1.4f}, DrawStageHighlight, {}},
  {"endless_badge",        {1.4f, 1.4f}, DrawEndless,        {}},
  {"btn_switch_map",       {1.2f, 1.2f}, DrawRoundButton,    ButtonArgs(Glyph::Swap, Face::Purple)},
  {"gift_coins",           {1.4f, 1.4f}, DrawGift,           {0, 0}},
  {"gift_potion_small_2",  {1.4f, 1.4f}, DrawGift,           {1, 2}},
  {"gift_potion_small_3",  {1.4f, 1.4f}, DrawGift,           {1, 3}},
  {"gift_potion_big_2",    {1.4f, 1.4f}, DrawGift,           {2, 2}},
  {"gift_potion_big_3",    {1.4f, 1.4f}, DrawGift,           {2, 3}},
};
// clang-format on

}  // namespace

// A new map sprite needs just a row in kMap, with its name, size, draw function and arguments.
SpriteTable MapSprites() { return kMap; }

}  // namespace content
