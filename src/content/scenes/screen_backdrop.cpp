#include "content/scenes/screen_backdrop.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/art/palette.h"
#include "content/sorting_layers.h"
#include "engine/core/engine.h"
#include "engine/core/painter.h"

namespace content {
namespace {

using eng::Color;
using eng::Rect;
using eng::Vec2;

constexpr Rect kView{-9.5f, -5.5f, 19, 11};

/// A ridge of hills: a polygon from the left edge to the right, heights from a few sines.
void Ridge(eng::Painter& p, float base, float amp, float freq, float phase, Color color) {
  constexpr int kN = 48;
  std::array<Vec2, kN + 2> pts;
  for (int i = 0; i < kN; ++i) {
    const float x = -9.5f + 19.0f * static_cast<float>(i) / (kN - 1);
    const float y = base + amp * (0.6f * std::sin(x * freq + phase) + 0.3f * std::sin(x * freq * 2.3f + phase * 1.7f) +
                                  0.1f * std::sin(x * freq * 5.1f));
    pts[static_cast<std::size_t>(i)] = {x, y};
  }
  pts[kN] = {9.5f, -5.5f};
  pts[kN + 1] = {-9.5f, -5.5f};
  p.FillPolygon(pts, color);
}

/// Rows of short wave strokes drifting sideways.
void WaveTicks(eng::Painter& p, float top, float bottom, float clock, Color color) {
  int row = 0;
  for (float y = top; y > bottom; y -= 0.45f, ++row) {
    const float speed = 0.2f + 0.05f * static_cast<float>(row);
    for (int col = 0; col < 9; ++col) {
      const float x = -9.5f + std::fmod(2.3f * static_cast<float>(col) + (row % 2) * 1.1f + clock * speed, 20.7f);
      const float len = 0.4f + 0.1f * static_cast<float>(row);
      p.Line({x, y}, {x + len, y + 0.03f}, 0.035f + 0.01f * static_cast<float>(row), color);
    }
  }
}

/// A stick fighter standing guard with a sword, scarf in the wind (feet at `feet`, `h` tall).
void Guardian(eng::Painter& p, Vec2 feet, float h, float clock, Color ink, Color scarf) {
  const float u = h / 1.7f;
  const Vec2 hip = feet + Vec2{0, 0.86f * u};
  const Vec2 neck = hip + Vec2{-0.08f * u, 0.5f * u};
  const Vec2 head = neck + Vec2{0.02f * u, 0.2f * u};
  const float sway = std::sin(clock * 3.0f);
  const Vec2 tail[] = {head + Vec2{-0.1f * u, 0.02f * u}, head + Vec2{-0.45f * u, 0.08f * u + 0.04f * u * sway},
                       head + Vec2{-0.8f * u, 0.02f * u + 0.08f * u * sway}};
  p.Polyline(tail, 0.07f * u, scarf);
  p.Capsule(hip, feet + Vec2{-0.35f * u, 0}, 0.065f * u, ink);
  p.Capsule(hip, feet + Vec2{0.3f * u, 0}, 0.065f * u, ink);
  p.Capsule(hip, neck, 0.09f * u, ink);
  p.FillCircle(head, 0.16f * u, ink);
  p.FillRect({head.x - 0.16f * u, head.y + 0.01f * u, 0.32f * u, 0.06f * u}, scarf);
  const Vec2 hand = neck + Vec2{0.35f * u, -0.25f * u};
  p.Capsule(neck, hand, 0.05f * u, ink);
  p.Capsule(neck, neck + Vec2{-0.2f * u, -0.4f * u}, 0.05f * u, ink);
  // The sword held high, its edge catching the light.
  const Vec2 tip = hand + Vec2{0.35f * u, 1.05f * u};
  p.Line(hand, tip, 0.07f * u, Color::Hex(0xdfe6f0));
  p.Line(hand + Vec2{-0.1f * u, 0.04f * u}, hand + Vec2{0.12f * u, -0.03f * u}, 0.05f * u, ink);
}

}  // namespace

ScreenBackdrop::ScreenBackdrop(Look l) : look(l) { sortingLayer = sorting::kBackdrop; }

void ScreenBackdrop::Update() {
  clock_ += engine().time().unscaledDeltaTime();
  gameClock_ += engine().time().deltaTime();
}

bool ScreenBackdrop::LocalBounds(Rect& out) const {
  out = kView;
  return true;
}

void ScreenBackdrop::Draw(eng::Painter& p) {
  switch (look) {
    case Look::Splash: DrawSplash(p); break;
    case Look::Menu: DrawMenu(p); break;
    case Look::Loading: DrawLoading(p); break;
  }
}

void ScreenBackdrop::DrawSplash(eng::Painter& p) {
  p.FillRectGradient(kView, palette::kSplashSky, Color::Hex(0x14204a));
  // Slow rays turning behind the emblem.
  const float turn = clock_ * 12.0f;
  for (int i = 0; i < 12; ++i) {
    const float a = (turn + 30.0f * static_cast<float>(i)) * eng::kDegToRad;
    const float b = a + 0.16f;
    p.FillTriangle({0, 0.4f}, {std::cos(a) * 12, 0.4f + std::sin(a) * 12}, {std::cos(b) * 12, 0.4f + std::sin(b) * 12},
                   Color::Hex(0x4fe0ee, 0.06f));
  }
  p.FillRadialGradient({0, 0.4f}, 4.5f, Color::Hex(0x3d8bff, 0.35f), Color::Hex(0x3d8bff, 0));
  WaveTicks(p, -3.2f, -5.2f, clock_, Color::Hex(0x4fe0ee, 0.18f));
}

void ScreenBackdrop::DrawMenu(eng::Painter& p) {
  // Dusk over the sea: deep blue above, a low orange sun, violet ranges, dark water.
  p.FillRectGradient({-9.5f, -1.2f, 19, 6.7f}, Color::Hex(0xff9a5a), palette::kMenuSky);
  p.FillRadialGradient({-3.2f, -0.6f}, 4.0f, Color::Hex(0xffe8a0, 0.75f), Color::Hex(0xffb070, 0));
  p.FillCircle({-3.2f, -0.6f}, 1.1f, Color::Hex(0xfff0c0));
  Ridge(p, -0.6f, 0.9f, 0.45f, 1.0f, Color::Hex(0x6a4a8a));
  Ridge(p, -1.0f, 0.6f, 0.7f, 2.6f, Color::Hex(0x4a3470));
  p.FillRectGradient({-9.5f, -5.5f, 19, 4.2f}, Color::Hex(0x0c1a3a), Color::Hex(0x2a4a8a));
  // The sun's path on the water.
  for (int i = 0; i < 8; ++i) {
    const float y = -1.5f - 0.4f * static_cast<float>(i);
    const float w = 0.6f + 0.25f * static_cast<float>(i) + 0.1f * std::sin(clock_ * 2 + static_cast<float>(i));
    p.FillRect({-3.2f - w / 2, y, w, 0.08f}, Color::Hex(0xffe0a0, 0.55f - 0.05f * static_cast<float>(i)));
  }
  WaveTicks(p, -1.6f, -5.4f, clock_, Color::Hex(0x8ac8ff, 0.25f));
  // A dark cliff on the left with the fighter keeping watch over the waves.
  const Vec2 cliff[] = {{-9.5f, -5.5f}, {-9.5f, -1.5f}, {-8.6f, -1.3f}, {-7.3f, -1.45f}, {-6.6f, -1.9f},
                        {-6.0f, -2.9f}, {-5.4f, -3.6f}, {-5.0f, -5.5f}};
  p.FillPolygon(cliff, Color::Hex(0x151022));
  Guardian(p, {-7.7f, -1.42f}, 1.8f, clock_, Color::Hex(0x151022), Color::Hex(0xe0413a));
  // Foam where the sea breaks on the rocks, swelling and falling back.
  for (int i = 0; i < 4; ++i) {
    const float k = static_cast<float>(i);
    const float swell = 0.5f + 0.5f * std::sin(clock_ * 1.8f + k * 1.3f);
    const Vec2 at{-5.75f + 0.22f * k, -3.3f - 0.5f * k};
    const Vec2 foam[] = {at + Vec2{-0.1f, 0}, at + Vec2{0.18f + 0.2f * swell, 0.08f}, at + Vec2{0.45f + 0.3f * swell, -0.02f}};
    p.Polyline(foam, 0.06f, Color(1, 1, 1, 0.35f + 0.35f * swell));
  }
}

void ScreenBackdrop::DrawLoading(eng::Painter& p) {
  p.FillRectGradient(kView, palette::kLoadingSky, Color::Hex(0xd86a4a));
  // Low on the right, under the tip line: the longest tip reaches x 5 at height 2.2..2.6.
  p.FillCircle({6.3f, 0.7f}, 1.3f, Color::Hex(0xffd890, 0.9f));
  Ridge(p, -0.6f, 0.8f, 0.5f, clock_ * 0.3f, Color::Hex(0x7a3a5a));
  Ridge(p, -1.5f, 0.5f, 0.8f, clock_ * 0.9f, Color::Hex(0x4a2040));
  // The ground the figure runs on, with marks streaming past.
  p.FillRect({-9.5f, -5.5f, 19, 3.2f}, Color::Hex(0x1e1026));
  p.FillRect({-9.5f, -2.4f, 19, 0.1f}, Color::Hex(0xffb070, 0.8f));
  for (int i = 0; i < 12; ++i) {
    const float x = 9.5f - std::fmod(1.7f * static_cast<float>(i) + clock_ * 7.0f, 19.0f);
    p.FillRect({x, -2.8f - 0.3f * static_cast<float>(i % 3), 0.6f, 0.05f}, Color::Hex(0xffb070, 0.35f));
  }
  // The bar fills over the screen's wait.
  const float fill = std::clamp(gameClock_ / fillSeconds, 0.0f, 1.0f);
  const Rect bar{-4.0f, -4.1f, 8.0f, 0.36f};
  p.FillRoundedRect({bar.x - 0.08f, bar.y - 0.08f, bar.w + 0.16f, bar.h + 0.16f}, 0.26f, Color::Hex(0x0c0610));
  p.FillRoundedRect(bar, 0.18f, Color::Hex(0x3a2440));
  if (fill > 0.02f) p.FillRoundedRect({bar.x, bar.y, bar.w * fill, bar.h}, 0.18f, palette::kGold);
  if (fill > 0.02f) p.FillRect({bar.x + 0.1f, bar.y + bar.h * 0.6f, std::max(0.0f, bar.w * fill - 0.2f), 0.06f},
                               Color(1, 1, 1, 0.4f));
}

}  // namespace content
