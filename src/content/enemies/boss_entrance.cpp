#include "content/enemies/boss_entrance.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/painter.h"

namespace content {
namespace {

using eng::Color;
using eng::Vec2;

constexpr float kGroundTop = -2.3f;
constexpr Color kSmoke = Color::Hex(0x2a2230);
constexpr int kPuffs = 9, kEmbers = 12;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }

}  // namespace

void BossEntrance::Update() {
  if (playing()) age += engine().time().deltaTime();
}

void BossEntrance::Draw(eng::Painter& p) {
  if (!playing()) return;
  const float t = Clamp01(age / kLife);
  // The boss drops onto the ground: the burst stays on the ground line, wherever the boss is.
  const float ground = kGroundTop - transform().position().y;
  const Color hot = eng::Lerp(accent, Color::White(), 0.45f);

  // The pillar: flares at once, narrows and fades by two thirds of the way.
  const float pillar = Clamp01(1 - t * 1.5f);
  if (pillar > 0) {
    const float w = height * (0.22f + 0.25f * pillar);
    p.FillRectGradient({-w, ground, 2 * w, height * 2.2f}, accent.WithAlpha(0.55f * pillar), accent.WithAlpha(0));
    p.FillRectGradient({-w * 0.35f, ground, w * 0.7f, height * 2.0f}, hot.WithAlpha(0.7f * pillar), hot.WithAlpha(0));
  }
  // The ground glows and a ring runs out along it.
  p.Push();
  p.Translate({0, ground});
  p.Scale({1, 0.22f});
  p.FillRadialGradient({}, height * (0.6f + 0.5f * t), accent.WithAlpha(0.6f * (1 - t)), accent.WithAlpha(0));
  const float ring = Clamp01((t - 0.08f) / 0.7f);
  if (ring > 0 && ring < 1)
    p.StrokeCircle({}, height * (0.3f + 1.1f * EaseOut(ring)), 0.35f * (1 - ring) + 0.05f, hot.WithAlpha(1 - ring));
  p.Pop();
  // Smoke rolls out both ways and rises as it thins.
  for (int i = 0; i < kPuffs; ++i) {
    const float side = (i % 2 ? 1.0f : -1.0f) * (0.3f + 0.7f * static_cast<float>(i) / kPuffs);
    const float go = EaseOut(Clamp01(t * 1.3f));
    const Vec2 at{side * height * 0.9f * go, ground + 0.15f + height * 0.25f * go * (0.4f + 0.6f * static_cast<float>(i % 3) / 2)};
    p.FillCircle(at, height * (0.09f + 0.1f * go), kSmoke.WithAlpha(0.75f * (1 - t)));
  }
  // Embers fly up and out.
  for (int i = 0; i < kEmbers; ++i) {
    const float a = (60.0f + 60.0f * static_cast<float>(i) / (kEmbers - 1)) * eng::kDegToRad;
    const float reach = height * (0.6f + 0.5f * static_cast<float>((i * 5) % 7) / 6) * EaseOut(t);
    const Vec2 at{std::cos(a) * reach * 1.4f, ground + std::sin(a) * reach - 0.6f * t * t * height};
    p.FillCircle(at, 0.05f + 0.03f * static_cast<float>(i % 3), hot.WithAlpha(1 - t));
  }
}

}  // namespace content
