// Background 3: a red-black volcano. A smouldering sky, a great cone whose crater pulses with lava
// light and pours a plume of smoke and embers, rivers of lava down its flanks, black crags with
// red rims, dead trees and an ash floor split by glowing cracks.
#include <algorithm>
#include <span>
#include <vector>

#include "content/backgrounds/background_art.h"
#include "content/backgrounds/silhouettes.h"

namespace content {
namespace {

using eng::Color;

constexpr SkyStop kSky[] = {
    {-2.6f, Color::Hex(0xd8531e)}, {-0.8f, Color::Hex(0xa8321a)}, {1.4f, Color::Hex(0x5a1618)},
    {5.2f, Color::Hex(0x1a0a10)},
};
constexpr Color kLava = Color::Hex(0xff7a1e);
constexpr Color kLavaHot = Color::Hex(0xffd060);
constexpr Color kSmoke = Color::Hex(0x3e2c2c);
constexpr Color kSmokeLit = Color::Hex(0x8a3a24);
constexpr Color kCone = Color::Hex(0x2c1214);
constexpr Color kConeLit = Color::Hex(0x46181a);
constexpr Color kFarCrag = Color::Hex(0x521a1a);
constexpr Color kHaze = Color::Hex(0xe0582a);
constexpr Color kCrag = Color::Hex(0x1c0c0e);
constexpr Color kCragRim = Color::Hex(0x9a2e1a);
constexpr Color kNear = Color::Hex(0x120709);
constexpr Color kAshDeep = Color::Hex(0x140e0e);
constexpr Color kAsh = Color::Hex(0x2e2424);
constexpr Color kAshLip = Color::Hex(0x4a3a36);

constexpr float kCraterX = 1.5f;
constexpr float kCraterY = 2.55f;

ArtMotionDef Pulse(float speed, float amount, float phase) { return {ArtMotion::Pulse, speed, amount, phase, 0, 0}; }

// A river of lava winding down the cone's face from the crater, thinning as it cools.
void AddLavaRiver(LayerArt& art, ArtRandom& rng, eng::Vec2 from, float side, float width) {
  std::vector<eng::Vec2> path{from};
  eng::Vec2 p = from;
  float drift = side * 0.45f;
  while (p.y > kSilhouetteBottom + 0.2f) {
    drift = std::clamp(drift + rng.Range(-0.25f, 0.25f), side * 0.45f - 0.3f, side * 0.45f + 0.3f);
    p += {drift * 0.5f, -rng.Range(0.2f, 0.32f)};
    path.push_back(p);
  }
  const float phase = rng.Range(0.0f, 6.0f);
  art.Polyline(path, width * 4, kLava.WithAlpha(0.2f), Pulse(1.1f, 0.5f, phase));
  const std::size_t half = path.size() / 2;
  art.Polyline(path, width * 0.7f, kLava, Pulse(1.1f, 0.3f, phase));
  art.Polyline(std::span<const eng::Vec2>(path.data(), half + 1), width, kLava, Pulse(1.1f, 0.3f, phase));
  art.Polyline(std::span<const eng::Vec2>(path.data(), half + 1), width * 0.35f, kLavaHot, Pulse(1.1f, 0.6f, phase));
}

void PaintFar(LayerArt& far, ArtRandom& rng) {
  const float period = far.period();
  AddSky(far, kSky);
  // Ash clouds hanging in the heat, lit red from underneath.
  for (int i = 0; i < 6; ++i)
    AddCloud(far, rng, {period * (static_cast<float>(i) + rng.Range(0.0f, 0.8f)) / 6, rng.Range(3.4f, 4.8f)},
             rng.Range(2.4f, 4.2f), Color::Hex(0x6a2218), Color::Hex(0x3a1418), rng.Range(0.05f, 0.1f));
  // Crags at the horizon on both sides of the cone.
  const PeriodicNoise crags(rng, period, 6, 30, 0.8f);
  far.Ridge(SampleCurve(period, 0.08f, [&](float x) { return -0.7f + 0.5f * crags(x) + 0.3f * std::fabs(crags(x * 2)); }),
            kSilhouetteBottom, kFarCrag);
  far.Band(kSilhouetteBottom, 0.4f, kHaze.WithAlpha(0.45f), kHaze.WithAlpha(0));

  // The glow of the crater behind the smoke.
  far.Glow({kCraterX, kCraterY + 0.3f}, 4.2f, kLava.WithAlpha(0.45f), kLava.WithAlpha(0), Pulse(1.3f, 0.35f, 0));
  // The plume: a column of smoke leaning with the wind, churning as its puffs breathe, lit red
  // from below; loose puffs keep leaving the crater along it.
  constexpr int kPlume = 16;
  const float lean = rng.Range(2.5f, 3.5f);
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < kPlume; ++i) {
      const float t = static_cast<float>(i) / (kPlume - 1);
      const eng::Vec2 at{kCraterX + lean * t * t + rng.Range(-0.1f, 0.1f), kCraterY + 0.3f + 4.2f * t};
      const float r = 0.3f + 1.0f * t;
      const ArtMotionDef churn{ArtMotion::Pulse, rng.Range(0.4f, 0.9f), 0.3f, rng.Range(0.0f, 9.0f), 0, 0};
      if (pass == 0) {
        far.Circle(at + eng::Vec2{-0.06f, -0.14f}, r, kSmokeLit.WithAlpha(0.7f * (1 - t) + 0.15f), churn);
      } else {
        far.Circle(at, r * 0.94f, kSmoke.WithAlpha(0.85f - 0.55f * t), churn);
      }
    }
  constexpr int kPuffs = 10;
  constexpr float kPuffCycle = 10;
  for (int i = 0; i < kPuffs; ++i) {
    const ArtMotionDef rise{ArtMotion::Rise, 1 / kPuffCycle, 4.2f, kPuffCycle * static_cast<float>(i) / kPuffs, 2.6f,
                            lean + rng.Range(-0.3f, 0.3f)};
    far.Circle({kCraterX + rng.Range(-0.2f, 0.2f), kCraterY + 0.3f}, rng.Range(0.3f, 0.45f), kSmoke.WithAlpha(0.35f), rise);
  }
  // The cone with a notched crater, darker on the shaded east flank.
  const PeriodicNoise rough(rng, period, 40, 90, 0.9f);
  const auto cone = SampleCurve(period, 0.05f, [&](float x) {
    const float d = std::fabs(PeriodicDelta(x, kCraterX, period));
    if (d > 9) return kSilhouetteBottom - 0.2f;
    const float rim = d < 0.75f ? kCraterY - 0.12f * (1 - d / 0.75f) : kCraterY - (d - 0.75f) * 0.62f + 0.02f * (d - 0.75f) * (d - 0.75f);
    return rim + 0.05f * rough(x);
  });
  far.Ridge(cone, kSilhouetteBottom, kCone);
  // The west face catches the sky's glow, bounded by a crest line running down from the crater.
  std::vector<eng::Vec2> litBottom, litTop;
  for (eng::Vec2 p : cone) {
    const float d = PeriodicDelta(p.x, kCraterX, period);
    const bool west = d < 0 && d > -9;
    const float crest = kCraterY + d / 0.3f;
    litBottom.push_back({p.x, west ? std::clamp(crest, kSilhouetteBottom, p.y) : kSilhouetteBottom});
    litTop.push_back({p.x, west ? p.y : kSilhouetteBottom});
  }
  far.Strip(litBottom, litTop, kConeLit);
  far.Glow({kCraterX, kCraterY}, 1.0f, kLavaHot.WithAlpha(0.9f), kLava.WithAlpha(0), Pulse(1.3f, 0.3f, 0));
  AddLavaRiver(far, rng, {kCraterX - 0.35f, kCraterY - 0.05f}, -1, 0.07f);
  AddLavaRiver(far, rng, {kCraterX + 0.3f, kCraterY - 0.05f}, 1, 0.06f);
  AddLavaRiver(far, rng, {kCraterX - 0.1f, kCraterY - 0.1f}, 0.25f, 0.045f);
  // Embers thrown up from the crater.
  for (int i = 0; i < 18; ++i) {
    const ArtMotionDef rise{ArtMotion::Rise, rng.Range(0.18f, 0.35f), rng.Range(1.5f, 3.0f), rng.Range(0.0f, 6.0f), 0,
                            rng.Range(-1.2f, 1.6f)};
    far.Circle({kCraterX + rng.Range(-0.3f, 0.3f), kCraterY}, rng.Range(0.025f, 0.05f), kLavaHot, rise);
  }
  far.Band(kSilhouetteBottom, -0.6f, kHaze.WithAlpha(0.35f), kHaze.WithAlpha(0));
}

void PaintMid(LayerArt& mid, ArtRandom& rng) {
  const float period = mid.period();
  const PeriodicNoise crags(rng, period, 4, 40, 0.82f);
  const auto top = SampleCurve(period, 0.05f, [&](float x) {
    const float c = crags(x);
    return -1.3f + 0.9f * c * std::fabs(c) + 0.25f * crags(x * 3);
  });
  // Lava pools at the foot of the crags light them from below.
  for (int i = 0; i < 6; ++i) {
    const float x = rng.Range(0.0f, period);
    mid.Glow({x, -1.6f}, rng.Range(1.2f, 2.0f), kLava.WithAlpha(0.45f), kLava.WithAlpha(0),
             Pulse(rng.Range(0.8f, 1.6f), 0.4f, rng.Range(0.0f, 6.0f)));
  }
  mid.Ridge(top, kSilhouetteBottom, kCrag);
  mid.Strip(Shifted(top, -0.05f), top, kCragRim);
  for (int i = 0; i < 5; ++i) {
    const float x = rng.Range(0.0f, period);
    AddDeadTree(mid, rng, {x, -1.5f}, rng.Range(0.9f, 1.4f), 0.08f, kCrag);
  }
  // Hot haze at the crags' feet keeps the fighters' dark outlines readable.
  mid.Band(kSilhouetteBottom, 0.1f, kHaze.WithAlpha(0.75f), kHaze.WithAlpha(0));
}

void PaintNear(LayerArt& near, ArtRandom& rng) {
  const float period = near.period();
  for (float x = rng.Range(0.0f, 2.0f); x < period; x += rng.Range(2.0f, 4.5f)) {
    AddRock(near, rng, {x, kGroundTop}, rng.Range(0.7f, 1.6f), rng.Range(0.3f, 0.8f), kNear, kCragRim);
    if (rng.Chance(0.5f))
      AddRock(near, rng, {x + rng.Range(0.4f, 0.8f), kGroundTop}, rng.Range(0.4f, 0.8f), rng.Range(0.2f, 0.4f), kNear,
              kCragRim);
    if (rng.Chance(0.4f)) AddDeadTree(near, rng, {x - rng.Range(0.6f, 1.0f), kGroundTop}, rng.Range(1.4f, 2.4f), 0.12f, kNear);
  }
}

void PaintGround(LayerArt& ground, ArtRandom& rng) {
  const float period = ground.period();
  ground.Band(-5.0f, kGroundTop - 0.12f, kAshDeep, kAsh, true, false);
  ground.Band(kGroundTop - 0.12f, kGroundTop, kAsh, kAshLip);
  // Cracks of lava that flicker like coals.
  for (int i = 0; i < 16; ++i) {
    std::vector<eng::Vec2> crack{{rng.Range(0.0f, period), rng.Range(-4.7f, kGroundTop - 0.35f)}};
    const int segments = rng.Range(3, 7);
    for (int s = 0; s < segments; ++s) crack.push_back(crack.back() + eng::Vec2{rng.Range(0.2f, 0.5f), rng.Range(-0.15f, 0.15f)});
    const ArtMotionDef flicker{ArtMotion::Flicker, rng.Range(0.8f, 1.6f), 0.5f, rng.Range(0.0f, 9.0f), 0, 0};
    ground.Polyline(crack, 0.18f, kLava.WithAlpha(0.2f), flicker);
    ground.Polyline(crack, 0.045f, kLava, flicker);
    ground.Polyline(crack, 0.015f, kLavaHot, flicker);
  }
  for (int i = 0; i < 50; ++i)
    AddRock(ground, rng, {rng.Range(0.0f, period), rng.Range(-4.8f, kGroundTop - 0.25f)}, rng.Range(0.08f, 0.2f),
            rng.Range(0.04f, 0.09f), Color::Hex(0x3a2e2c), Color::Hex(0x5a4640));
  for (int i = 0; i < 20; ++i) {
    const ArtMotionDef rise{ArtMotion::Rise, rng.Range(0.2f, 0.4f), rng.Range(1.0f, 2.2f), rng.Range(0.0f, 6.0f), 0,
                            rng.Range(-0.4f, 0.4f)};
    ground.Circle({rng.Range(0.0f, period), kGroundTop}, rng.Range(0.015f, 0.03f), kLavaHot, rise);
  }
}

}  // namespace

void PaintVolcano(BackgroundArt& art, ArtRandom& rng) {
  PaintFar(art.far, rng);
  PaintMid(art.mid, rng);
  PaintNear(art.near, rng);
  PaintGround(art.ground, rng);
}

}  // namespace content
