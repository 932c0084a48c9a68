// Background 0: a green forest at dawn. Peach sky, low sun, lavender far hills, pine ridges in
// receding greens veiled by morning mist, dark trees and bushes right behind a grassy earth floor.
#include <array>
#include <vector>

#include "content/backgrounds/background_art.h"
#include "content/backgrounds/silhouettes.h"

namespace content {
namespace {

using eng::Color;

constexpr SkyStop kSky[] = {
    {-2.6f, Color::Hex(0xffe1b0)}, {-0.6f, Color::Hex(0xffcf9e)}, {1.2f, Color::Hex(0xf4a98e)},
    {3.0f, Color::Hex(0xa98fbf)},  {5.2f, Color::Hex(0x4d5c9c)},
};
constexpr Color kSun = Color::Hex(0xfff3cf);
constexpr Color kCloud = Color::Hex(0xf6bfb0, 0.9f);
constexpr Color kCloudLight = Color::Hex(0xffe2cf, 0.95f);
constexpr Color kFarHills = Color::Hex(0xc2a6c0);
constexpr Color kFarForest = Color::Hex(0x93a49e);
constexpr Color kMist = Color::Hex(0xffe4cc);
constexpr Color kMidHills = Color::Hex(0x5a8f6a);
constexpr Color kMidTrees = Color::Hex(0x4b8060);
constexpr Color kBackHills = Color::Hex(0x3c6e52);
constexpr Color kNearTrunk = Color::Hex(0x2a2a22);
constexpr Color kNearLeaves = Color::Hex(0x27553a);
constexpr Color kNearLight = Color::Hex(0x3f7a46);
constexpr Color kBush = Color::Hex(0x2d6040);
constexpr Color kBushLight = Color::Hex(0x4f8f4c);
constexpr Color kEarthDeep = Color::Hex(0x2f2117);
constexpr Color kEarth = Color::Hex(0x5a3f2b);
constexpr Color kGrassDark = Color::Hex(0x4a8a38);
constexpr Color kGrass = Color::Hex(0x7cbc4c);

// Builds from the sky forward, with a veil of mist after each ridge so that the farther one looks
// paler.
void PaintFar(LayerArt& far, ArtRandom& rng) {
  const float period = far.period();
  AddSky(far, kSky);
  // Only this wide halo breathes: its alpha swings between 100% and 85% of the given value about
  // every 12.6 seconds (2 pi / 0.5). The inner glow and the disc stay steady.
  far.Glow({2.5f, 0.4f}, 6.0f, kSun.WithAlpha(0.55f), kSun.WithAlpha(0), {ArtMotion::Pulse, 0.5f, 0.15f, 0, 0, 0});
  far.Glow({2.5f, 0.4f}, 1.7f, kSun.WithAlpha(0.85f), kSun.WithAlpha(0));
  far.Circle({2.5f, 0.4f}, 0.62f, Color::Hex(0xfffbea));
  for (int i = 0; i < 7; ++i) {
    // Each cloud gets its own seventh of the period and moves at most 0.6 of it, so starting
    // points stay at least 0.4 of a slot apart.
    const float x = period * (static_cast<float>(i) + rng.Range(0.0f, 0.6f)) / 7;
    AddCloud(far, rng, {x, rng.Range(2.3f, 4.3f)}, rng.Range(1.8f, 3.6f), kCloud, kCloudLight, rng.Range(0.04f, 0.1f));
  }
  const PeriodicNoise hills(rng, period, 2, 9, 0.62f);
  far.Ridge(SampleCurve(period, 0.2f, [&](float x) { return 0.4f + 1.0f * hills(x); }), kSilhouetteBottom, kFarHills);
  far.Band(kSilhouetteBottom, 1.2f, kMist.WithAlpha(0.55f), kMist.WithAlpha(0));
  const PeriodicNoise forest(rng, period, 3, 12, 0.6f);
  // Used for both the ridge and the pines, so the trees follow the slope they stand on.
  auto forestTop = [&](float x) { return -0.5f + 0.6f * forest(x); };
  far.Ridge(SampleCurve(period, 0.2f, forestTop), kSilhouetteBottom, kFarForest);
  // The pines are sunk by 0.1 because the ridge is straight between samples and can lie a little
  // below the curve; without it, gaps could show under the trunks.
  for (float x = 0; x < period; x += rng.Range(0.18f, 0.4f))
    AddPine(far, rng, {x, forestTop(x) - 0.1f}, rng.Range(0.35f, 0.7f), kFarForest);
  far.Band(kSilhouetteBottom, 0.0f, kMist.WithAlpha(0.6f), kMist.WithAlpha(0));
}

void PaintMid(LayerArt& mid, ArtRandom& rng) {
  const float period = mid.period();
  const PeriodicNoise hills(rng, period, 2, 8, 0.6f);
  auto hillTop = [&](float x) { return -1.1f + 0.55f * hills(x); };
  mid.Ridge(SampleCurve(period, 0.2f, hillTop), kSilhouetteBottom, kMidHills);
  // Trees share the ridge's height function, and about seven in ten are pines.
  for (float x = 0; x < period; x += rng.Range(0.35f, 0.9f)) {
    if (rng.Chance(0.7f))
      AddPine(mid, rng, {x, hillTop(x) - 0.1f}, rng.Range(0.9f, 1.7f), kMidTrees);
    else
      AddRoundTree(mid, rng, {x, hillTop(x) - 0.1f}, rng.Range(0.8f, 1.3f), kMidTrees, kMidTrees,
                   Color::Hex(0x6a9e70));
  }
  // Placed before the back ridge, so it veils the feet of these trees but leaves the bushes in
  // front clear.
  mid.Band(kSilhouetteBottom, -0.6f, kMist.WithAlpha(0.45f), kMist.WithAlpha(0));
  const PeriodicNoise back(rng, period, 3, 10, 0.55f);
  auto backTop = [&](float x) { return -1.75f + 0.3f * back(x); };
  mid.Ridge(SampleCurve(period, 0.2f, backTop), kSilhouetteBottom, kBackHills);
  for (float x = 0; x < period; x += rng.Range(0.6f, 1.4f))
    AddBush(mid, rng, {x, backTop(x) - 0.05f}, rng.Range(0.6f, 1.1f), kBackHills, Color::Hex(0x4d8462));
}

void PaintNear(LayerArt& near, ArtRandom& rng) {
  const float period = near.period();
  // A few tall trees frame the fight; the ground in front of them stays clear for the fighters.
  for (float x = rng.Range(0.0f, 3.0f); x < period - 1; x += rng.Range(5.5f, 9.0f)) {
    if (rng.Chance(0.5f)) {
      AddPine(near, rng, {x, kGroundTop}, rng.Range(3.6f, 5.2f), Color::Hex(0x1f4630));
    } else {
      AddRoundTree(near, rng, {x, kGroundTop}, rng.Range(3.0f, 4.0f), kNearTrunk, kNearLeaves, kNearLight);
    }
  }
  // Added after the trees, so the bushes cover the feet of the trunks.
  for (float x = 0; x < period; x += rng.Range(0.8f, 2.2f))
    AddBush(near, rng, {x, kGroundTop - 0.05f}, rng.Range(0.7f, 1.5f), kBush, kBushLight);
  AddGrass(near, rng, 0, period, kGroundTop, 0.35f, 120, kBush);
}

void PaintGround(LayerArt& ground, ArtRandom& rng) {
  const float period = ground.period();
  // Extended downward so that no view runs out of soil. The turf shadow goes over this earth and
  // ends exactly where the grass band begins.
  ground.Band(-5.0f, kGroundTop - 0.16f, kEarthDeep, kEarth, true, false);
  ground.Band(kGroundTop - 0.42f, kGroundTop - 0.16f, kEarth.WithAlpha(0), Color::Hex(0x2a1c12, 0.55f));  // turf shadow
  ground.Band(kGroundTop - 0.16f, kGroundTop, kGrassDark, kGrass);
  // Layers of soil, then roots and stones sunk in it.
  const PeriodicNoise seam(rng, period, 3, 12, 0.6f);
  for (const float y : {-3.2f, -4.1f}) {
    // The `y * 7` term reads the same noise at a different place for each seam (-22.4 and -28.7),
    // so the two lines don't run parallel.
    const auto top = SampleCurve(period, 0.25f, [&](float x) { return y + 0.12f * seam(x + y * 7); });
    ground.Strip(Shifted(top, -0.1f), top, Color::Hex(0x4a3322, 0.8f));
  }
  // Each root starts inside the turf band and takes four downward steps, ending 0.52 to 1.0 below
  // kGroundTop.
  for (int i = 0; i < 14; ++i) {
    std::vector<eng::Vec2> root{{rng.Range(0.0f, period), kGroundTop - 0.12f}};
    for (int s = 0; s < 4; ++s) root.push_back(root.back() + eng::Vec2{rng.Range(-0.2f, 0.2f), -rng.Range(0.1f, 0.22f)});
    ground.Polyline(root, 0.03f, Color::Hex(0x3a281a));
  }
  for (int i = 0; i < 34; ++i) {
    // Stones are placed at least 0.5 down, below the turf shadow, which reaches 0.42.
    const float x = rng.Range(0.0f, period), y = rng.Range(-4.8f, kGroundTop - 0.5f);
    AddRock(ground, rng, {x, y}, rng.Range(0.12f, 0.34f), rng.Range(0.06f, 0.14f), Color::Hex(0x6c523e),
            Color::Hex(0x8a6e56));
  }
  // The dark blades go in first, so the lighter ones lie over them and give the grass depth.
  AddGrass(ground, rng, 0, period, kGroundTop - 0.04f, 0.2f, 260, kGrassDark);
  AddGrass(ground, rng, 0, period, kGroundTop - 0.02f, 0.16f, 200, kGrass);
  for (int i = 0; i < 40; ++i) {
    const Color petal = rng.Chance(0.5f) ? Color::Hex(0xffe27a) : Color::Hex(0xf49ac0);
    // Petals sit slightly above kGroundTop, among the blades, and are added last so that grass
    // doesn't hide them.
    ground.Circle({rng.Range(0.0f, period), kGroundTop + rng.Range(0.02f, 0.1f)}, 0.035f, petal);
  }
}

}  // namespace

// All four layers share one random sequence, so changing the draws in one painter also rearranges
// the layers painted after it.
void PaintForest(BackgroundArt& art, ArtRandom& rng) {
  PaintFar(art.far, rng);
  PaintMid(art.mid, rng);
  PaintNear(art.near, rng);
  PaintGround(art.ground, rng);
}

}  // namespace content
