/*
 * Paints an animated island map out of plain shapes, with no sprite or stored geometry. Update
 * gathers elapsed time and copies the difficulty flag; Draw turns those two values into the
 * picture, so equal values give the same picture. Painting runs back to front: sea, island,
 * regions, trail, then the tint of hard mode, each covering what came before. The region painters
 * share a few shape helpers and take their place on the map from a table indexed in step with the
 * region centres.
 */
#include "content/scenes/map_backdrop.h"

#include <cmath>

#include "content/art/palette.h"
#include "content/sorting_layers.h"
#include "engine/core/engine.h"
#include "engine/core/painter.h"
#include "game/state/game_manager.h"

namespace content {
namespace {

using eng::Color;
using eng::Vec2;

constexpr float kPi = 3.14159265f;
constexpr int kBlobPoints = 40;

/// A wobbly round patch of land: radius `r` (x stretched by `sx`) with a seed for its wobble.
void Blob(eng::Painter& p, Vec2 c, float r, float sx, float seed, Color color) {
  std::array<Vec2, kBlobPoints> pts;
  // The wobble's waves repeat 3, 5 and 9 times per turn; whole numbers make the outline meet
  // itself where the circle closes. Together they move the radius by at most 17 percent, so r =
  // 1.45 stays between about 1.20 and 1.70 before the stretch. The seed is a constant at each
  // call, which keeps a coast from changing shape between frames.
  for (int i = 0; i < kBlobPoints; ++i) {
    const float t = 2 * kPi * static_cast<float>(i) / kBlobPoints;
    const float k = r * (1 + 0.09f * std::sin(3 * t + seed) + 0.05f * std::sin(5 * t + 2 * seed) +
                         0.03f * std::sin(9 * t + seed * 3));
    pts[static_cast<std::size_t>(i)] = c + Vec2{std::cos(t) * k * sx, std::sin(t) * k};
  }
  p.FillPolygon(pts, color);
}

void Pine(eng::Painter& p, Vec2 base, float h, Color color) {
  // The trunk goes first, so the lower tier hides its top, which reaches 0.05h above the base.
  p.FillRect({base.x - h * 0.05f, base.y - h * 0.15f, h * 0.1f, h * 0.2f}, Color::Hex(0x4a3222));
  p.FillTriangle(base + Vec2{-h * 0.32f, 0}, base + Vec2{h * 0.32f, 0}, base + Vec2{0, h * 0.7f}, color);
  p.FillTriangle(base + Vec2{-h * 0.24f, h * 0.35f}, base + Vec2{h * 0.24f, h * 0.35f}, base + Vec2{0, h}, color);
}

void Peak(eng::Painter& p, Vec2 base, float h, Color rock, Color snow) {
  const float w = h * 0.75f;
  p.FillTriangle(base + Vec2{-w, 0}, base + Vec2{w, 0}, base + Vec2{0, h}, rock);
  p.FillTriangle(base + Vec2{0, 0}, base + Vec2{w, 0}, base + Vec2{0, h}, eng::Lerp(rock, Color::Hex(0x1a2438), 0.25f));
  const Vec2 cap[] = {base + Vec2{-w * 0.36f, h * 0.52f}, base + Vec2{-w * 0.12f, h * 0.6f}, base + Vec2{0, h * 0.5f},
                      base + Vec2{w * 0.16f, h * 0.6f}, base + Vec2{w * 0.36f, h * 0.52f}, base + Vec2{0, h}};
  p.FillPolygon(cap, snow);
}

void Mesa(eng::Painter& p, Vec2 base, float w, float h, Color face, Color top) {
  const Vec2 body[] = {base + Vec2{-w * 0.6f, 0}, base + Vec2{w * 0.6f, 0}, base + Vec2{w * 0.45f, h},
                       base + Vec2{-w * 0.45f, h}};
  p.FillPolygon(body, face);
  // The cap is w wide on a body that narrows to 0.9w, so it overhangs by 0.05w on each side.
  p.FillRect({base.x - w * 0.5f, base.y + h - h * 0.12f, w, h * 0.14f}, top);
}

// The clock goes unnamed because nothing here moves, but the parameter must stay for the function
// to fit the region table. The trees ring the patch and leave its middle clear.
void Forest(eng::Painter& p, Vec2 c, float) {
  Blob(p, c, 1.45f, 1.25f, 0.4f, Color::Hex(0x2f7a3a));
  Blob(p, c + Vec2{0, 0.05f}, 1.3f, 1.2f, 1.1f, Color::Hex(0x4aa24e));
  constexpr Vec2 trees[] = {{-1.3f, 0.2f}, {-1.0f, 0.6f}, {-1.05f, -0.5f}, {1.2f, 0.3f}, {1.0f, -0.55f}, {0.9f, 0.75f},
                            {-0.5f, -0.95f}, {0.4f, -0.95f}, {-0.35f, 0.95f}, {1.45f, -0.15f}};
  for (Vec2 t : trees) Pine(p, c + t, 0.5f, Color::Hex(0x1f5a2a));
}

void Canyon(eng::Painter& p, Vec2 c, float) {
  Blob(p, c, 1.45f, 1.25f, 2.0f, Color::Hex(0xa8602a));
  Blob(p, c + Vec2{0, 0.05f}, 1.3f, 1.2f, 2.7f, Color::Hex(0xd99a4e));
  Mesa(p, c + Vec2{-1.25f, -0.2f}, 0.7f, 0.55f, Color::Hex(0xb8682c), Color::Hex(0xf0b868));
  Mesa(p, c + Vec2{1.2f, 0.15f}, 0.8f, 0.7f, Color::Hex(0x9a5424), Color::Hex(0xe09a4a));
  Mesa(p, c + Vec2{-0.7f, 0.7f}, 0.5f, 0.4f, Color::Hex(0xc27a32), Color::Hex(0xf6c27a));
  p.FillRect({c.x + 0.8f, c.y - 0.9f, 0.08f, 0.35f}, Color::Hex(0x4f8a34));  // a cactus
  p.FillRect({c.x + 0.66f, c.y - 0.75f, 0.16f, 0.06f}, Color::Hex(0x4f8a34));
}

void Peaks(eng::Painter& p, Vec2 c, float) {
  Blob(p, c, 1.45f, 1.25f, 3.3f, Color::Hex(0x8fb0d6));
  Blob(p, c + Vec2{0, 0.05f}, 1.3f, 1.2f, 4.0f, Color::Hex(0xe8f2ff));
  Peak(p, c + Vec2{-1.15f, 0.0f}, 1.0f, Color::Hex(0x6f8cb4), Color::White());
  Peak(p, c + Vec2{1.1f, 0.15f}, 1.15f, Color::Hex(0x5f7ea8), Color::White());
  Peak(p, c + Vec2{-0.3f, 0.55f}, 0.8f, Color::Hex(0x7f9cc4), Color::White());
}

void Volcano(eng::Painter& p, Vec2 c, float clock) {
  Blob(p, c, 1.45f, 1.25f, 4.6f, Color::Hex(0x1a0c0c));
  Blob(p, c + Vec2{0, 0.05f}, 1.3f, 1.2f, 5.2f, Color::Hex(0x3a1c1c));
  // Swings between 0.5 and 1 about every 2.6 seconds. The crater's halo, its lava streak and the
  // rivers all take their alpha from it, so they pulse together; the rivers only vary from 0.85 to
  // 1.
  const float glow = 0.75f + 0.25f * std::sin(clock * 2.4f);
  const Vec2 cone[] = {c + Vec2{-1.55f, -0.3f}, c + Vec2{-0.95f, -0.3f}, c + Vec2{-1.15f, 0.55f}, c + Vec2{-1.35f, 0.55f}};
  p.FillPolygon(cone, Color::Hex(0x241414));
  p.FillRadialGradient(c + Vec2{-1.25f, 0.6f}, 0.5f, Color::Hex(0xff7a1a, 0.8f * glow), Color::Hex(0xff7a1a, 0));
  p.Line(c + Vec2{-1.25f, 0.52f}, c + Vec2{-1.15f, -0.1f}, 0.06f, Color::Hex(0xff9a2a, glow));
  // Lava rivers.
  const Vec2 river[] = {c + Vec2{0.9f, 0.9f}, c + Vec2{1.1f, 0.3f}, c + Vec2{0.95f, -0.3f}, c + Vec2{1.25f, -0.8f}};
  p.Polyline(river, 0.09f, Color::Hex(0xff6a1a, 0.7f + 0.3f * glow));
}

void Temple(eng::Painter& p, Vec2 c, float clock) {
  Blob(p, c, 1.45f, 1.25f, 6.0f, Color::Hex(0x1a0e2c));
  Blob(p, c + Vec2{0, 0.05f}, 1.3f, 1.2f, 6.6f, Color::Hex(0x4a2c78));
  for (int tier = 0; tier < 3; ++tier) {
    // Each storey is 0.28 higher and 0.13 narrower than the last. A roof ends 0.3 above its
    // storey's foot, so it overlaps the next one by 0.02 and no gap opens.
    const float y = -0.2f + 0.28f * static_cast<float>(tier), w = 0.55f - 0.13f * static_cast<float>(tier);
    p.FillRect({c.x + 1.2f - w * 0.7f, c.y + y, w * 1.4f, 0.2f}, Color::Hex(0x2a1850));
    const Vec2 roof[] = {c + Vec2{1.2f - w, y + 0.18f}, c + Vec2{1.2f + w, y + 0.18f}, c + Vec2{1.2f + w * 0.7f, y + 0.3f},
                         c + Vec2{1.2f - w * 0.7f, y + 0.3f}};
    p.FillPolygon(roof, Color::Hex(0x6a3a9a));
  }
  const float flicker = 0.7f + 0.3f * std::sin(clock * 5.0f);
  p.FillCircle(c + Vec2{1.2f, -0.1f}, 0.06f, Color::Hex(0xf6e6a8, flicker));
  p.FillCircle(c + Vec2{-1.2f, 0.75f}, 0.22f, Color::Hex(0xf6e6a8));  // the moon
  // This disc repeats the inner ground colour to cut the moon to a crescent; change the two
  // colours together.
  p.FillCircle(c + Vec2{-1.12f, 0.8f}, 0.19f, Color::Hex(0x4a2c78));
  for (int i = 0; i < 4; ++i)
    p.FillRect({c.x - 1.2f + 0.22f * static_cast<float>(i), c.y - 0.7f, 0.06f, 0.32f}, Color::Hex(0x2a1850));
}

void Ruins(eng::Painter& p, Vec2 c, float clock) {
  Blob(p, c, 1.45f, 1.25f, 7.4f, Color::Hex(0x1a302c));
  Blob(p, c + Vec2{0, 0.05f}, 1.3f, 1.2f, 8.0f, Color::Hex(0x3d7470));
  constexpr float heights[] = {0.7f, 0.45f, 0.85f, 0.3f};
  for (int i = 0; i < 4; ++i) {
    const float x = c.x + 0.8f + 0.22f * static_cast<float>(i);
    p.FillRect({x, c.y - 0.2f, 0.12f, heights[i]}, Color::Hex(0x9ac4bc));
    p.FillRect({x - 0.03f, c.y - 0.2f + heights[i], 0.18f, 0.05f}, Color::Hex(0xc8e4dc));
  }
  // A storm cloud with a bolt that strikes now and then.
  p.FillCircle(c + Vec2{-1.1f, 0.8f}, 0.28f, Color::Hex(0x24443e));
  p.FillCircle(c + Vec2{-0.8f, 0.85f}, 0.32f, Color::Hex(0x2a524a));
  // The bolt shows for the first 0.18 seconds of each 3.1: a clock of 6.3 leaves 0.1 and draws it,
  // 6.5 leaves 0.3 and does not.
  if (std::fmod(clock, 3.1f) < 0.18f) {
    const Vec2 bolt[] = {c + Vec2{-0.9f, 0.6f}, c + Vec2{-1.05f, 0.25f}, c + Vec2{-0.9f, 0.25f}, c + Vec2{-1.08f, -0.2f}};
    p.Polyline(bolt, 0.06f, Color::Hex(0xfff27a));
  }
}

using RegionFn = void (*)(eng::Painter&, Vec2, float);
// Entry i paints the region at kRegionCenters[i], so both lists must keep the same order, and a
// centre added there needs a painter here.
constexpr std::array<RegionFn, 6> kRegionLooks{Forest, Canyon, Peaks, Volcano, Temple, Ruins};

}  // namespace

MapBackdrop::MapBackdrop() { sortingLayer = sorting::kBackdrop; }

void MapBackdrop::Update() {
  // Unscaled time keeps the map moving when game time is slowed or stopped.
  clock_ += engine().time().unscaledDeltaTime();
  hard = game::GameManager::isHard;
}

bool MapBackdrop::LocalBounds(eng::Rect& out) const {
  // Draw fills this same rectangle with the sea and the hard-mode tint, so a new size has to be
  // set in all three places.
  out = {-9.5f, -5.5f, 19, 11};
  return true;
}

void MapBackdrop::Draw(eng::Painter& p) {
  // The sea, darker at the edges, with drifting wave ticks.
  const Color seaTop = hard ? Color::Hex(0x3a1020) : Color::Hex(0x1f5f9a);
  const Color seaLow = hard ? Color::Hex(0x140610) : palette::kMapSea;
  p.FillRectGradient({-9.5f, -5.5f, 19, 11}, seaLow, seaTop);
  for (int row = 0; row < 9; ++row)
    for (int col = 0; col < 10; ++col) {
      // Odd rows are shifted by half a column. The drift wraps at 2, the column spacing, so at the
      // wrap each tick lands where its right-hand neighbour was and the pattern runs on without a
      // jump.
      const float x = -9.0f + 2.0f * static_cast<float>(col) + (row % 2) * 1.0f + std::fmod(clock_ * 0.15f, 2.0f);
      const float y = -4.6f + 1.1f * static_cast<float>(row);
      p.Line({x, y}, {x + 0.35f, y + 0.04f}, 0.04f, Color(1, 1, 1, 0.12f));
    }
  // The island under all six regions.
  const Color shore = hard ? Color::Hex(0x8a5a4a) : Color::Hex(0xe8d49a);
  const Color land = hard ? Color::Hex(0x4a3030) : Color::Hex(0x9ac26a);
  Blob(p, {-2.0f, 0.0f}, 4.6f, 1.55f, 0.7f, shore);
  Blob(p, {-2.0f, 0.0f}, 4.3f, 1.53f, 1.3f, land);
  for (std::size_t i = 0; i < kRegionCenters.size(); ++i) kRegionLooks[i](p, kRegionCenters[i], clock_);
  // The trail from region to region, in stage order.
  for (std::size_t i = 0; i + 1 < kRegionCenters.size(); ++i) {
    const Vec2 a = kRegionCenters[i], b = kRegionCenters[i + 1];
    // The control point is the midpoint pushed sideways by a quarter of the leg's length, to the
    // right of travel: from (0,0) to (4,0) it is (2,-1), and the curve passes through (2,-0.5).
    const Vec2 bend = (a + b) * 0.5f + Vec2{(b.y - a.y) * 0.25f, (a.x - b.x) * 0.25f};
    constexpr int kDots = 9;
    // Starting at 1 and stopping before 9 gives eight dots and leaves both region centres free.
    for (int d = 1; d < kDots; ++d) {
      const float t = static_cast<float>(d) / kDots;
      const Vec2 q = eng::Lerp(eng::Lerp(a, bend, t), eng::Lerp(bend, b, t), t);
      p.FillCircle(q, 0.075f, Color::Hex(0x3a2a1a, 0.85f));
      p.FillCircle(q, 0.045f, Color::Hex(0xfff3c8));
    }
  }
  // Comes last so that the red wash also covers the regions and the trail, whose own colours
  // ignore the difficulty.
  if (hard) p.FillRect({-9.5f, -5.5f, 19, 11}, Color::Hex(0x600010, 0.22f));
}

}  // namespace content
