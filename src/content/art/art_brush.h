#pragma once
// The shared strokes of the game's icon style: one ink colour and outline weight, round button
// discs, rounded panels with a soft shadow, gems, sparkles, stars and coins. Every sprite family
// builds on these so buttons, shop rows and map pieces look drawn by one hand.

#include <span>
#include <string_view>

#include "content/art/palette.h"
#include "content/art/sketch.h"
#include "engine/core/math.h"
#include "engine/core/painter.h"

namespace content::brush {

using eng::Color;
using eng::Vec2;

// The strokes' colours are the game's palette.
using palette::kBronze;
using palette::kCream;
using palette::kGold;
using palette::kGoldDark;
using palette::kInk;
using palette::kIron;
using palette::kLockedGrey;
using palette::kLockedGreyDark;
using palette::kShadow;
/// Outline weight as a fraction of an icon's size: light, but still a line at phone size.
inline constexpr float kOutline = 0.028f;

/// `c` moved towards white (amount > 0) or black (amount < 0), alpha kept.
Color Shade(Color c, float amount);

/// Fixed-size point list for building outlines without the heap.
template <int N>
struct Points {
  Vec2 p[N];
  int n = 0;
  void Add(Vec2 v) {
    if (n < N) p[n++] = v;
  }
  std::span<const Vec2> span() const { return {p, static_cast<std::size_t>(n)}; }
};

/// Appends the quadratic curve a -> b bent towards `control`, `steps` segments (a excluded).
template <int N>
void AddCurve(Points<N>& pts, Vec2 a, Vec2 control, Vec2 b, int steps) {
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    pts.Add(eng::Lerp(eng::Lerp(a, control, t), eng::Lerp(control, b, t), t));
  }
}

/// Appends an arc of `radius` around `center` from `fromDeg` to `toDeg` (both included).
template <int N>
void AddArc(Points<N>& pts, Vec2 center, float radius, float fromDeg, float toDeg, int steps) {
  for (int i = 0; i <= steps; ++i) {
    const float t = fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(steps);
    pts.Add(center + Vec2{std::cos(t * eng::kDegToRad), std::sin(t * eng::kDegToRad)} * radius);
  }
}

/// A round button disc of `radius` at the origin: drop shadow, pale rim, shaded face and gloss.
/// The shadow reaches 0.06 * radius below the disc; keep that inside the sprite's box.
void ButtonDisc(eng::Painter& p, float radius, Color face);
/// A rounded plate (HUD buttons, price tags) with rim, face and gloss, its shadow inside `r`.
void ButtonPlate(eng::Painter& p, eng::Rect r, float corner, Color face);
/// A rounded panel with a soft shadow falling inside `r` (its lower and right edges).
void Panel(eng::Painter& p, eng::Rect r, float corner, Color face, Color border);

/// A cut gem (diamond outline, light facet).
void Gem(Sketch& s, Vec2 center, float radius, Color color);
/// A four-pointed twinkle, never outlined.
void Sparkle(Sketch& s, Vec2 center, float radius, Color color);
/// A star of `points` tips between `inner` and `outer` radius, first tip straight up.
void Star(Sketch& s, Vec2 center, float outer, float inner, Color color, int points = 5, bool outlined = true);
/// A gold coin seen face on.
void Coin(Sketch& s, Vec2 center, float radius);
/// A padlock centred on `center`, `height` tall.
void Padlock(Sketch& s, Vec2 center, float height, Color body);
/// A filled arrow pointing along `dir` from its tail at `from`: shaft `width`, head `head` long.
void Arrow(Sketch& s, Vec2 from, Vec2 to, float width, float head, Color color, bool outlined = true);

/// Draws `text` in thick stroked capitals and digits, `height` tall, centred on `center`. Only
/// the few characters sprites need: 0-9, x, A, M, X, +. Unknown characters leave a gap.
void Glyphs(Sketch& s, std::string_view text, Vec2 center, float height, float stroke, Color color);

}  // namespace content::brush
