// Background 1: an ochre desert canyon at midday. Hot blue sky fading to sand at the horizon,
// pale banded mesas far off, towering red-orange buttes with strata and sunlit rims, and rocks,
// cacti and dry brush in front of a rippled sand floor.
#include <algorithm>
#include <vector>

#include "content/backgrounds/background_art.h"
#include "content/backgrounds/silhouettes.h"

namespace content {
namespace {

using eng::Color;

constexpr SkyStop kSky[] = {
    {-2.6f, Color::Hex(0xf7ddb0)}, {-0.4f, Color::Hex(0xf2e2c0)}, {1.4f, Color::Hex(0xa9d2e6)},
    {5.2f, Color::Hex(0x3f7fc2)},
};
constexpr Color kSun = Color::Hex(0xfff6d8);
constexpr Color kStreak = Color::Hex(0xffffff, 0.4f);
constexpr Color kFarMesa = Color::Hex(0xe6b592);
constexpr Color kFarMesaBand = Color::Hex(0xd9a07e);
constexpr Color kMesa = Color::Hex(0xd08a5e);
constexpr Color kMesaBand = Color::Hex(0xbb754c);
constexpr Color kHaze = Color::Hex(0xf6dcb2);
constexpr Color kButte = Color::Hex(0xb5602f);
constexpr Color kButteBand = Color::Hex(0x9c4c24);
constexpr Color kButteRim = Color::Hex(0xe08e52);
constexpr Color kButteShadow = Color::Hex(0x8a3f1e, 0.55f);
constexpr Color kRock = Color::Hex(0x7e3d1f);
constexpr Color kRockLight = Color::Hex(0xb0602f);
constexpr Color kCactus = Color::Hex(0x5e6a30);
constexpr Color kBrush = Color::Hex(0x8e6a38);
constexpr Color kSandDeep = Color::Hex(0xb4763e);
constexpr Color kSand = Color::Hex(0xdda466);
constexpr Color kSandLip = Color::Hex(0xf2cd8c);
constexpr Color kRipple = Color::Hex(0xc48a4c, 0.7f);

// A trapezoid in profile. `edge` is the horizontal run of each cliff, measured inward from
// `halfWidth`, so a mesa with halfWidth 1.0 and edge 0.2 is flat for 0.8 either side of its
// centre.
struct Mesa {
  float center, halfWidth, height, edge;
};

// Flat tops and steep cliffs: the highest mesa over each x, on a gently rolling floor. `side`
// receives where x sits across the mesa that wins there (-1 west edge .. 1 east edge), or 0.
float MesaHeight(const std::vector<Mesa>& mesas, float period, float floor, float x, float* side = nullptr) {
  // Starting at the floor means a mesa lower than the floor can't win, and open ground keeps
  // `side` at 0.
  float h = floor;
  if (side) *side = 0;
  for (const Mesa& m : mesas) {
    const float d = PeriodicDelta(x, m.center, period);
    // With halfWidth 1.0 and edge 0.2, a point 0.9 from the centre gets rise 0.5, halfway up the
    // cliff; from 0.8 inward the clamp holds it at the full height.
    const float rise = std::clamp((m.halfWidth - std::fabs(d)) / m.edge, 0.0f, 1.0f);
    const float mh = floor + (m.height - floor) * rise;
    if (mh > h) {
      h = mh;
      // The division is sound because a mesa wins only with a rise above 0, which needs a
      // halfWidth greater than the distance to its centre.
      if (side) *side = d / m.halfWidth;
    }
  }
  return h;
}

// Cuts the period into `count` equal slots and puts one centre in the middle 80% of each, so
// neighbouring centres stay at least a fifth of a slot apart though wide mesas may still overlap.
// With period 40 and count 5, the mesa for i = 2 is centred between 16.8 and 23.2.
std::vector<Mesa> MakeMesas(ArtRandom& rng, float period, int count, float minW, float maxW, float minH, float maxH,
                            float edge) {
  std::vector<Mesa> mesas;
  for (int i = 0; i < count; ++i)
    mesas.push_back({period * (static_cast<float>(i) + rng.Range(0.1f, 0.9f)) / static_cast<float>(count),
                     rng.Range(minW, maxW), rng.Range(minH, maxH), edge * rng.Range(0.7f, 1.4f)});
  return mesas;
}

// Horizontal strata inside a height field: the part of the band [y0, y1] under the surface.
void AddStrata(LayerArt& art, const std::vector<eng::Vec2>& surface, float y0, float y1, Color color) {
  // Both edges are capped by the surface. For a band from 0.5 to 0.58, a surface at 0.54 leaves
  // 0.5 to 0.54, while one at 0.2 puts both edges at 0.2, a zero-height piece that LayerArt skips
  // when drawing.
  std::vector<eng::Vec2> bottoms, tops;
  for (eng::Vec2 p : surface) {
    bottoms.push_back({p.x, std::min(p.y, y0)});
    tops.push_back({p.x, std::min(p.y, y1)});
  }
  art.Strip(bottoms, tops, color);
}

// Works from back to front, since shapes draw in the order they are added: sky, sun, clouds,
// distant mesas, then a nearer range.
void PaintFar(LayerArt& far, ArtRandom& rng) {
  const float period = far.period();
  AddSky(far, kSky);
  far.Glow({-2.5f, 3.7f}, 3.2f, kSun.WithAlpha(0.55f), kSun.WithAlpha(0));
  far.Glow({-2.5f, 3.7f}, 0.9f, kSun.WithAlpha(0.9f), kSun.WithAlpha(0));
  far.Circle({-2.5f, 3.7f}, 0.42f, Color::Hex(0xfffdf2));
  for (int i = 0; i < 5; ++i)
    AddCloudStreak(far, rng, {period * (static_cast<float>(i) + rng.Range(0.0f, 0.8f)) / 5, rng.Range(2.2f, 4.4f)},
                   rng.Range(2.5f, 5.0f), rng.Range(0.16f, 0.3f), kStreak, rng.Range(0.05f, 0.12f));

  const auto distant = MakeMesas(rng, period, 7, 0.8f, 2.4f, 0.2f, 1.0f, 0.25f);
  const auto distantTop = SampleCurve(period, 0.08f, [&](float x) { return MesaHeight(distant, period, -0.7f, x); });
  far.Ridge(distantTop, kSilhouetteBottom, kFarMesa);
  // Distant mesas vary in height from 0.2 to 1.0, so one that is 0.3 high shows this lower stripe
  // but not the upper one.
  AddStrata(far, distantTop, 0.0f, 0.12f, kFarMesaBand);
  AddStrata(far, distantTop, 0.5f, 0.58f, kFarMesaBand);
  // Added between the two ranges, so it pales only the distant one; the nearer mesas get their
  // own, lower haze at the end.
  far.Band(kSilhouetteBottom, 0.6f, kHaze.WithAlpha(0.6f), kHaze.WithAlpha(0));

  const auto mesas = MakeMesas(rng, period, 5, 1.2f, 3.2f, 0.4f, 1.6f, 0.3f);
  const PeriodicNoise rough(rng, period, 20, 34, 0.8f);
  const auto mesaTop = SampleCurve(period, 0.08f, [&](float x) {
    return MesaHeight(mesas, period, -1.4f, x) + 0.04f * rough(x);
  });
  far.Ridge(mesaTop, kSilhouetteBottom, kMesa);
  // The strata are cut against the roughened curve used for the ridge, which keeps them from
  // showing above its outline.
  for (float y : {-0.9f, -0.2f, 0.4f, 1.0f}) AddStrata(far, mesaTop, y, y + 0.12f, kMesaBand);
  far.Band(kSilhouetteBottom, -0.4f, kHaze.WithAlpha(0.55f), kHaze.WithAlpha(0));
}

void PaintMid(LayerArt& mid, ArtRandom& rng) {
  const float period = mid.period();
  // Buttes: tall towers with broken tops, kept mostly to the sides of the usual view.
  std::vector<Mesa> buttes = MakeMesas(rng, period, 6, 0.6f, 1.8f, 0.2f, 2.6f, 0.18f);
  const PeriodicNoise crag(rng, period, 14, 40, 0.85f);
  const PeriodicNoise floor(rng, period, 2, 7, 0.6f);
  // The one definition of the butte outline, shared by the ridge, the shade and the fissures so
  // that they agree. The crag noise is added after MesaHeight has chosen the winner, so it
  // roughens the height without changing `side`.
  auto surface = [&](float x, float* side) {
    return MesaHeight(buttes, period, -1.5f + 0.3f * floor(x), x, side) + 0.12f * crag(x);
  };
  const auto top = SampleCurve(period, 0.06f, [&](float x) { return surface(x, nullptr); });
  mid.Ridge(top, kSilhouetteBottom, kButte);
  for (float y : {-1.2f, -0.3f, 0.6f, 1.5f}) AddStrata(mid, top, y, y + 0.16f, kButteBand);
  // The sun stands to the west: the east third of every butte is in shade.
  std::vector<eng::Vec2> shadeBottom, shadeTop;
  // The surface is evaluated again here only for `side`; the height comes from the stored sample.
  for (eng::Vec2 p : top) {
    float side = 0;
    surface(p.x, &side);
    shadeBottom.push_back({p.x, kSilhouetteBottom});
    // `side` runs from -1 to 1, so the part beyond 0.35 is 0.65 / 2, about a third of the width.
    // Elsewhere the top drops to the bottom edge and nothing is drawn; open floor has side 0 and
    // stays lit.
    shadeTop.push_back({p.x, side > 0.35f ? p.y : kSilhouetteBottom});
  }
  // Translucent and added after the strata, so the stripes remain visible but darkened within the
  // shade.
  mid.Strip(shadeBottom, shadeTop, kButteShadow);
  // Fissures down the butte faces, and boulders fallen at their feet.
  for (const Mesa& b : buttes) {
    const int cracks = rng.Range(1, 4);
    for (int i = 0; i < cracks; ++i) {
      const float x = b.center + rng.Range(-0.7f, 0.6f) * b.halfWidth;
      // Starting 0.1 to 0.4 under the surface keeps the head of the crack inside the rock.
      const float topY = surface(x, nullptr) - rng.Range(0.1f, 0.4f);
      // Skips places where the face is too low to leave a crack of useful length above the -1.4
      // stopping height.
      if (topY < -0.6f) continue;
      // Each step descends by at least 0.25, so the loop must end. A crack starting at 1.0 reaches
      // -1.4 in 5 to 10 steps.
      std::vector<eng::Vec2> crack{{x, topY}};
      while (crack.back().y > -1.4f) crack.push_back(crack.back() + eng::Vec2{rng.Range(-0.08f, 0.08f), -rng.Range(0.25f, 0.5f)});
      mid.Polyline(crack, 0.035f, kButteBand);
    }
    for (int i = 0; i < 3; ++i)
      AddRock(mid, rng, {b.center + rng.Range(-1.2f, 1.2f) * b.halfWidth, -1.65f}, rng.Range(0.25f, 0.6f),
              rng.Range(0.12f, 0.3f), kButteBand, kButteRim);
  }
  // The rim goes on after the shade, so it keeps its full colour on the east faces too.
  mid.Strip(Shifted(top, -0.07f), top, kButteRim);
  mid.Band(kSilhouetteBottom, -0.8f, kHaze.WithAlpha(0.45f), kHaze.WithAlpha(0));
}

void PaintNear(LayerArt& near, ArtRandom& rng) {
  const float period = near.period();
  // Props may overhang the end of the tile, because the neighbouring copies are drawn as well.
  for (float x = rng.Range(0.0f, 2.0f); x < period; x += rng.Range(1.8f, 4.5f)) {
    // One roll is split at 0.35 and 0.75, so an even draw gives 35% cacti, 40% rocks and 25%
    // brush.
    const float roll = rng.Value();
    if (roll < 0.35f) {
      AddCactus(near, rng, {x, kGroundTop}, rng.Range(0.9f, 1.6f), kCactus);
    } else if (roll < 0.75f) {
      AddRock(near, rng, {x, kGroundTop}, rng.Range(0.8f, 2.2f), rng.Range(0.4f, 1.1f), kRock, kRockLight);
    } else {
      AddBush(near, rng, {x, kGroundTop - 0.05f}, rng.Range(0.6f, 1.0f), kBrush, Color::Hex(0xb08a4c));
    }
  }
  // A lone spire of rock, far from the middle of the arena.
  const float spire = rng.Range(26.0f, 32.0f);
  // The outline runs from the bottom left, up the east side and back down the west side.
  const eng::Vec2 tower[7] = {{spire - 1.0f, kSilhouetteBottom}, {spire + 1.1f, kSilhouetteBottom},
                              {spire + 0.6f, 0.8f},               {spire + 0.75f, 1.5f},
                              {spire - 0.1f, 1.9f},               {spire - 0.6f, 1.3f},
                              {spire - 0.5f, 0.5f}};
  near.Polygon(tower, kRock);
  // Repeats the last three tower points to light the west edge, the side the sun is on; move them
  // together with the outline.
  near.Polyline(std::vector<eng::Vec2>{{spire - 0.5f, 0.5f}, {spire - 0.6f, 1.3f}, {spire - 0.1f, 1.9f}}, 0.08f,
                kRockLight);
}

void PaintGround(LayerArt& ground, ArtRandom& rng) {
  const float period = ground.period();
  // Extended downward so that sand fills the view below -5. Both bands use kSand where they meet,
  // which hides the join.
  ground.Band(-5.0f, kGroundTop - 0.14f, kSandDeep, kSand, true, false);
  ground.Band(kGroundTop - 0.14f, kGroundTop, kSand, kSandLip);
  for (int i = 0; i < 60; ++i) {
    // The 0.3 margin keeps ripples off the pale lip: with the largest tilt and radius, a ripple
    // reaches 0.225 below kGroundTop, while the lip is 0.14 deep.
    const float x = rng.Range(0.0f, period), y = rng.Range(-4.9f, kGroundTop - 0.3f);
    const float len = rng.Range(0.6f, 1.8f);
    ground.Capsule({x, y}, {x + len, y + rng.Range(-0.04f, 0.04f)}, rng.Range(0.02f, 0.035f), kRipple);
  }
  for (int i = 0; i < 45; ++i) {
    const float x = rng.Range(0.0f, period), y = rng.Range(-4.8f, kGroundTop - 0.25f);
    AddRock(ground, rng, {x, y}, rng.Range(0.08f, 0.2f), rng.Range(0.04f, 0.09f), Color::Hex(0x9a5a30),
            Color::Hex(0xc98a50));
  }
  AddGrass(ground, rng, 0, period, kGroundTop - 0.02f, 0.14f, 40, Color::Hex(0x9a7a3a));
}

}  // namespace

// The four painters draw from one generator in turn, so one more or one fewer random draw in a
// painter changes everything placed after it, including the later layers.
void PaintCanyon(BackgroundArt& art, ArtRandom& rng) {
  PaintFar(art.far, rng);
  PaintMid(art.mid, rng);
  PaintNear(art.near, rng);
  PaintGround(art.ground, rng);
}

}  // namespace content
