/*
 * Builds each pictogram from a few flat shapes laid into a sketch, where a later shape covers an
 * earlier one. SketchGlyph uses the enum value as an index into kGlyphFns, and the function found
 * there adds its shapes in unit-box coordinates; drawing the finished sketch is left to the
 * caller. The functions share one signature so that they fit the table, and those with fixed
 * colours leave the colour parameters unnamed. Paired on and off glyphs go through a common
 * helper, so the two states keep the same base shape. The sketch is the only state they share, and
 * Sword, which changes its transform, puts it back.
 */
#include "content/art/icon_glyphs.h"

#include <array>
#include <cmath>

#include "content/art/art_brush.h"

namespace content {
namespace {

using brush::AddArc;
using brush::Points;
using brush::Shade;
using eng::Color;
using eng::Vec2;

// Fixed red for the off marks and the route on the map, independent of the foreground passed in.
constexpr Color kAlarm = Color::Hex(0xff4a3d);

void Pause(Sketch& s, Color fg, Color) {
  s.Capsule({-0.1f, -0.17f}, {-0.1f, 0.17f}, 0.065f, fg);
  s.Capsule({0.1f, -0.17f}, {0.1f, 0.17f}, 0.065f, fg);
}

void Play(Sketch& s, Color fg, Color) { s.Polygon({{-0.13f, -0.22f}, {0.23f, 0}, {-0.13f, 0.22f}}, fg); }

void Settings(Sketch& s, Color fg, Color face) {
  // Eight teeth, 45 degrees apart; d points outward and n across the tooth. The root corners lie
  // about 0.171 from the centre (0.16 out, 0.06 across), so the hub of radius 0.2 added afterwards
  // hides them.
  for (int i = 0; i < 8; ++i) {
    const float a = 45.0f * static_cast<float>(i);
    const Vec2 d = eng::Rotate({1, 0}, a), n = eng::Rotate({0, 1}, a);
    s.Polygon({d * 0.16f + n * 0.06f, d * 0.28f + n * 0.045f, d * 0.28f - n * 0.045f, d * 0.16f - n * 0.06f}, fg);
  }
  s.Circle({0, 0}, 0.2f, fg);
  // Not a real hole: a disc in a shade of the face colour, which must come after the hub to show.
  s.Circle({0, 0}, 0.08f, Shade(face, -0.15f));
}

void Speaker(Sketch& s, Color fg) {
  s.Polygon({{-0.26f, -0.08f}, {-0.14f, -0.08f}, {0.0f, -0.21f}, {0.0f, 0.21f}, {-0.14f, 0.08f}, {-0.26f, 0.08f}}, fg);
}

void SoundOn(Sketch& s, Color fg, Color) {
  Speaker(s, fg);
  // Both waves share a centre just right of the cone's mouth at x = 0, so they read as spreading
  // from the speaker.
  for (float r : {0.1f, 0.2f}) {
    Points<12> wave;
    AddArc(wave, {0.01f, 0}, r, -50, 50, 10);
    s.Stroke(wave.span(), 0.045f, fg);
  }
}

// Takes the half-extent r of the cross: SoundOff passes 0.085 around x = 0.16, so its strokes run
// from 0.075 to 0.245, clear of the cone that ends at 0.
void Cross(Sketch& s, Vec2 c, float r, Color color) {
  s.Capsule(c + Vec2{-r, -r}, c + Vec2{r, r}, 0.04f, color);
  s.Capsule(c + Vec2{-r, r}, c + Vec2{r, -r}, 0.04f, color);
}

void SoundOff(Sketch& s, Color fg, Color) {
  Speaker(s, fg);
  Cross(s, {0.16f, 0}, 0.085f, kAlarm);
}

void Note(Sketch& s, Color fg) {
  // The beam rises 0.08 over its length, and the stems end inside it: at x = -0.06 it spans about
  // 0.066 to 0.146 and the stem stops at 0.12. Moving the beam means moving both stem tops.
  s.Polygon({{-0.08f, 0.14f}, {0.2f, 0.22f}, {0.2f, 0.14f}, {-0.08f, 0.06f}}, fg);
  s.Capsule({-0.06f, -0.14f}, {-0.06f, 0.12f}, 0.025f, fg);
  s.Capsule({0.18f, -0.08f}, {0.18f, 0.2f}, 0.025f, fg);
  s.Circle({-0.13f, -0.15f}, 0.08f, fg);
  s.Circle({0.11f, -0.09f}, 0.08f, fg);
}

void MusicOn(Sketch& s, Color fg, Color) { Note(s, fg); }

void MusicOff(Sketch& s, Color fg, Color) {
  Note(s, fg);
  s.Capsule({-0.24f, -0.24f}, {0.26f, 0.26f}, 0.04f, kAlarm);
}

void Back(Sketch& s, Color fg, Color) { brush::Arrow(s, {0.24f, 0}, {-0.26f, 0}, 0.13f, 0.22f, fg); }

void Home(Sketch& s, Color fg, Color face) {
  // Walls and roof are one outline; the eaves at 0.27 overhang the walls at 0.2 by 0.07 on each
  // side.
  s.Polygon({{-0.2f, -0.22f}, {0.2f, -0.22f}, {0.2f, 0.04f}, {0.27f, 0.04f}, {0, 0.26f}, {-0.27f, 0.04f},
             {-0.2f, 0.04f}},
            fg);
  s.Polygon({{-0.06f, -0.22f}, {0.06f, -0.22f}, {0.06f, -0.04f}, {-0.06f, -0.04f}}, Shade(face, -0.2f), false);
}

void Shop(Sketch& s, Color fg, Color face) {
  Points<14> handle;
  // The half circle ends at x = -0.1 and 0.1, the same x as the two dots on the bag, so the handle
  // seems to be fixed there.
  AddArc(handle, {0, 0.08f}, 0.1f, 0, 180, 12);
  s.Stroke(handle.span(), 0.045f, fg);
  s.Polygon({{-0.24f, 0.06f}, {0.24f, 0.06f}, {0.2f, -0.24f}, {-0.2f, -0.24f}}, fg);
  s.Circle({-0.1f, 0.0f}, 0.025f, Shade(face, -0.2f), false);
  s.Circle({0.1f, 0.0f}, 0.025f, Shade(face, -0.2f), false);
}

void Rank(Sketch& s, Color, Color) {
  const Color gold = brush::kGold;
  // The handles go in before the cup, which then covers their inner halves.
  s.Ring({-0.17f, 0.1f}, 0.07f, 0.035f, gold);
  s.Ring({0.17f, 0.1f}, 0.07f, 0.035f, gold);
  // The rim corners run left to right and the arc then goes from 0 to -180 degrees, through (0,
  // -0.11) and back to the left side. Reversing either one would make the outline cross itself.
  Points<16> cup;
  cup.Add({-0.17f, 0.24f});
  cup.Add({0.17f, 0.24f});
  AddArc(cup, {0, 0.06f}, 0.17f, 0, -180, 12);
  s.Polygon(cup.span(), gold);
  s.Polygon({{-0.04f, -0.1f}, {0.04f, -0.1f}, {0.06f, -0.17f}, {-0.06f, -0.17f}}, brush::kGoldDark);
  s.Polygon({{-0.15f, -0.17f}, {0.15f, -0.17f}, {0.15f, -0.25f}, {-0.15f, -0.25f}}, gold);
  s.Stroke({{-0.09f, 0.18f}, {-0.1f, 0.06f}}, 0.03f, Color(1, 1, 1, 0.7f), false);
}

void Rate(Sketch& s, Color, Color) { brush::Star(s, {0, -0.01f}, 0.28f, 0.12f, brush::kGold); }

void Social(Sketch& s, Color fg, Color face) {
  s.Polygon({{-0.26f, -0.22f}, {-0.12f, -0.22f}, {-0.12f, 0.06f}, {-0.26f, 0.06f}}, fg);
  s.Polygon({{-0.08f, -0.22f}, {0.17f, -0.22f}, {0.24f, -0.12f}, {0.24f, 0.04f}, {0.07f, 0.07f}, {0.08f, 0.24f},
             {0.0f, 0.26f}, {-0.08f, 0.08f}},
            fg);
  // The finger lines stop just inside the hand: at y = -0.13 its slanted edge is at x = 0.233 and
  // the line ends at 0.23.
  for (float y : {-0.13f, -0.05f})
    s.Stroke({{0.08f, y}, {0.23f, y}}, 0.02f, Shade(face, -0.1f), false);
}

void Replay(Sketch& s, Color fg, Color) {
  // Three quarters of a turn, anticlockwise, the head on the tangent at its end.
  constexpr float kFrom = -60, kTo = 210, r = 0.18f;
  Points<24> arc;
  AddArc(arc, {0, 0}, r, kFrom, kTo, 20);
  s.Stroke(arc.span(), 0.075f, fg);
  // At 210 degrees radial is about (-0.87, -0.5) and tangent about (0.5, -0.87), the way a growing
  // angle moves. The stroke ends near (-0.16, -0.09) and the tip lands near (-0.09, -0.2). The
  // head's base sits 0.02 behind the stroke's end, which leaves no gap between them.
  const Vec2 radial = eng::Rotate({1, 0}, kTo), tangent = eng::Rotate({0, 1}, kTo);
  const Vec2 end = radial * r;
  s.Polygon({end + tangent * 0.13f, end - tangent * 0.02f + radial * 0.11f, end - tangent * 0.02f - radial * 0.11f}, fg);
}

void Next(Sketch& s, Color fg, Color) {
  s.Polygon({{-0.26f, -0.19f}, {0.02f, 0}, {-0.26f, 0.19f}}, fg);
  // The first triangle moved right by 0.24; its back edge at -0.02 overlaps the first one's tip at
  // 0.02.
  s.Polygon({{-0.02f, -0.19f}, {0.26f, 0}, {-0.02f, 0.19f}}, fg);
}

void Map(Sketch& s, Color fg, Color face) {
  s.Polygon({{-0.26f, -0.18f}, {-0.09f, -0.24f}, {0.09f, -0.18f}, {0.26f, -0.24f}, {0.26f, 0.18f}, {0.09f, 0.24f},
             {-0.09f, 0.18f}, {-0.26f, 0.24f}},
            fg);
  // The creases stand at the x of the sheet's inner corners, -0.09 and 0.09, where its edges
  // change direction; moving a corner means moving its crease.
  s.Stroke({{-0.09f, -0.22f}, {-0.09f, 0.18f}}, 0.02f, Shade(fg, -0.3f), false);
  s.Stroke({{0.09f, -0.18f}, {0.09f, 0.22f}}, 0.02f, Shade(fg, -0.3f), false);
  s.Stroke({{-0.2f, -0.08f}, {-0.05f, 0.05f}, {0.05f, -0.04f}, {0.16f, 0.08f}}, 0.025f, kAlarm.WithAlpha(0.9f), false);
  (void)face;
}

void Close(Sketch& s, Color fg, Color) {
  s.Capsule({-0.16f, -0.16f}, {0.16f, 0.16f}, 0.07f, fg);
  s.Capsule({-0.16f, 0.16f}, {0.16f, -0.16f}, 0.07f, fg);
}

void Video(Sketch& s, Color fg, Color face) {
  s.Polygon({{-0.27f, -0.16f}, {0.1f, -0.16f}, {0.1f, 0.16f}, {-0.27f, 0.16f}}, fg);
  s.Polygon({{0.1f, -0.03f}, {0.27f, -0.14f}, {0.27f, 0.14f}, {0.1f, 0.03f}}, fg);
  s.Polygon({{-0.14f, -0.09f}, {0.0f, 0}, {-0.14f, 0.09f}}, Shade(face, -0.1f), false);
}

void Gift(Sketch& s, Color, Color) {
  const Color box = Color::Hex(0xe8463a), ribbon = brush::kGold;
  s.Polygon({{-0.22f, -0.24f}, {0.22f, -0.24f}, {0.22f, 0.04f}, {-0.22f, 0.04f}}, box);
  s.Polygon({{-0.26f, 0.04f}, {0.26f, 0.04f}, {0.26f, 0.13f}, {-0.26f, 0.13f}}, Shade(box, 0.15f));
  // Runs from the bottom of the box to the top of the lid, so it has to follow both; the knot
  // comes last to cover the place where the bow's loops meet.
  s.Polygon({{-0.045f, -0.24f}, {0.045f, -0.24f}, {0.045f, 0.13f}, {-0.045f, 0.13f}}, ribbon, false);
  s.Circle({-0.09f, 0.2f}, 0.07f, ribbon);
  s.Circle({0.09f, 0.2f}, 0.07f, ribbon);
  s.Circle({0, 0.15f}, 0.045f, brush::kGoldDark);
}

void Upgrade(Sketch& s, Color fg, Color) { brush::Arrow(s, {0, -0.26f}, {0, 0.27f}, 0.14f, 0.24f, fg); }

void Buy(Sketch& s, Color fg, Color) {
  brush::Coin(s, {-0.05f, -0.04f}, 0.2f);
  s.Capsule({0.2f, 0.08f}, {0.2f, 0.28f}, 0.035f, fg);
  s.Capsule({0.1f, 0.18f}, {0.3f, 0.18f}, 0.035f, fg);
}

void Equip(Sketch& s, Color fg, Color) { s.Stroke({{-0.21f, 0.01f}, {-0.06f, -0.15f}, {0.22f, 0.17f}}, 0.1f, fg); }

// Lays the sword along +x with its tip at 0.32, then turns it about the origin by angle degrees.
// Only the blade takes fg; guard and grip keep their own colours.
void Sword(Sketch& s, float angle, Color fg) {
  const eng::Affine base = s.transform();
  s.SetTransform(base * eng::Affine::Rotation(angle));
  s.Polygon({{-0.06f, 0.025f}, {0.26f, 0.025f}, {0.32f, 0}, {0.26f, -0.025f}, {-0.06f, -0.025f}}, fg);
  s.Capsule({-0.07f, -0.08f}, {-0.07f, 0.08f}, 0.025f, brush::kGold);
  s.Capsule({-0.24f, 0}, {-0.1f, 0}, 0.03f, Color::Hex(0x6a3a22));
  // Without this the next sword would add to the turn: Attack's second would stand at 45 + 135 =
  // 180 degrees instead of 135.
  s.SetTransform(base);
}

void Attack(Sketch& s, Color fg, Color) {
  Sword(s, 45, fg);
  Sword(s, 135, fg);
}

void Slide(Sketch& s, Color fg, Color) {
  for (int i = 0; i < 3; ++i) {
    const float y = -0.13f + 0.13f * static_cast<float>(i);
    // The middle line (i = 1) ends at -0.09 and the outer two at -0.13, which follows the point of
    // the chevrons.
    s.Capsule({-0.28f, y}, {-0.13f + 0.04f * static_cast<float>(i % 2), y}, 0.025f, fg.WithAlpha(0.85f));
  }
  s.Stroke({{-0.06f, 0.2f}, {0.1f, 0}, {-0.06f, -0.2f}}, 0.08f, fg);
  s.Stroke({{0.1f, 0.2f}, {0.26f, 0}, {0.1f, -0.2f}}, 0.08f, fg);
}

void WalkLeft(Sketch& s, Color fg, Color) { s.Polygon({{0.16f, -0.26f}, {0.16f, 0.26f}, {-0.24f, 0}}, fg); }
void WalkRight(Sketch& s, Color fg, Color) { s.Polygon({{-0.16f, -0.26f}, {-0.16f, 0.26f}, {0.24f, 0}}, fg); }

void PotionSmall(Sketch& s, Color, Color) { SketchPotion(s, {0, 0}, 0.56f, false); }
void PotionBig(Sketch& s, Color, Color) { SketchPotion(s, {0, 0}, 0.6f, true); }

void Swap(Sketch& s, Color fg, Color) {
  brush::Arrow(s, {-0.24f, 0.1f}, {0.26f, 0.1f}, 0.08f, 0.15f, fg);
  brush::Arrow(s, {0.24f, -0.12f}, {-0.26f, -0.12f}, 0.08f, 0.15f, fg);
}

void Lock(Sketch& s, Color, Color) { brush::Padlock(s, {0, 0}, 0.5f, brush::kGold); }

void Heart(Sketch& s, Color, Color) {
  Points<40> heart;
  // Samples a closed heart curve over one full turn. It stops at i = 35 because i = 36 would
  // repeat the first point. Scaled, i = 0 gives the notch at (0, 0.11), i = 9 the right edge at x
  // = 0.256 and i = 18 the lower tip at y = -0.242.
  for (int i = 0; i < 36; ++i) {
    const float t = 2 * 3.14159265f * static_cast<float>(i) / 36.0f;
    // The sine is negative over half the turn; pow accepts that only because the exponent is a
    // whole number, and the sign it keeps gives the left half.
    const float x = 16 * std::pow(std::sin(t), 3.0f);
    const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    heart.Add({x * 0.016f, y * 0.016f + 0.03f});
  }
  s.Polygon(heart.span(), Color::Hex(0xff3d4a));
  s.Stroke({{-0.16f, 0.12f}, {-0.1f, 0.17f}}, 0.04f, Color(1, 1, 1, 0.7f), false);
}

void AttackBuff(Sketch& s, Color fg, Color) {
  Sword(s, 90, fg);
  brush::Arrow(s, {0.2f, -0.24f}, {0.2f, 0.06f}, 0.06f, 0.12f, Color::Hex(0xffd23a));
}

void DefenseBuff(Sketch& s, Color fg, Color face) {
  Points<20> shield;
  shield.Add({-0.22f, 0.22f});
  shield.Add({0, 0.27f});
  shield.Add({0.22f, 0.22f});
  // Each curve starts where the outline already stands, and the second ends on the first corner,
  // so the shield closes without a jump.
  brush::AddCurve(shield, {0.22f, 0.22f}, {0.22f, -0.1f}, {0, -0.27f}, 8);
  brush::AddCurve(shield, {0, -0.27f}, {-0.22f, -0.1f}, {-0.22f, 0.22f}, 8);
  s.Polygon(shield.span(), fg);
  s.Polygon({{0, 0.2f}, {0.14f, 0.16f}, {0.13f, -0.05f}, {0, -0.19f}}, Shade(face, 0.2f), false);
}

/// A screen jolted sideways: its frame, a fainter copy of it knocked aside and zig-zag marks of
/// the jolt either side.
void Jolt(Sketch& s, Color fg) {
  // Repeats the first corner as a fifth point, since a stroke through four would leave the left
  // side open.
  auto frame = [&](float x, Color c, float width) {
    s.Stroke({{x - 0.15f, -0.15f}, {x + 0.15f, -0.15f}, {x + 0.15f, 0.15f}, {x - 0.15f, 0.15f}, {x - 0.15f, -0.15f}},
             width, c, false);
  };
  // The faint copy goes first so that the solid frame lies over it.
  frame(0.07f, fg.WithAlpha(0.6f), 0.035f);
  frame(-0.03f, fg, 0.05f);
  for (float side : {-1.0f, 1.0f}) {
    // The frames together span -0.18 to 0.22, off centre because of the copy. The unequal
    // distances 0.27 and 0.31 leave the same gap of 0.09 on both sides.
    const float x = side * (side < 0 ? 0.27f : 0.31f);
    s.Stroke({{x, 0.13f}, {x + side * 0.04f, 0.05f}, {x, -0.03f}, {x + side * 0.04f, -0.11f}}, 0.035f, fg, false);
  }
}

void ShakeOn(Sketch& s, Color fg, Color) { Jolt(s, fg); }

void ShakeOff(Sketch& s, Color fg, Color) {
  Jolt(s, fg);
  Cross(s, {0.16f, -0.14f}, 0.075f, kAlarm);
}

using GlyphFn = void (*)(Sketch&, Color, Color);

// In the order of Glyph.
constexpr std::array<GlyphFn, static_cast<std::size_t>(Glyph::Count)> kGlyphFns{
    Pause, Play,   Settings, SoundOn, SoundOff, MusicOn, MusicOff,    Back,      Home,        Shop,      Rank,
    Rate,  Social, Replay,   Next,    Map,      Close,   Video,       Gift,      Upgrade,     Buy,       Equip,
    Attack, Slide, WalkLeft, WalkRight, PotionSmall, PotionBig, Swap, Lock, Heart, AttackBuff, DefenseBuff,
    ShakeOn, ShakeOff};

}  // namespace

void SketchGlyph(Sketch& s, Glyph glyph, Color fg, Color face) {
  const auto i = static_cast<std::size_t>(glyph);
  // Count and larger values draw nothing, and a negative value does the same because the cast
  // makes it huge. A new Glyph needs its function at the same position in kGlyphFns: an entry left
  // out at the end would be null and still pass this test.
  if (i < kGlyphFns.size()) kGlyphFns[i](s, fg, face);
}

// Measures everything in fractions of h from the centre c, so the bottle scales as a whole. The
// big one spans -0.48h to 0.48h, which for PotionBig's 0.6 is -0.288 to 0.288. Colours are fixed,
// the same for each caller.
void SketchPotion(Sketch& s, Vec2 c, float h, bool big) {
  const Color liquid = Color::Hex(0xff3048), glass = Color::Hex(0xdff4ff);
  const Color cap = big ? brush::kGold : Color::Hex(0xa8703a);
  if (big) {
    const Vec2 belly = c + Vec2{0, -h * 0.12f};
    s.Circle(belly, h * 0.36f, glass);
    s.Polygon({c + Vec2{-h * 0.1f, h * 0.16f}, c + Vec2{h * 0.1f, h * 0.16f}, c + Vec2{h * 0.1f, h * 0.36f},
               c + Vec2{-h * 0.1f, h * 0.36f}},
              glass);
    // A radius 0.06h smaller than the glass leaves a visible wall around the liquid.
    s.Circle(belly, h * 0.3f, liquid, false);
    s.Polygon({belly + Vec2{-h * 0.3f, 0.0f}, belly + Vec2{h * 0.3f, 0.0f}, belly + Vec2{h * 0.28f, h * 0.1f},
               belly + Vec2{-h * 0.28f, h * 0.1f}},
              liquid, false);
    s.Stroke({belly + Vec2{-h * 0.2f, h * 0.05f}, belly + Vec2{-h * 0.12f, h * 0.2f}}, h * 0.07f,
             Color(1, 1, 1, 0.75f), false);
    // Starts at 0.34h while the neck ends at 0.36h, so cap and glass overlap instead of leaving a
    // slit.
    s.Polygon({c + Vec2{-h * 0.14f, h * 0.34f}, c + Vec2{h * 0.14f, h * 0.34f}, c + Vec2{h * 0.14f, h * 0.48f},
               c + Vec2{-h * 0.14f, h * 0.48f}},
              cap);
    brush::Sparkle(s, belly + Vec2{h * 0.12f, -h * 0.05f}, h * 0.1f, Color(1, 1, 1, 0.9f));
  } else {
    s.Polygon({c + Vec2{-h * 0.24f, -h * 0.46f}, c + Vec2{h * 0.24f, -h * 0.46f}, c + Vec2{h * 0.24f, h * 0.08f},
               c + Vec2{h * 0.09f, h * 0.22f}, c + Vec2{h * 0.09f, h * 0.36f}, c + Vec2{-h * 0.09f, h * 0.36f},
               c + Vec2{-h * 0.09f, h * 0.22f}, c + Vec2{-h * 0.24f, h * 0.08f}},
              glass);
    // Inset 0.05h from the glass at the sides and bottom, and stopped at the centre line, below
    // the shoulder at 0.08h, so the bottle looks not quite full.
    s.Polygon({c + Vec2{-h * 0.19f, -h * 0.41f}, c + Vec2{h * 0.19f, -h * 0.41f}, c + Vec2{h * 0.19f, h * 0.0f},
               c + Vec2{-h * 0.19f, h * 0.0f}},
              liquid, false);
    s.Stroke({c + Vec2{-h * 0.12f, -h * 0.3f}, c + Vec2{-h * 0.12f, -h * 0.05f}}, h * 0.07f, Color(1, 1, 1, 0.7f),
             false);
    s.Polygon({c + Vec2{-h * 0.12f, h * 0.34f}, c + Vec2{h * 0.12f, h * 0.34f}, c + Vec2{h * 0.12f, h * 0.48f},
               c + Vec2{-h * 0.12f, h * 0.48f}},
              cap);
  }
}

}  // namespace content
