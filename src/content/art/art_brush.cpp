/*
 * Builds the shared shapes of the icon style in two ways. The disc, plate and panel paint straight
 * into a Painter from back to front, so each later fill covers the middle of the one before and
 * leaves its edge showing as shadow, ink or rim. The other shapes queue polygons, circles and
 * strokes in a Sketch, which the caller draws afterwards with an outline weight of its choice.
 * Measures are fractions of the radius, height or short side passed in, with y pointing up, so a
 * shape keeps its proportions at any size.
 */
#include "content/art/art_brush.h"

#include <algorithm>
#include <cmath>

namespace content::brush {

// The sign of `amount` picks the target and its size, capped at 1, is the share of the way there:
// -0.25 turns a channel of 0.8 into 0.6, and anything at or below -1 gives black.
Color Shade(Color c, float amount) {
  const Color target = amount >= 0 ? Color::White() : Color::Black();
  const float t = std::clamp(std::fabs(amount), 0.0f, 1.0f);
  return {eng::Lerp(c.r, target.r, t), eng::Lerp(c.g, target.g, t), eng::Lerp(c.b, target.b, t), c.a};
}

// The shadow's lowest point is -0.06r - 0.94r = -r and the ink's top is 0.96r, so the whole button
// fits a circle of radius `r`.
void ButtonDisc(eng::Painter& p, float r, Color face) {
  p.FillCircle({0, -0.06f * r}, r * 0.94f, kShadow);
  p.FillCircle({0, 0.02f * r}, r * 0.94f, kInk);
  p.FillCircle({0, 0.02f * r}, r * 0.90f, Shade(face, 0.55f));
  p.FillCircle({0, 0.02f * r}, r * 0.80f, Shade(face, -0.25f));
  p.FillRadialGradient({0, 0.14f * r}, r * 0.74f, Shade(face, 0.22f), face);
  // Gloss across the top third.
  Points<24> gloss;
  // The arc runs clockwise from upper left to upper right and the curve leads back to its first
  // point, closing the shape. That takes 13 + 8 = 21 of the 24 slots; raise the capacity along
  // with the steps, as Points drops what does not fit.
  AddArc(gloss, {0, 0.02f * r}, r * 0.70f, 160, 20, 12);
  AddCurve(gloss, gloss.p[gloss.n - 1], {0, 0.30f * r}, gloss.p[0], 8);
  p.FillPolygon(gloss.span(), Color(1, 1, 1, 0.16f));
}

// The shadow gives up `drop` at the top and the body gives it up at the bottom, so the two are
// offset copies of one size and both stay inside `r`.
void ButtonPlate(eng::Painter& p, eng::Rect r, float corner, Color face) {
  const float s = std::min(r.w, r.h);
  const float drop = 0.05f * s;
  const eng::Rect body{r.x, r.y + drop, r.w, r.h - drop};
  p.FillRoundedRect({r.x, r.y, r.w, r.h - drop}, corner, kShadow);
  p.FillRoundedRect(body, corner, kInk);
  const float rim = 0.045f * s;
  p.FillRoundedRect({body.x + rim, body.y + rim, body.w - 2 * rim, body.h - 2 * rim}, corner - rim,
                    Shade(face, 0.5f));
  // The corner radius shrinks with the inset to keep the bands even, and stops at 0, a square
  // corner. With a short side of 1.1 and a corner of 0.33, the inset is 0.11 and the face's corner
  // 0.22.
  const float in = 0.1f * s;
  const eng::Rect faceBox{body.x + in, body.y + in, body.w - 2 * in, body.h - 2 * in};
  p.FillRoundedRect(faceBox, std::max(0.0f, corner - in), Shade(face, -0.2f));
  // The face starts 12% up its box, leaving the darker fill beneath visible as a lower lip.
  p.FillRoundedRect({faceBox.x, faceBox.y + faceBox.h * 0.12f, faceBox.w, faceBox.h * 0.88f},
                    std::max(0.0f, corner - in), face);
  p.FillRoundedRect({faceBox.x + faceBox.w * 0.06f, faceBox.y + faceBox.h * 0.55f, faceBox.w * 0.88f,
                     faceBox.h * 0.38f},
                    std::max(0.0f, corner - in) * 0.8f, Color(1, 1, 1, 0.16f));
}

void Panel(eng::Painter& p, eng::Rect r, float corner, Color face, Color border) {
  const float s = std::min(r.w, r.h);
  // Soft shadow: a few widening layers of low alpha, offset down and right.
  const float off = 0.035f * s;
  // The layers share their bottom edge while the right edge steps in by 0.8 * g. Even the
  // narrowest reaches 0.2 * off past the body, so the overlaps fade outwards on both shadowed
  // sides.
  for (int i = 0; i < 4; ++i) {
    const float g = off * static_cast<float>(i) / 3.0f;
    p.FillRoundedRect({r.x + off + g * 0.2f, r.y, r.w - off - g, r.h - off - g}, corner, Color(0, 0, 0, 0.09f));
  }
  const eng::Rect body{r.x, r.y + off, r.w - off, r.h - off};
  p.FillRoundedRect(body, corner, kInk);
  const float b = 0.02f * s;
  p.FillRoundedRect({body.x + b, body.y + b, body.w - 2 * b, body.h - 2 * b}, corner - b, border);
  const float f = 0.05f * s;
  const eng::Rect inner{body.x + f, body.y + f, body.w - 2 * f, body.h - 2 * f};
  p.FillRoundedRect(inner, std::max(0.0f, corner - f), face);
  // The sheen is a plain rectangle, so it is inset by half a corner on each side and ends 0.4 of a
  // corner below the top to keep clear of the rounding.
  p.FillRectGradient({inner.x + corner * 0.5f, inner.y + inner.h * 0.6f, inner.w - corner, inner.h * 0.4f - corner * 0.4f},
                     Color(1, 1, 1, 0), Color(1, 1, 1, 0.12f));
}

// The base diamond carries the outline; the pale upper left and dark lower right facets lie within
// it and go without one.
void Gem(Sketch& s, Vec2 c, float r, Color color) {
  s.Polygon({c + Vec2{0, r}, c + Vec2{r * 0.8f, 0}, c + Vec2{0, -r}, c + Vec2{-r * 0.8f, 0}}, color);
  s.Polygon({c + Vec2{0, r}, c + Vec2{-r * 0.8f, 0}, c + Vec2{-r * 0.1f, r * 0.1f}}, Shade(color, 0.6f), false);
  s.Polygon({c + Vec2{0, -r}, c + Vec2{r * 0.8f, 0}, c + Vec2{r * 0.15f, -r * 0.1f}}, Shade(color, -0.35f), false);
}

void Sparkle(Sketch& s, Vec2 c, float r, Color color) {
  const float w = r * 0.22f;
  s.Polygon({c + Vec2{0, r}, c + Vec2{w, w}, c + Vec2{r, 0}, c + Vec2{w, -w}, c + Vec2{0, -r}, c + Vec2{-w, -w},
             c + Vec2{-r, 0}, c + Vec2{-w, w}},
            color, false);
}

void Star(Sketch& s, Vec2 c, float outer, float inner, Color color, int points, bool outlined) {
  Points<24> pts;
  // Each tip needs two points, so 12 tips exactly fill the 24 slots. Fewer than 3 would not make a
  // star.
  const int n = std::clamp(points, 3, 12);
  for (int i = 0; i < 2 * n; ++i) {
    // Steps are 180 / n degrees, with even points on the outer radius: five tips give 90, 126, 162
    // and so on, counter-clockwise from the top.
    const float ang = (90.0f + 180.0f * static_cast<float>(i) / static_cast<float>(n)) * eng::kDegToRad;
    const float rr = (i % 2 == 0) ? outer : inner;
    pts.Add(c + Vec2{std::cos(ang), std::sin(ang)} * rr);
  }
  s.Polygon(pts.span(), color, outlined);
}

void Coin(Sketch& s, Vec2 c, float r) {
  s.Circle(c, r, kGoldDark);
  // Raising the gold disc leaves a dark rim 0.16r thick at the bottom but 0.04r at the top, which
  // gives the coin its thickness.
  s.Circle(c + Vec2{0, r * 0.06f}, r * 0.9f, kGold, false);
  s.Ring(c + Vec2{0, r * 0.04f}, r * 0.66f, r * 0.1f, Shade(kGoldDark, 0.15f), false);
  // An old-style coin: a square hole, its edge lit from the top left.
  const float h = r * 0.2f;
  s.Polygon({c + Vec2{-h, -h}, c + Vec2{h, -h}, c + Vec2{h, h}, c + Vec2{-h, h}}, kGoldDark, false);
  s.Stroke({c + Vec2{-r * 0.55f, r * 0.35f}, c + Vec2{-r * 0.25f, r * 0.62f}}, r * 0.14f, Color(1, 1, 1, 0.7f), false);
}

void Padlock(Sketch& s, Vec2 c, float h, Color body) {
  const float w = h * 0.78f;
  const Vec2 shackle = c + Vec2{0, h * 0.12f};
  Points<20> arc;
  AddArc(arc, shackle, w * 0.3f, 0, 180, 14);
  // The shackle goes in before the body, whose top at 0.08h hides the ends of the legs at the
  // centre line.
  s.Stroke({c + Vec2{w * 0.3f, h * 0.0f}, shackle + Vec2{w * 0.3f, 0}}, h * 0.12f, brush::kIron);
  s.Stroke(arc.span(), h * 0.12f, brush::kIron);
  s.Stroke({shackle + Vec2{-w * 0.3f, 0}, c + Vec2{-w * 0.3f, h * 0.0f}}, h * 0.12f, brush::kIron);
  const Vec2 lo = c + Vec2{-w / 2, -h / 2}, hi = c + Vec2{w / 2, h * 0.08f};
  s.Polygon({lo, {hi.x, lo.y}, hi, {lo.x, hi.y}}, body);
  s.Polygon({lo + Vec2{w * 0.08f, h * 0.36f}, {hi.x - w * 0.08f, lo.y + h * 0.36f}, hi - Vec2{w * 0.08f, h * 0.06f},
             {lo.x + w * 0.08f, hi.y - h * 0.06f}},
            Shade(body, 0.3f), false);
  s.Circle(c + Vec2{0, -h * 0.17f}, h * 0.07f, kInk, false);
  s.Polygon({c + Vec2{-h * 0.03f, -h * 0.2f}, c + Vec2{h * 0.03f, -h * 0.2f}, c + Vec2{h * 0.04f, -h * 0.34f},
             c + Vec2{-h * 0.04f, -h * 0.34f}},
            kInk, false);
}

// The outline goes up one side of the shaft, round the head and back down the other. The head is
// 1.5 times as wide as it is long; `head` must be shorter than the whole arrow, or the neck falls
// behind the tail.
void Arrow(Sketch& s, Vec2 from, Vec2 to, float width, float head, Color color, bool outlined) {
  const Vec2 dir = (to - from).Normalized();
  const Vec2 n{-dir.y, dir.x};
  const Vec2 neck = to - dir * head;
  s.Polygon({from + n * (width / 2), neck + n * (width / 2), neck + n * (head * 0.75f), to, neck - n * (head * 0.75f),
             neck - n * (width / 2), from - n * (width / 2)},
            color, outlined);
}

namespace {

// Strokes in a box 0.6 wide and 1 tall, y up; up to three polylines of up to seven points.
struct Glyph {
  char c;
  int lines;
  // Points used in each polyline; the remaining entries of `pts` are zero and must not be drawn.
  int count[3];
  Vec2 pts[3][7];
};

// clang-format off
constexpr Glyph kGlyphs[] = {
  {'0', 1, {7}, {{{0.3f, 1}, {0.58f, 0.8f}, {0.6f, 0.5f}, {0.58f, 0.2f}, {0.3f, 0}, {0.02f, 0.2f}, {0.0f, 0.8f}}}},
  {'1', 2, {3, 2}, {{{0.1f, 0.78f}, {0.36f, 1}, {0.36f, 0}}, {{0.1f, 0}, {0.56f, 0}}}},
  {'2', 1, {6}, {{{0.02f, 0.78f}, {0.3f, 1}, {0.58f, 0.78f}, {0.52f, 0.5f}, {0.02f, 0}, {0.6f, 0}}}},
  {'3', 1, {7}, {{{0.02f, 0.85f}, {0.3f, 1}, {0.56f, 0.8f}, {0.28f, 0.52f}, {0.58f, 0.25f}, {0.3f, 0}, {0.02f, 0.15f}}}},
  {'4', 2, {3, 2}, {{{0.45f, 0}, {0.45f, 1}, {0.0f, 0.3f}}, {{0.0f, 0.3f}, {0.6f, 0.3f}}}},
  {'5', 1, {6}, {{{0.58f, 1}, {0.06f, 1}, {0.03f, 0.56f}, {0.5f, 0.56f}, {0.5f, 0.05f}, {0.02f, 0.05f}}}},
  {'6', 1, {7}, {{{0.55f, 0.95f}, {0.2f, 0.85f}, {0.02f, 0.35f}, {0.3f, 0}, {0.58f, 0.3f}, {0.3f, 0.58f}, {0.04f, 0.38f}}}},
  {'7', 1, {3}, {{{0.0f, 1}, {0.6f, 1}, {0.2f, 0}}}},
  {'8', 1, {7}, {{{0.3f, 0.55f}, {0.05f, 0.78f}, {0.3f, 1}, {0.55f, 0.78f}, {0.02f, 0.22f}, {0.3f, 0}, {0.58f, 0.22f}}}},
  {'9', 1, {7}, {{{0.56f, 0.62f}, {0.3f, 0.42f}, {0.02f, 0.7f}, {0.3f, 1}, {0.58f, 0.7f}, {0.4f, 0.15f}, {0.05f, 0.05f}}}},
  {'x', 2, {2, 2}, {{{0.05f, 0.62f}, {0.55f, 0}}, {{0.55f, 0.62f}, {0.05f, 0}}}},
  {'X', 2, {2, 2}, {{{0.0f, 1}, {0.6f, 0}}, {{0.6f, 1}, {0.0f, 0}}}},
  {'A', 2, {3, 2}, {{{0.0f, 0}, {0.3f, 1}, {0.6f, 0}}, {{0.12f, 0.38f}, {0.48f, 0.38f}}}},
  {'M', 1, {5}, {{{0.0f, 0}, {0.0f, 1}, {0.3f, 0.45f}, {0.6f, 1}, {0.6f, 0}}}},
  {'+', 2, {2, 2}, {{{0.3f, 0.15f}, {0.3f, 0.85f}}, {{0.0f, 0.5f}, {0.6f, 0.5f}}}},
};
// clang-format on

constexpr float kAdvance = 0.82f;  // glyph width plus spacing, in heights

}  // namespace

void Glyphs(Sketch& s, std::string_view text, Vec2 center, float height, float stroke, Color color) {
  // The last glyph has no spacing after it, so one gap of 0.22 is taken off: "x2" is 2 * 0.82 -
  // 0.22 = 1.42 heights wide.
  const float width = (static_cast<float>(text.size()) * kAdvance - (kAdvance - 0.6f)) * height;
  Vec2 origin = center - Vec2{width / 2, height / 2};
  for (char ch : text) {
    for (const Glyph& g : kGlyphs) {
      if (g.c != ch) continue;
      for (int l = 0; l < g.lines; ++l) {
        Points<7> line;
        for (int i = 0; i < g.count[l]; ++i) line.Add(origin + g.pts[l][i] * height);
        // `stroke` is not scaled by `height`, so callers must size the two together.
        s.Stroke(line.span(), stroke, color);
      }
    }
    // Advancing outside the table search is what leaves the gap for an unknown character.
    origin.x += kAdvance * height;
  }
}

}  // namespace content::brush
