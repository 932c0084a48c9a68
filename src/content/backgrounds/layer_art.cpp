/*
 * Records shapes as compact entries over one shared point array, then replays them for any view
 * and time. The building calls funnel through Add, which stores the points and a bounding box.
 * Draw works out the lightning once, asks PoseAt for each shape's offset, alpha and scale, drops
 * what can't be seen, and has DrawShape paint the remaining copies. Since poses depend only on
 * time and the stored motion, frames can be drawn in any order.
 */
#include "content/backgrounds/layer_art.h"

#include <algorithm>
#include <cmath>

#include "content/backgrounds/art_random.h"
#include "engine/core/painter.h"

namespace content {
namespace {

// Lightning: the sky is cut into slots; a hashed draw decides whether a slot flashes, when, and
// which bolt. A flash is a bright stroke, a dim gap, a second stroke and a fading afterglow.
constexpr double kFlashSlotSeconds = 5.5;
constexpr float kFlashChance = 0.45f;
// At this age the afterglow has decayed to about 0.01, so cutting it off leaves no visible jump.
constexpr float kFlashLength = 0.95f;

float Frac(double v) { return static_cast<float>(v - std::floor(v)); }

// fmod keeps the sign of its first argument, so a leftward drift needs the correction: -3 with
// period 40 becomes 37.
float PositiveMod(double v, double m) {
  const double r = std::fmod(v, m);
  return static_cast<float>(r < 0 ? r + m : r);
}

float FlashEnvelope(float local) {
  if (local < 0 || local > kFlashLength) return 0;
  if (local < 0.07f) return 1.0f;
  if (local < 0.14f) return 0.25f;
  if (local < 0.22f) return 0.8f;
  return 0.8f * std::exp(-(local - 0.22f) * 6.0f);
}

}  // namespace

// Hashes the slot number instead of keeping state, so the same time gives the same flash in every
// layer that has the same bolt count.
LightningState Lightning(double t, int bolts) {
  const auto slot = static_cast<std::int64_t>(std::floor(t / kFlashSlotSeconds));
  const auto key = static_cast<std::uint64_t>(slot);
  if (ArtRandom::HashValue(key) > kFlashChance) return {};
  // The start leaves room for the whole flash, so it ends within its slot and no neighbouring slot
  // needs checking. Slot 2 begins at 11 s; a draw of 0.5 starts the flash at 11 + 0.5 * 4.55 =
  // 13.275 s.
  const double start = static_cast<double>(slot) * kFlashSlotSeconds +
                       ArtRandom::HashValue(key + 7777) * (kFlashSlotSeconds - kFlashLength);
  LightningState state;
  state.brightness = FlashEnvelope(static_cast<float>(t - start));
  if (state.brightness <= 0) return {};
  // The offsets added to the key give timing and bolt choice their own draws. With no bolts the
  // index is -1, and only shapes with a negative `amount` light up.
  state.bolt = bolts > 0 ? static_cast<int>(ArtRandom::Hash(key + 313) % static_cast<std::uint64_t>(bolts)) : -1;
  return state;
}

// [SECTION] Building ------------------------------------------------------------------------

LayerArt::Shape& LayerArt::Add(Kind kind, std::span<const eng::Vec2> points, eng::Color color, ArtMotionDef motion,
                               float pad) {
  // Shapes hold an index and count into points_, not pointers, because the array may move as it
  // grows. The returned reference lasts only until the next Add, so callers fill in extra fields
  // at once.
  Shape s;
  s.kind = kind;
  s.motion = motion;
  s.color = color;
  s.first = static_cast<std::uint32_t>(points_.size());
  s.count = static_cast<std::uint32_t>(points.size());
  // The box starts inside out; a shape with no points keeps it that way and fails the height test
  // in Draw.
  s.minX = s.minY = 1e9f;
  s.maxX = s.maxY = -1e9f;
  for (eng::Vec2 p : points) {
    points_.push_back(p);
    s.minX = std::min(s.minX, p.x - pad);
    s.maxX = std::max(s.maxX, p.x + pad);
    s.minY = std::min(s.minY, p.y - pad);
    s.maxY = std::max(s.maxY, p.y + pad);
  }
  shapes_.push_back(s);
  return shapes_.back();
}

void LayerArt::Band(float y0, float y1, eng::Color bottom, eng::Color top, bool extendDown, bool extendUp,
                    ArtMotionDef motion) {
  // Only the two heights matter; Draw gives a band the full width of the view.
  const eng::Vec2 pts[2] = {{0, y0}, {0, y1}};
  Shape& s = Add(Kind::Band, pts, bottom, motion, 0);
  s.color2 = top;
  s.extendDown = extendDown;
  s.extendUp = extendUp;
}

void LayerArt::Ridge(std::span<const eng::Vec2> tops, float bottom, eng::Color color, ArtMotionDef motion) {
  std::vector<eng::Vec2> pairs;
  pairs.reserve(tops.size() * 2);
  for (eng::Vec2 p : tops) {
    // Points alternate bottom, top, the pair layout that DrawShape expects of a strip.
    pairs.push_back({p.x, bottom});
    pairs.push_back(p);
  }
  Add(Kind::Strip, pairs, color, motion, 0);
}

void LayerArt::Strip(std::span<const eng::Vec2> bottoms, std::span<const eng::Vec2> tops, eng::Color color,
                     ArtMotionDef motion) {
  std::vector<eng::Vec2> pairs;
  // Curves of unequal length are cut to the shorter one.
  const std::size_t n = std::min(bottoms.size(), tops.size());
  pairs.reserve(n * 2);
  for (std::size_t i = 0; i < n; ++i) {
    pairs.push_back(bottoms[i]);
    // A top below its bottom is raised to it, so the piece closes up instead of turning over:
    // bottom 0.5 with top 0.3 gives 0.5 for both.
    pairs.push_back({bottoms[i].x, std::max(tops[i].y, bottoms[i].y)});
  }
  Add(Kind::Strip, pairs, color, motion, 0);
}

void LayerArt::Polygon(std::span<const eng::Vec2> points, eng::Color color, ArtMotionDef motion) {
  Add(Kind::Polygon, points, color, motion, 0);
}

void LayerArt::Rect(eng::Rect r, eng::Color color, ArtMotionDef motion) {
  const eng::Vec2 pts[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  Add(Kind::Polygon, pts, color, motion, 0);
}

void LayerArt::Circle(eng::Vec2 center, float radius, eng::Color color, ArtMotionDef motion) {
  const eng::Vec2 pts[1] = {center};
  // The radius also pads the box; without it, a disc would vanish as soon as its centre left the
  // view.
  Add(Kind::Circle, pts, color, motion, radius).radius = radius;
}

void LayerArt::Glow(eng::Vec2 center, float radius, eng::Color inner, eng::Color outer, ArtMotionDef motion) {
  const eng::Vec2 pts[1] = {center};
  Shape& s = Add(Kind::Glow, pts, inner, motion, radius);
  s.radius = radius;
  s.color2 = outer;
}

void LayerArt::Capsule(eng::Vec2 a, eng::Vec2 b, float radius, eng::Color color, ArtMotionDef motion) {
  const eng::Vec2 pts[2] = {a, b};
  Add(Kind::Capsule, pts, color, motion, radius).radius = radius;
}

void LayerArt::Polyline(std::span<const eng::Vec2> points, float width, eng::Color color, ArtMotionDef motion) {
  Add(Kind::Polyline, points, color, motion, width).radius = width;
}

// [SECTION] Drawing -------------------------------------------------------------------------

LayerArt::Pose LayerArt::PoseAt(const Shape& s, double time, const LightningState& flash) const {
  Pose pose;
  const ArtMotionDef& m = s.motion;
  const double t = time + m.phase;
  switch (m.kind) {
    case ArtMotion::None:
      break;
    case ArtMotion::Drift:
      // Wrapping loses nothing because the tile repeats: at speed 0.1 and 450 s, an offset of 45
      // in a 40-unit period becomes 5.
      pose.offset.x = PositiveMod(m.speed * time + m.phase, period_);
      break;
    case ArtMotion::Pulse:
      pose.alpha = 1 - m.amount * (0.5f + 0.5f * static_cast<float>(std::sin(m.speed * t)));
      break;
    case ArtMotion::Flicker: {
      const double a = m.speed * t;
      // Picks a new random level each time the floor changes and holds it in between, which adds
      // small jumps to the two smooth waves. The 1000 keeps the value positive before the unsigned
      // cast for moderately negative times.
      const float step = ArtRandom::HashValue(static_cast<std::uint64_t>(std::floor(a * 1.7 + 1000.0)));
      const float n = 0.5f + 0.3f * static_cast<float>(std::sin(a)) + 0.2f * static_cast<float>(std::sin(2.7 * a + 1.3)) +
                      0.25f * (step - 0.5f);
      // The waves and the jump can sum to between -0.125 and 1.125, hence the clamp.
      pose.alpha = 1 - m.amount * std::clamp(n, 0.0f, 1.0f);
      break;
    }
    case ArtMotion::Twinkle: {
      const float v = 0.5f + 0.5f * static_cast<float>(std::sin(m.speed * t));
      // The fourth power keeps the peak short: halfway up the wave, 0.5 becomes only 0.0625.
      pose.alpha = (1 - m.amount) + m.amount * v * v * v * v;
      break;
    }
    case ArtMotion::Rise: {
      const float f = Frac(m.speed * t);
      pose.offset = {m.lean * f, m.amount * f};
      // Fades in over the first 15% of the climb and reaches 0 at the top, so the jump back to the
      // start is unseen.
      pose.alpha = std::min(1.0f, f / 0.15f) * (1 - f);
      pose.scale = 1 + m.grow * f;
      break;
    }
    case ArtMotion::Flash: {
      const bool mine = m.amount < 0 || static_cast<int>(m.amount) == flash.bolt;
      pose.alpha = mine ? flash.brightness : 0;
      break;
    }
  }
  return pose;
}

void LayerArt::Draw(eng::Painter& painter, eng::Rect visible, double time) const {
  const LightningState flash = Lightning(time, bolts_);
  const float lo = visible.x, hi = visible.x + visible.w;
  for (const Shape& s : shapes_) {
    const Pose pose = PoseAt(s, time, flash);
    // Flash shapes leave here whenever their bolt is dark, before any bounds work.
    if (pose.alpha <= 0.002f) continue;
    if (s.kind == Kind::Band) {
      DrawShape(painter, s, pose, 0, visible);
      continue;
    }
    // Only these two kinds are scaled by DrawShape, so only their boxes need to grow.
    const float grow = (s.kind == Kind::Circle || s.kind == Kind::Glow) ? s.radius * (pose.scale - 1) : 0;
    const float minX = s.minX + pose.offset.x - grow, maxX = s.maxX + pose.offset.x + grow;
    const float minY = s.minY + pose.offset.y - grow, maxY = s.maxY + pose.offset.y + grow;
    if (maxY < visible.y || minY > visible.y + visible.h) continue;
    // Copy k is visible when its shifted box meets the view. With period 40, a view from 35 to 55
    // and a shape from 2 to 6, both limits are 1, giving one copy at 42 to 46. If no copy fits,
    // the first exceeds the last and the loop is skipped.
    const auto firstTile = static_cast<int>(std::ceil((lo - maxX) / period_));
    const auto lastTile = static_cast<int>(std::floor((hi - minX) / period_));
    for (int k = firstTile; k <= lastTile; ++k) DrawShape(painter, s, pose, static_cast<float>(k) * period_, visible);
  }
}

void LayerArt::DrawShape(eng::Painter& painter, const Shape& s, const Pose& pose, float tileX,
                         eng::Rect visible) const {
  const eng::Color color = s.color.WithAlpha(s.color.a * pose.alpha);
  const std::span<const eng::Vec2> pts(points_.data() + s.first, s.count);
  const eng::Vec2 shift{tileX + pose.offset.x, pose.offset.y};
  switch (s.kind) {
    case Kind::Band: {
      const eng::Color top = s.color2.WithAlpha(s.color2.a * pose.alpha);
      const float y0 = pts[0].y, y1 = pts[1].y;
      // Reaches half a unit past the view so that the band's edges stay off screen.
      const float bottom = visible.y - 0.5f, ceiling = visible.y + visible.h + 0.5f;
      const float x = visible.x - 0.5f, w = visible.w + 1.0f;
      if (s.extendDown && bottom < y0) painter.FillRect({x, bottom, w, y0 - bottom}, color);
      painter.FillRectGradient({x, y0, w, y1 - y0}, color, top);
      if (s.extendUp && ceiling > y1) painter.FillRect({x, y1, w, ceiling - y1}, top);
      break;
    }
    case Kind::Strip: {
      // Brings the view into the strip's own coordinates, since a ridge spans the whole tile and
      // usually only some of its pieces are visible.
      const float lo = visible.x - shift.x, hi = visible.x + visible.w - shift.x;
      for (std::uint32_t i = 0; i + 3 < s.count; i += 2) {
        const eng::Vec2 b0 = pts[i], t0 = pts[i + 1], b1 = pts[i + 2], t1 = pts[i + 3];
        if (b1.x < lo || b0.x > hi) continue;
        // Skips a piece only if both ends are closed; with one end open it still draws as a wedge.
        if (t0.y - b0.y <= 1e-4f && t1.y - b1.y <= 1e-4f) continue;
        painter.FillTriangle(b0 + shift, t0 + shift, t1 + shift, color);
        painter.FillTriangle(b0 + shift, t1 + shift, b1 + shift, color);
      }
      break;
    }
    case Kind::Polygon: {
      painter.Push();
      // Moving the painter avoids copying the points, and Pop restores the transform for the next
      // shape.
      painter.Translate(shift);
      painter.FillPolygon(pts, color);
      painter.Pop();
      break;
    }
    case Kind::Circle:
      painter.FillCircle(pts[0] + shift, s.radius * pose.scale, color);
      break;
    case Kind::Glow: {
      const eng::Color outer = s.color2.WithAlpha(s.color2.a * pose.alpha);
      painter.FillRadialGradient(pts[0] + shift, s.radius * pose.scale, color, outer);
      break;
    }
    case Kind::Capsule:
      painter.Capsule(pts[0] + shift, pts[1] + shift, s.radius, color);
      break;
    case Kind::Polyline: {
      painter.Push();
      painter.Translate(shift);
      painter.Polyline(pts, s.radius, color);
      painter.Pop();
      break;
    }
  }
}

}  // namespace content
