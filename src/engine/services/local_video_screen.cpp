#include "engine/services/local_video_screen.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/painter.h"
#include "engine/services/local_video_player.h"

namespace eng {
namespace {

constexpr Color kBlack = Color::Hex(0x050608);
constexpr Color kSkyLow = Color::Hex(0xf2a65a);
constexpr Color kSkyHigh = Color::Hex(0x3a2f6b);
constexpr Color kSun = Color::Hex(0xffe08a);
constexpr Color kSeaFar = Color::Hex(0x1f5c7a);
constexpr Color kSeaNear = Color::Hex(0x0f3550);
constexpr Color kFoam = Color::Hex(0xe8f6ff);
constexpr Color kCoin = Color::Hex(0xf5c542);
constexpr Color kCoinEdge = Color::Hex(0x9a6a10);
constexpr Color kFigure = Color::Hex(0x101216);  // the fighter leaping the wave, dark on the dusk
constexpr Color kTitle = Color::Hex(0xffffff);
constexpr Color kBar = Color::Hex(0xf5c542);
constexpr Color kBarBack = Color::Hex(0x2b2b33);
constexpr Color kButton = Color::Hex(0x2b2b33, 0.9f);
constexpr Color kButtonText = Color::Hex(0xffffff);
constexpr float kPi = 3.14159265f;
constexpr float kJumpHeight = 0.85f;  // the runner's highest leap, units above his run

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// One wave line across the frame: a travelling sine with a sharper crest.
void Wave(Painter& p, const Rect& f, float base, float amplitude, float length, float phase, Color fill, Color foam) {
  constexpr int kSteps = 48;
  // 49 surface points, then the two bottom corners that close the shape for filling.
  std::array<Vec2, kSteps + 3> poly{};
  for (int i = 0; i <= kSteps; ++i) {
    const float x = f.x + f.w * static_cast<float>(i) / kSteps;
    // Phase counts whole wavelengths, so a phase of t * 0.25 moves the wave left by a quarter of
    // its length each second.
    const float s = std::sin((x / length + phase) * 2 * kPi);
    // Squaring narrows the crests (s = 0.5 gives 0.25) and 0.6 flattens the troughs, so the
    // surface stays between base - 0.6 * amplitude and base + amplitude.
    poly[static_cast<std::size_t>(i)] = {x, base + amplitude * (s > 0 ? s * s : s * 0.6f)};
  }
  poly[kSteps + 1] = {f.x + f.w, f.y};
  poly[kSteps + 2] = {f.x, f.y};
  p.FillPolygon(poly, fill);
  // Foam follows the surface points only; the corners would draw a line round the sides.
  p.Polyline(std::span<const Vec2>(poly.data(), kSteps + 1), 0.07f, foam);
}

// The countdown ring: the part still to watch, drawn clockwise from the top.
void Ring(Painter& p, Vec2 c, float radius, float fraction, Color color) {
  constexpr int kSteps = 40;
  std::array<Vec2, kSteps + 1> arc{};
  // The clamp keeps n at 40 or below, which is what arc has room for. A fraction of 0.51 gives
  // 20.4, rounded up to 21 segments.
  const int n = static_cast<int>(std::ceil(Clamp01(fraction) * kSteps));
  // Nothing is left to draw, and the division by n below needs n above zero.
  if (n <= 0) return;
  for (int i = 0; i <= n; ++i) {
    // Dividing by n rather than kSteps makes the last point land exactly on the fraction, even
    // though n was rounded up.
    const float a = kPi / 2 - 2 * kPi * fraction * static_cast<float>(i) / static_cast<float>(n);
    arc[static_cast<std::size_t>(i)] = {c.x + radius * std::cos(a), c.y + radius * std::sin(a)};
  }
  p.Polyline(std::span<const Vec2>(arc.data(), static_cast<std::size_t>(n) + 1), 0.09f, color);
}

}  // namespace

LocalVideoScreen::LocalVideoScreen() {
  space = DrawSpace::Hud;
  sortingLayer = kSortingLayer;
}

void LocalVideoScreen::Draw(Painter& p) {
  if (!player || !player->onScreen()) return;
  const float t = player->elapsed();
  const float progress = player->progress();
  const Rect f = kFrame;

  p.FillRect({-12, -8, 24, 16}, kBlack);

  // Sky and a sun that sinks as the clip runs.
  p.FillRectGradient(f, kSkyLow, kSkyHigh);
  p.FillRadialGradient({f.x + f.w * 0.68f, f.y + f.h * (0.72f - 0.3f * progress)}, 1.6f, kSun.WithAlpha(0.55f),
                       kSun.WithAlpha(0));
  p.FillCircle({f.x + f.w * 0.68f, f.y + f.h * (0.72f - 0.3f * progress)}, 0.75f, kSun);

  // Two rolling seas; the near one grows a breaking crest.
  Wave(p, f, f.y + f.h * 0.36f, 0.18f, 3.1f, t * 0.25f, kSeaFar, kFoam.WithAlpha(0.5f));
  Wave(p, f, f.y + f.h * 0.22f, 0.35f + 0.25f * std::sin(t * 1.3f) * std::sin(t * 1.3f), 4.3f, t * 0.45f, kSeaNear,
       kFoam);

  // The fighter leaps over the breaking wave: a stick figure on an arc.
  const float jump = std::fabs(std::sin(t * 1.6f));
  const Vec2 hip{f.x + f.w * 0.3f, f.y + f.h * 0.34f + kJumpHeight * jump};
  const float swing = std::sin(t * 6.0f) * 25.0f;
  p.Capsule(hip, hip + Vec2{0, 0.75f}, 0.1f, kFigure);
  p.FillCircle(hip + Vec2{0, 1.02f}, 0.22f, kFigure);
  p.Capsule(hip, hip + Rotate({0.0f, -0.6f}, 25 + swing), 0.1f, kFigure);
  p.Capsule(hip, hip + Rotate({0.0f, -0.6f}, -25 - swing), 0.1f, kFigure);
  const Vec2 shoulder = hip + Vec2{0, 0.65f};
  p.Capsule(shoulder, shoulder + Rotate({0.55f, 0.1f}, swing * 2), 0.09f, kFigure);
  p.Capsule(shoulder, shoulder + Rotate({-0.5f, -0.2f}, -swing), 0.09f, kFigure);

  // Coins rain down and spin (their width follows the spin).
  for (int i = 0; i < 9; ++i) {
    const float fi = static_cast<float>(i);
    const float fall = std::fmod(t * (1.2f + 0.13f * fi) + fi * 0.37f, 1.0f);
    const Vec2 c{f.x + f.w * (0.12f + 0.1f * fi), f.y + f.h * (1.0f - fall)};
    const float spin = 0.2f + 0.8f * std::fabs(std::cos(t * 4.0f + fi));
    p.Push();
    p.Translate(c);
    p.Scale({spin, 1});
    p.FillCircle({}, 0.24f, kCoinEdge);
    p.FillCircle({}, 0.18f, kCoin);
    p.Pop();
  }

  const float titleIn = Clamp01(t / 0.6f);
  p.Text("WAVEBREAKER", {0, f.y + f.h * 0.84f}, 0.8f * titleIn + 0.01f, kTitle, TextAlign::Center, true);
  if (player->phase() == LocalVideoPlayer::Phase::Ended) {
    // On a band of its own, above the highest leap, so it reads over the sunset.
    const Vec2 at{0, f.y + f.h * 0.69f};
    p.FillRoundedRect({at.x - 3.3f, at.y - 0.42f, 6.6f, 0.84f}, 0.3f, kButton);
    p.Text("Thanks for watching!", at, 0.5f, kTitle, TextAlign::Center, true);
  }
  if (!player->caption().empty())
    p.Text(player->caption(), {0, f.y + 0.35f}, 0.3f, kTitle.WithAlpha(0.8f), TextAlign::Center);

  // Progress bar under the picture.
  p.FillRect({f.x, f.y - 0.25f, f.w, 0.12f}, kBarBack);
  p.FillRect({f.x, f.y - 0.25f, f.w * progress, 0.12f}, kBar);

  // Countdown, top-right.
  const Vec2 dial{7.75f, 4.15f};
  p.FillCircle(dial, 0.48f, kButton);
  Ring(p, dial, 0.42f, 1.0f - progress, kBar);
  if (player->phase() == LocalVideoPlayer::Phase::Playing)
    p.Text(std::to_string(player->secondsLeft()), dial, 0.42f, kButtonText, TextAlign::Center, true);

  // Skip while the clip runs, close once it has ended.
  const Rect b = kCloseButton;
  p.FillRoundedRect(b, 0.2f, kButton);
  const char* label = player->phase() == LocalVideoPlayer::Phase::Ended ? "Close" : "Skip";
  p.Text(label, {b.x + b.w / 2, b.y + b.h / 2}, 0.36f, kButtonText, TextAlign::Center, true);
}

}  // namespace eng
