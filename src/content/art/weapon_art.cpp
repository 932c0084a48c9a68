/*
 * Builds the ten weapons as vector sketches in a shared frame along +x and paints them as icons or
 * as held pieces. A weapon index picks a row of kShapes, and MakeLook turns weapon and level into
 * the colours, gem count and lit edge that the sketch function reads. The two drawing functions
 * sketch each weapon twice: once at the top level to measure its box, then at the wanted level,
 * scaled and centred by that box. Shapes are painted in the order they are added, so fittings that
 * hide a joint must come after the parts they cover.
 */
#include "content/art/weapon_art.h"

#include <algorithm>
#include <array>

#include "content/art/art_brush.h"

namespace content {
namespace {

using brush::AddCurve;
using brush::Points;
using brush::Shade;
using eng::Color;
using eng::Vec2;

// These three stay the same at every level, unlike the metal, fittings and wraps that come from
// Look.
constexpr Color kWood = Color::Hex(0x7a5230);
constexpr Color kDarkWood = Color::Hex(0x5a3a22);
constexpr Color kLeather = Color::Hex(0x4a3428);

/// What a level adds to every weapon, so the ten of them grow in the same steps.
struct Look {
  // Held by reference, so the palette entry must outlive the Look. A reference member also means a
  // Look can be copied when it is created but not assigned to later.
  const WeaponColors& c;
  int level;
  Color metal, metalLight, metalDark;
  Color fitting;
  Color wrap;
  // How many of a weapon's gem spots are filled, counted from the front of its list.
  int gems;
  // From level 4 on, the sketches that read this draw the cutting edge or extra marks in one of
  // the weapon's light colours.
  bool litEdge;
};

// Clamps the level, so sketch functions can compare k.level without range checks. Fittings go from
// iron (0 and 1) to bronze (2) to gold (3 and up). Gems start at level 3 with l - 2 of them: 3
// gives one, 4 gives two, 5 gives three. From level 4 the metal is also mixed 22% towards the glow
// colour, while metalDark keeps the plain dark body colour.
Look MakeLook(int weapon, int level) {
  const WeaponColors& c = WeaponColorsOf(weapon);
  const int l = std::clamp(level, 0, kWeaponLevels - 1);
  const Color metal = l >= 4 ? eng::Lerp(c.body, c.glow, 0.22f) : c.body;
  const Color fitting = l <= 1 ? brush::kIron : (l == 2 ? brush::kBronze : brush::kGold);
  return Look{c,
              l,
              metal,
              Shade(metal, 0.55f),
              c.bodyDark,
              fitting,
              l == 0 ? kLeather : c.accent,
              l >= 3 ? l - 2 : 0,
              l >= 4};
}

// Not outlined, so a highlight adds no ink and cannot widen the silhouette.
void Shine(Sketch& s, Vec2 a, Vec2 b, float width, Color base) {
  s.Stroke({a, b}, width, Shade(base, 0.6f).WithAlpha(0.85f), false);
}

/// Gems at the first `look.gems` of `spots`.
void Gems(Sketch& s, const Look& look, std::span<const Vec2> spots, float radius) {
  // Stops at the shorter of the gem count and the spot list, so a weapon may offer fewer spots
  // than gems. The order of the spots is the order in which levels fill them, so reordering a list
  // changes what level 3 shows.
  for (int i = 0; i < look.gems && i < static_cast<int>(spots.size()); ++i) brush::Gem(s, spots[i], radius, look.c.gem);
}

/// A hanging tassel knotted at `at`.
void Tassel(Sketch& s, Vec2 at, Vec2 down, Color color) {
  // `down` turned a quarter circle, as long as `down` itself. The outer strands lean out by 0.35
  // of that length and the middle one hangs 10% further. The knot is added last to cover the point
  // where the strands meet.
  const Vec2 side{-down.y, down.x};
  s.Stroke({at, at + down + side * 0.35f}, 0.022f, color);
  s.Stroke({at, at + down * 1.1f}, 0.022f, color);
  s.Stroke({at, at + down - side * 0.35f}, 0.022f, color);
  s.Circle(at, 0.028f, Shade(color, -0.2f));
}

// [SECTION] The ten weapons, each lying along +x ------------------------------------------------

void Fists(Sketch& s, const Look& k) {
  const Color body = k.c.body, dark = k.c.bodyDark;
  const Color crease = Shade(dark, -0.3f);
  s.Polygon({{-0.44f, -0.13f}, {-0.12f, -0.15f}, {-0.12f, 0.15f}, {-0.44f, 0.13f}}, k.level == 0 ? dark : k.wrap);
  // One rounded corner per arc, taken counterclockwise from the upper right, so the polygon joins
  // them with straight sides into the body of the fist.
  Points<24> mass;
  brush::AddArc(mass, {0.16f, 0.12f}, 0.09f, 0, 90, 4);
  brush::AddArc(mass, {-0.08f, 0.13f}, 0.08f, 90, 180, 4);
  brush::AddArc(mass, {-0.08f, -0.13f}, 0.08f, 180, 270, 4);
  brush::AddArc(mass, {0.16f, -0.12f}, 0.09f, 270, 360, 4);
  s.Polygon(mass.span(), body);
  // Folded fingers on the front, the thumb across the bottom two.
  for (int i = 0; i < 4; ++i) {
    // Finger centres lie at -0.15, -0.05, 0.05 and 0.15. With a radius of 0.052 neighbours overlap
    // by 0.004, so no gap opens between them, and the creases below fall at -0.1, 0 and 0.1, right
    // on the seams.
    const float y = -0.15f + 0.1f * static_cast<float>(i);
    s.Capsule({0.12f, y}, {0.22f, y}, 0.052f, body);
  }
  for (int i = 0; i < 3; ++i) {
    const float y = -0.1f + 0.1f * static_cast<float>(i);
    s.Stroke({{0.1f, y}, {0.25f, y}}, 0.014f, crease, false);
  }
  s.Stroke({{0.02f, 0.19f}, {0.03f, -0.1f}}, 0.014f, crease, false);
  s.Capsule({-0.06f, -0.17f}, {0.15f, -0.1f}, 0.05f, Shade(body, -0.05f), false);
  // The thumb has no ink of its own, so this line, about one thumb radius above its axis, draws
  // its upper edge.
  s.Stroke({{-0.08f, -0.12f}, {0.16f, -0.05f}}, 0.014f, crease, false);
  for (int i = 0; i < 4; ++i) {
    const float y = -0.15f + 0.1f * static_cast<float>(i);
    Shine(s, {0.14f, y + 0.026f}, {0.22f, y + 0.026f}, 0.014f, body);
  }
  // Cuff wraps: dark bands on the plain glove, the accent once upgraded.
  const Color band = k.level == 0 ? Shade(dark, -0.3f) : Shade(k.wrap, -0.3f);
  for (int i = 0; i < 3; ++i) {
    const float x = -0.38f + 0.09f * static_cast<float>(i);
    s.Stroke({{x, -0.13f}, {x + 0.05f, 0.13f}}, 0.02f, band, false);
  }
  // From level 2 a knuckle duster over the fingers, spiked from level 4.
  if (k.level >= 2) {
    // The spikes go in before the bar: their bases at x = 0.28 lie under it, since the bar reaches
    // 0.27 + 0.035 = 0.305.
    if (k.level >= 4) {
      for (int i = 0; i < 4; ++i) {
        const float y = -0.15f + 0.1f * static_cast<float>(i);
        s.Polygon({{0.28f, y - 0.035f}, {0.4f, y}, {0.28f, y + 0.035f}}, k.metal);
      }
    }
    s.Capsule({0.27f, -0.17f}, {0.27f, 0.17f}, 0.035f, k.fitting);
    for (int i = 0; i < 4; ++i) s.Circle({0.27f, -0.15f + 0.1f * static_cast<float>(i)}, 0.018f, Shade(k.fitting, 0.4f), false);
  }
  const Vec2 spots[] = {{-0.28f, 0}, {0.03f, 0.06f}, {-0.28f, 0.09f}};
  Gems(s, k, spots, 0.05f);
}

void Staff(Sketch& s, const Look& k) {
  s.Capsule({-0.48f, 0}, {0.48f, 0}, 0.046f, k.c.body);
  Shine(s, {-0.42f, 0.018f}, {0.42f, 0.018f}, 0.016f, k.c.body);
  // The end fittings are 0.01 thicker than the shaft, so they read as sleeves around it rather
  // than as a change of colour.
  s.Capsule({-0.5f, 0}, {-0.36f, 0}, 0.056f, k.fitting);
  s.Capsule({0.36f, 0}, {0.5f, 0}, 0.056f, k.fitting);
  Shine(s, {-0.47f, 0.024f}, {-0.39f, 0.024f}, 0.014f, k.fitting);
  Shine(s, {0.39f, 0.024f}, {0.47f, 0.024f}, 0.014f, k.fitting);
  if (k.level >= 1) {
    s.Capsule({-0.13f, 0}, {0.11f, 0}, 0.052f, k.wrap);
    for (int i = 0; i < 3; ++i) {
      const float x = -0.07f + 0.06f * static_cast<float>(i);
      s.Stroke({{x - 0.012f, -0.05f}, {x + 0.012f, 0.05f}}, 0.014f, Shade(k.wrap, -0.35f), false);
    }
  }
  if (k.litEdge) {
    for (float x : {-0.3f, -0.22f, 0.18f, 0.26f}) s.Stroke({{x, -0.04f}, {x + 0.05f, 0.04f}}, 0.016f, k.c.accent, false);
  }
  // The ends are set first; the third gem lands at the middle of the grip wrap, (-0.13 + 0.11) / 2
  // = -0.01.
  const Vec2 spots[] = {{0.43f, 0}, {-0.43f, 0}, {-0.01f, 0}};
  Gems(s, k, spots, 0.042f);
}

void Claw(Sketch& s, const Look& k) {
  // The plate skips the iron step: it is dark metal up to level 1, then takes the fitting colour,
  // bronze first and gold after.
  s.Polygon({{-0.37f, -0.21f}, {-0.17f, -0.17f}, {-0.15f, 0.17f}, {-0.37f, 0.21f}},
            k.level >= 2 ? k.fitting : k.metalDark);
  s.Capsule({-0.42f, -0.17f}, {-0.42f, 0.17f}, 0.05f, k.wrap);
  for (int i = 0; i < 3; ++i) {
    const float y0 = -0.13f + 0.13f * static_cast<float>(i);
    // The middle blade is the longest: i = 1 gives a tip at x = 0.48, the outer two stop at 0.42.
    // Each tip sits 0.07 below its root, which bends all three the same way.
    const Vec2 tip{0.48f - 0.06f * std::abs(static_cast<float>(i - 1)), y0 - 0.07f};
    Points<24> blade;
    blade.Add({-0.19f, y0 + 0.036f});
    AddCurve(blade, blade.p[0], {0.2f, y0 + 0.06f}, tip, 8);
    AddCurve(blade, tip, {0.18f, y0 - 0.035f}, {-0.19f, y0 - 0.036f}, 8);
    s.Polygon(blade.span(), k.metal);
    Points<10> edge;
    edge.Add({-0.12f, y0 - 0.02f});
    AddCurve(edge, edge.p[0], {0.18f, y0 - 0.02f}, tip + Vec2{-0.05f, 0.015f}, 6);
    s.Stroke(edge.span(), 0.014f, k.litEdge ? k.c.accent : k.metalLight, false);
  }
  const Vec2 spots[] = {{-0.27f, 0}, {-0.27f, 0.12f}, {-0.27f, -0.12f}};
  Gems(s, k, spots, 0.038f);
}

void GuanDao(Sketch& s, const Look& k) {
  // A short pole under a broad crescent blade with a notch on its spine: the blade is the read.
  s.Capsule({-0.5f, 0}, {0.06f, 0}, 0.033f, kDarkWood);
  Shine(s, {-0.46f, 0.013f}, {0.02f, 0.013f}, 0.011f, kDarkWood);
  s.Polygon({{-0.5f, 0.034f}, {-0.58f, 0}, {-0.5f, -0.034f}}, k.fitting);
  // The outline runs up the socket, along the outer curve to the tip at (0.6, 0.24) and back along
  // the spine. Each curve starts where the previous point ended; keep that when moving points, or
  // the polygon gets a kink.
  Points<32> blade;
  blade.Add({0.04f, -0.05f});
  blade.Add({0.04f, 0.06f});
  AddCurve(blade, {0.04f, 0.06f}, {0.26f, 0.34f}, {0.6f, 0.24f}, 10);
  AddCurve(blade, {0.6f, 0.24f}, {0.44f, 0.05f}, {0.29f, 0.0f}, 6);
  blade.Add({0.25f, -0.09f});
  blade.Add({0.2f, -0.02f});
  s.Polygon(blade.span(), k.metal);
  Points<12> edge;
  edge.Add({0.08f, 0.08f});
  AddCurve(edge, edge.p[0], {0.27f, 0.3f}, {0.55f, 0.235f}, 8);
  s.Stroke(edge.span(), 0.022f, k.litEdge ? k.c.accent : k.metalLight, false);
  if (k.level >= 2) {
    Points<12> curl;
    brush::AddArc(curl, {0.27f, 0.11f}, 0.05f, 200, -80, 10);
    s.Stroke(curl.span(), 0.018f, k.c.accent, false);
  }
  // Added after the blade so that it covers the place where blade and pole meet at x = 0.04.
  s.Capsule({-0.02f, 0}, {0.06f, 0}, 0.055f, k.fitting);
  // The offset is chosen with the icon's 45 degree turn in mind: (-0.07, -0.11) becomes about
  // (0.03, -0.13), so the tassel hangs almost straight down there.
  if (k.level >= 1) Tassel(s, {0.0f, -0.055f}, {-0.07f, -0.11f}, k.c.accent);
  const Vec2 spots[] = {{0.02f, 0}, {-0.25f, 0}, {0.17f, 0.06f}};
  Gems(s, k, spots, 0.04f);
}

void Katana(Sketch& s, const Look& k) {
  // Centre line of the blade, a parabola that is flat at the guard (x = -0.2, height 0) and rises
  // to 0.11 at x = 0.5; halfway, at x = 0.15, it is 0.0275. Both edges, the tip and the wavy line
  // are offsets from it, so changing it bends the whole blade together.
  auto curve = [](float x) { const float t = (x + 0.2f) / 0.7f; return 0.11f * t * t; };
  Points<32> blade;
  for (int i = 0; i <= 10; ++i) {
    const float x = -0.2f + 0.67f * static_cast<float>(i) / 10.0f;
    blade.Add({x, curve(x) + 0.032f * (1 - 0.25f * static_cast<float>(i) / 10.0f)});
  }
  blade.Add({0.52f, curve(0.52f) - 0.005f});
  // Walks back from the tip to the guard, so the two edges form one closed outline. The lower edge
  // narrows by 15% and the upper by 25%, which tapers the blade.
  for (int i = 10; i >= 0; --i) {
    const float x = -0.2f + 0.66f * static_cast<float>(i) / 10.0f;
    blade.Add({x, curve(x) - 0.034f * (1 - 0.15f * static_cast<float>(i) / 10.0f)});
  }
  s.Polygon(blade.span(), k.metal);
  Points<12> hamon;
  for (int i = 0; i <= 8; ++i) {
    const float x = -0.16f + 0.6f * static_cast<float>(i) / 8.0f;
    // Odd points sit 0.006 above and even ones 0.006 below a line that runs 0.014 under the
    // centre, giving the zigzag.
    hamon.Add({x, curve(x) - 0.014f + 0.006f * ((i % 2) ? 1.0f : -1.0f)});
  }
  s.Stroke(hamon.span(), 0.014f, k.litEdge ? k.c.accent : k.metalLight, false);
  s.Polygon({{-0.2f, 0.036f}, {-0.15f, 0.036f}, {-0.15f, -0.036f}, {-0.2f, -0.036f}}, brush::kGold);
  s.Capsule({-0.215f, -0.085f}, {-0.215f, 0.085f}, 0.03f, k.fitting);
  s.Capsule({-0.47f, 0}, {-0.25f, 0}, 0.038f, k.wrap);
  for (int i = 0; i < 4; ++i) {
    const float x = -0.43f + 0.052f * static_cast<float>(i);
    // Each diamond is 0.04 wide on a step of 0.052, which leaves 0.012 of wrap showing between
    // them.
    s.Polygon({{x, 0}, {x + 0.02f, 0.02f}, {x + 0.04f, 0}, {x + 0.02f, -0.02f}}, Shade(k.wrap, 0.55f), false);
  }
  s.Circle({-0.485f, 0}, 0.036f, k.fitting);
  const Vec2 spots[] = {{-0.215f, 0.0f}, {-0.485f, 0}, {-0.36f, 0}};
  Gems(s, k, spots, 0.034f);
}

void CloudSword(Sketch& s, const Look& k) {
  Points<32> blade;
  blade.Add({-0.18f, 0.042f});
  blade.Add({0.1f, 0.05f});
  blade.Add({0.38f, 0.062f});
  blade.Add({0.5f, 0.035f});
  blade.Add({0.54f, -0.02f});
  AddCurve(blade, {0.54f, -0.02f}, {0.42f, -0.17f}, {0.14f, -0.085f}, 8);
  blade.Add({-0.18f, -0.048f});
  s.Polygon(blade.span(), k.metal);
  Points<12> edge;
  edge.Add({-0.12f, -0.035f});
  edge.Add({0.14f, -0.066f});
  AddCurve(edge, {0.14f, -0.066f}, {0.4f, -0.14f}, {0.5f, -0.025f}, 6);
  s.Stroke(edge.span(), 0.016f, k.litEdge ? k.c.accent : k.metalLight, false);
  Shine(s, {-0.14f, 0.026f}, {0.36f, 0.04f}, 0.012f, k.metal);
  if (k.level >= 2) {
    // The cloud: three small curls on the flat of the blade.
    for (int i = 0; i < 3; ++i) {
      Points<10> curl;
      brush::AddArc(curl, {0.12f + 0.085f * static_cast<float>(i), -0.02f}, 0.03f, 200, -60, 8);
      s.Stroke(curl.span(), 0.013f, k.c.accent, false);
    }
  }
  s.Capsule({-0.19f, -0.085f}, {-0.19f, 0.085f}, 0.03f, k.fitting);
  s.Capsule({-0.42f, 0}, {-0.22f, 0}, 0.036f, k.wrap);
  s.Ring({-0.47f, 0}, 0.045f, 0.024f, k.fitting);
  // This trails back to x = -0.58, behind the ring, and so widens the box that the weapon is
  // fitted by.
  if (k.level >= 1) s.Stroke({{-0.5f, -0.03f}, {-0.56f, -0.1f}, {-0.52f, -0.16f}, {-0.58f, -0.22f}}, 0.024f, k.c.accent);
  const Vec2 spots[] = {{-0.19f, 0}, {-0.32f, 0}, {-0.19f, 0.075f}};
  Gems(s, k, spots, 0.032f);
}

void Crossbow(Sketch& s, const Look& k) {
  const Color limbs = k.level >= 2 ? k.fitting : brush::kIron;
  // The string comes first so the stock is painted over its middle. Its pulled-back point, x =
  // -0.04, is also where the bolt's shaft begins.
  Points<8> string;
  string.Add({0.17f, -0.4f});
  string.Add({-0.04f, 0});
  string.Add({0.17f, 0.4f});
  s.Stroke(string.span(), 0.012f, brush::kCream);
  s.Polygon({{-0.52f, 0.07f}, {-0.22f, 0.036f}, {0.36f, 0.03f}, {0.36f, -0.03f}, {-0.08f, -0.03f}, {-0.13f, -0.11f},
             {-0.2f, -0.11f}, {-0.22f, -0.036f}, {-0.52f, -0.09f}},
            k.c.body);
  Shine(s, {-0.48f, 0.04f}, {0.3f, 0.018f}, 0.012f, k.c.body);
  Points<16> prod;
  prod.Add({0.16f, -0.41f});
  AddCurve(prod, prod.p[0], {0.46f, 0}, {0.16f, 0.41f}, 12);
  s.Stroke(prod.span(), 0.045f, limbs);
  if (k.litEdge) s.Polygon({{0.0f, 0.03f}, {0.22f, 0.03f}, {0.2f, 0.1f}, {0.02f, 0.1f}}, kDarkWood);
  const Color head = k.level >= 1 ? k.c.accent : brush::kIron;
  s.Capsule({-0.04f, 0.0f}, {0.46f, 0}, 0.013f, Shade(k.c.body, 0.3f));
  s.Polygon({{0.44f, 0.035f}, {0.56f, 0}, {0.44f, -0.035f}}, head);
  s.Polygon({{-0.06f, 0.0f}, {0.02f, 0.0f}, {-0.04f, 0.05f}, {-0.1f, 0.05f}}, head);
  s.Circle({0.3f, 0}, 0.03f, limbs);
  const Vec2 spots[] = {{-0.33f, 0}, {0.3f, 0}, {0.12f, 0}};
  Gems(s, k, spots, 0.032f);
}

void Pike(Sketch& s, const Look& k) {
  s.Capsule({-0.5f, 0}, {0.3f, 0}, 0.027f, kDarkWood);
  Shine(s, {-0.46f, 0.01f}, {0.26f, 0.01f}, 0.009f, kDarkWood);
  s.Capsule({-0.53f, 0}, {-0.46f, 0}, 0.035f, k.fitting);
  Points<24> crescent;
  crescent.Add({0.24f, -0.025f});
  AddCurve(crescent, crescent.p[0], {0.16f, -0.16f}, {0.37f, -0.19f}, 8);
  AddCurve(crescent, {0.37f, -0.19f}, {0.25f, -0.12f}, {0.31f, -0.025f}, 8);
  s.Polygon(crescent.span(), k.metal);
  s.Polygon({{0.28f, 0.032f}, {0.36f, 0.065f}, {0.57f, 0.0f}, {0.36f, -0.065f}, {0.28f, -0.032f}}, k.metal);
  s.Stroke({{0.33f, 0.0f}, {0.53f, 0.0f}}, 0.012f, k.litEdge ? k.c.accent : k.metalLight, false);
  s.Stroke({{0.23f, -0.06f}, {0.33f, -0.165f}}, 0.012f, k.litEdge ? k.c.accent : k.metalLight, false);
  // Covers the roots of both the crescent and the point, so it has to follow them.
  s.Capsule({0.24f, 0}, {0.31f, 0}, 0.042f, k.fitting);
  if (k.level >= 1) Tassel(s, {0.22f, 0.04f}, {-0.07f, 0.1f}, k.c.accent);
  const Vec2 spots[] = {{0.275f, 0}, {-0.495f, 0}, {0.0f, 0}};
  Gems(s, k, spots, 0.032f);
}

void Axe(Sketch& s, const Look& k) {
  s.Capsule({-0.5f, 0}, {0.44f, 0}, 0.037f, kWood);
  Shine(s, {-0.46f, 0.014f}, {0.22f, 0.014f}, 0.012f, kWood);
  if (k.level >= 1) {
    for (int i = 0; i < 3; ++i) {
      const float x = -0.46f + 0.06f * static_cast<float>(i);
      // With its round ends each wrap is about 0.12 long on a step of 0.06, so they overlap and
      // the ink between them is painted over.
      s.Capsule({x - 0.018f, 0}, {x + 0.018f, 0}, 0.043f, k.wrap);
    }
  }
  s.Polygon({{0.3f, -0.06f}, {0.35f, -0.21f}, {0.4f, -0.06f}}, k.metal);
  Points<32> blade;
  blade.Add({0.28f, 0.06f});
  AddCurve(blade, {0.28f, 0.06f}, {0.24f, 0.16f}, {0.14f, 0.3f}, 6);
  AddCurve(blade, {0.14f, 0.3f}, {0.34f, 0.44f}, {0.56f, 0.28f}, 10);
  AddCurve(blade, {0.56f, 0.28f}, {0.46f, 0.17f}, {0.44f, 0.06f}, 6);
  s.Polygon(blade.span(), k.metal);
  Points<12> edge;
  edge.Add({0.18f, 0.29f});
  AddCurve(edge, edge.p[0], {0.34f, 0.4f}, {0.52f, 0.28f}, 8);
  s.Stroke(edge.span(), 0.02f, k.litEdge ? k.c.accent : k.metalLight, false);
  // The head block spans y = -0.065 to 0.065 and hides the roots of the blade and the back spike,
  // which both end at 0.06 from the axis.
  s.Polygon({{0.26f, -0.065f}, {0.46f, -0.065f}, {0.46f, 0.065f}, {0.26f, 0.065f}}, k.metalDark);
  if (k.level >= 2) {
    s.Circle({0.3f, 0.0f}, 0.018f, k.fitting, false);
    s.Circle({0.42f, 0.0f}, 0.018f, k.fitting, false);
  }
  const Vec2 spots[] = {{0.36f, 0.0f}, {0.36f, 0.2f}, {-0.4f, 0}};
  Gems(s, k, spots, 0.036f);
}

void ZedBlade(Sketch& s, const Look& k, bool second) {
  Points<24> blade;
  blade.Add({-0.12f, 0.03f});
  blade.Add({0.34f, 0.036f});
  AddCurve(blade, {0.34f, 0.036f}, {0.44f, 0.04f}, {0.5f, 0.09f}, 5);
  blade.Add({0.45f, -0.005f});
  AddCurve(blade, {0.45f, -0.005f}, {0.36f, -0.05f}, {0.2f, -0.045f}, 5);
  blade.Add({-0.12f, -0.036f});
  s.Polygon(blade.span(), k.metal);
  // Three steps instead of the two other weapons use: dark accent at level 0, accent from 1 to 3,
  // glow from 4.
  const Color edge = k.litEdge ? k.c.glow : (k.level >= 1 ? k.c.accent : k.c.accentDark);
  s.Stroke({{-0.08f, -0.022f}, {0.2f, -0.03f}, {0.36f, -0.032f}, {0.44f, 0.0f}}, 0.016f, edge, false);
  Shine(s, {-0.08f, 0.018f}, {0.32f, 0.022f}, 0.01f, k.metal);
  s.Capsule({-0.13f, -0.07f}, {-0.13f, 0.07f}, 0.025f, k.fitting);
  s.Capsule({-0.38f, 0}, {-0.16f, 0}, 0.03f, k.wrap);
  s.Polygon({{-0.39f, 0.03f}, {-0.47f, 0}, {-0.39f, -0.03f}}, k.fitting);
  const Vec2 spots[] = {{-0.13f, 0}, {-0.27f, 0}};
  Look one = k;
  // Shares the gems between the pair: the first blade takes up to two and the second what is left,
  // so three gems split as two and one. Only the copy is changed, because the caller's Look is
  // used for both blades.
  one.gems = second ? std::max(0, k.gems - 2) : std::min(2, k.gems);
  Gems(s, one, spots, 0.03f);
}

void Zed(Sketch& s, const Look& k) {
  // The caller's transform stays outermost so that an icon's turn carries both blades. The second
  // blade is turned the other way and flipped in y, which makes it an exact mirror image of the
  // first, crossing over it. The transform is put back at the end because the caller may add more
  // shapes.
  const eng::Affine base = s.transform();
  s.SetTransform(base * eng::Affine::TRS({0, -0.02f}, -40, {1.1f, 1.1f}));
  ZedBlade(s, k, true);
  s.SetTransform(base * eng::Affine::TRS({0, 0.02f}, 40, {1.1f, 1.1f}) * eng::Affine::Scaling({1, -1}));
  ZedBlade(s, k, false);
  s.SetTransform(base);
}

using WeaponSketchFn = void (*)(Sketch&, const Look&);

// Rows are looked up by weapon index, so their order must match the indices used for the weapon
// colours and the sprite arguments.
struct WeaponShape {
  WeaponSketchFn sketch;
  float iconAngle;  // degrees the icon turns the weapon from lying along +x
};

// clang-format off
constexpr std::array<WeaponShape, 10> kShapes{{
  {Fists,      20},
  {Staff,      45},
  {Claw,       40},
  {GuanDao,    45},
  {Katana,     40},
  {CloudSword, 42},
  {Crossbow,   35},
  {Pike,       45},
  {Axe,        50},
  {Zed,        90},
}};
// clang-format on

}  // namespace

// Adds to whatever the sketch already holds, under its current transform. The weapon is clamped
// here and the level inside MakeLook.
void SketchWeapon(Sketch& sketch, int weapon, int level) {
  const int w = std::clamp(weapon, 0, 9);
  kShapes[static_cast<std::size_t>(w)].sketch(sketch, MakeLook(w, level));
}

void SketchWeaponPiece(Sketch& sketch, int weapon, int level) {
  const int w = std::clamp(weapon, 0, 9);
  // The last weapon is a crossed pair in its icon, but a piece is a single blade, the one that
  // takes the first two gems.
  if (w == 9) {
    ZedBlade(sketch, MakeLook(w, level), false);
    return;
  }
  SketchWeapon(sketch, w, level);
}

void DrawWeaponPiece(eng::Painter& p, Vec2 size, int weapon, int level) {
  constexpr float kRigOutline = 0.018f;
  const int w = std::clamp(weapon, 0, 9);
  Sketch frame;
  // Measured at the top level whatever `level` is, so the weapon keeps its size and place in the
  // box as it is upgraded.
  SketchWeaponPiece(frame, w, kWeaponLevels - 1);
  const eng::Rect b = frame.Bounds();
  const float scale = std::min((size.x - 2 * kRigOutline) / b.w, (size.y - 2 * kRigOutline) / b.h);
  Sketch s;
  SketchWeaponPiece(s, w, level);
  // Remap scales about the origin before it moves, so the offset is the box centre times the
  // scale, negated. A centre at x = 0.05 with scale 2 lands on 0.1 and is moved by -0.1, back to
  // 0.
  s.Remap(scale, Vec2{0, 0} - Vec2{b.x + b.w / 2, b.y + b.h / 2} * scale);
  const WeaponColors& c = WeaponColorsOf(w);
  if (level >= 4) {
    // The top levels glow along their length in the weapon's light, brighter at the last.
    // Beads of light kept inside the sprite's box.
    const float r = std::min(size.x, size.y) * 0.5f, a = level >= 5 ? 0.5f : 0.28f;
    // Beads have half the shorter side as radius and are spaced to overlap. A 2.0 by 0.4 sprite
    // has r = 0.2, so 2.0 / 0.18 gives 11 beads, with centres from -0.8 to 0.8.
    const int beads = std::max(1, static_cast<int>(size.x / (r * 0.9f)));
    for (int i = 0; i < beads; ++i) {
      // A lone bead goes in the middle, which also avoids dividing by beads - 1 = 0.
      const float f = beads == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(beads - 1);
      p.FillRadialGradient({-size.x / 2 + r + (size.x - 2 * r) * f, 0}, r, c.glow.WithAlpha(a), c.glow.WithAlpha(0));
    }
  }
  // Judged from the body colour, not the level's metal, so the outline does not change colour with
  // an upgrade. The limit is the sum of the three channels, an average of 0.3.
  const bool dark = c.body.r + c.body.g + c.body.b < 0.9f;
  s.Draw(p, kRigOutline, dark ? Color::Hex(0xb8b0cc) : brush::kInk);
  if (level >= 5) {
    // A sketch of their own, drawn last with no outline, keeps the sparkles on top of the weapon
    // and out of the fitting above.
    Sketch sparkles;
    const float big = std::min(size.x, size.y) * 0.3f, small = big * 0.8f;
    brush::Sparkle(sparkles, {size.x * 0.5f - big * 1.2f, size.y * 0.15f}, big, Color(1, 1, 1, 0.95f));
    brush::Sparkle(sparkles, {-size.x * 0.2f, -size.y * 0.2f}, small, c.glow);
    sparkles.Draw(p, 0, Color::Clear());
  }
}

void DrawWeaponIcon(eng::Painter& p, Vec2 size, int weapon, int level) {
  const int w = std::clamp(weapon, 0, 9);
  // Clamped here as well as in MakeLook, because the glow and the sparkles below test the level
  // directly.
  const int l = std::clamp(level, 0, kWeaponLevels - 1);
  const WeaponColors& c = WeaponColorsOf(w);
  p.Push();
  const float unit = std::min(size.x, size.y);
  p.Scale({unit, unit});
  if (l >= 4) p.FillRadialGradient({0, 0}, 0.5f, c.glow.WithAlpha(l == 5 ? 0.7f : 0.3f), c.glow.WithAlpha(0));

  // Every level is fitted with the frame of the most ornate one, so an upgrade adds pieces
  // without the weapon shrinking or jumping.
  const eng::Affine turn = eng::Affine::Rotation(kShapes[static_cast<std::size_t>(w)].iconAngle);
  const eng::Rect box{-0.5f, -0.5f, 1, 1};
  Sketch frame;
  // Turned before measuring: shapes are stored already mapped, so the bounds are those of the
  // slanted weapon. The real sketch must use the same turn, or scale and offset would not fit it.
  frame.SetTransform(turn);
  SketchWeapon(frame, w, kWeaponLevels - 1);
  const eng::Rect b = frame.Bounds();
  // Leaves room for the outline on both sides, since the ink pass grows the shapes beyond their
  // bounds.
  const float scale = std::min((box.w - 2 * brush::kOutline) / b.w, (box.h - 2 * brush::kOutline) / b.h);
  const Vec2 offset = Vec2{0, 0} - Vec2{b.x + b.w / 2, b.y + b.h / 2} * scale;

  Sketch s;
  s.SetTransform(turn);
  SketchWeapon(s, w, l);
  s.Remap(scale, offset);
  // Back to the upright icon frame, after Remap, so the sparkles keep the positions and sizes
  // given here and are neither turned nor scaled with the weapon.
  s.SetTransform({});
  if (l == 5) {
    brush::Sparkle(s, {0.3f, 0.32f}, 0.11f, Color(1, 1, 1, 0.95f));
    brush::Sparkle(s, {-0.34f, -0.18f}, 0.08f, c.glow);
    brush::Sparkle(s, {0.36f, -0.3f}, 0.06f, Color(1, 1, 1, 0.9f));
  }
  // A dark weapon gets a pale rim instead of ink, or it would sink into dark buttons.
  const bool dark = c.body.r + c.body.g + c.body.b < 0.9f;
  s.Draw(p, brush::kOutline, dark ? Color::Hex(0xb8b0cc) : brush::kInk);
  p.Pop();
}

}  // namespace content
