// Background 2: blue-white snowy peaks on a cold clear morning. Jagged ranges with snow caps and
// shaded east faces fade into the pale sky; snowy hills carry dusted pines; dark pines and snow
// drifts stand over a snow floor with blue shadows.
#include <algorithm>
#include <array>
#include <vector>

#include "content/backgrounds/background_art.h"
#include "content/backgrounds/silhouettes.h"

namespace content {
namespace {

using eng::Color;

// Heights have to rise from stop to stop, because AddSky turns each neighbouring pair into one
// band.
constexpr SkyStop kSky[] = {
    {-2.6f, Color::Hex(0xf2f7fc)}, {0.0f, Color::Hex(0xdde9f6)}, {2.2f, Color::Hex(0xa8c6e8)},
    {5.2f, Color::Hex(0x5a85c6)},
};
constexpr Color kSun = Color::Hex(0xffffff);
constexpr Color kCloud = Color::Hex(0xf4f8ff, 0.9f);
constexpr Color kCloudShade = Color::Hex(0xcfdcef, 0.9f);
constexpr Color kFarRock = Color::Hex(0xa6bcdc);
constexpr Color kFarShade = Color::Hex(0x8ea6cc);
constexpr Color kFarSnow = Color::Hex(0xf1f6fd);
constexpr Color kRock = Color::Hex(0x7391bc);
constexpr Color kRockShade = Color::Hex(0x5f7dab);
constexpr Color kSnow = Color::Hex(0xf7faff);
constexpr Color kSnowShade = Color::Hex(0xcbdaf0);
constexpr Color kHaze = Color::Hex(0xeef4fb);
constexpr Color kHill = Color::Hex(0xdbe6f4);
constexpr Color kHillPine = Color::Hex(0x4d6c94);
constexpr Color kNearPine = Color::Hex(0x2b4566);
constexpr Color kDrift = Color::Hex(0xe8f0fa);
constexpr Color kDriftLight = Color::Hex(0xffffff);
constexpr Color kSnowDeep = Color::Hex(0xaec4e2);
constexpr Color kSnowFloor = Color::Hex(0xdce8f5);

// Rock and snow, each in a sunlit and a shaded tone, so that AddPeak can paint either range.
struct PeakColors {
  Color rock, shade, snow, snowShade;
};
// Paler than kNearColors and closer to the sky, which makes this range read as the more distant
// one.
constexpr PeakColors kFarColors{kFarRock, kFarShade, kFarSnow, Color::Hex(0xd8e4f4)};
constexpr PeakColors kNearColors{kRock, kRockShade, kSnow, kSnowShade};

// One mountain as facets: the sunlit west face, the east face in shade behind a crest line from
// the summit, and a snow cap with a dripping lower edge, shaded on the east as well.
void AddPeak(LayerArt& art, ArtRandom& rng, eng::Vec2 apex, float baseY, float leftW, float rightW, float snowDepth,
             const PeakColors& c) {
  constexpr int kSteps = 7;
  const float height = apex.y - baseY;
  const eng::Vec2 leftBase{apex.x - leftW, baseY}, rightBase{apex.x + rightW, baseY};
  // The crest line meets the base 10 to 35 percent of the way to the east foot, so the sunlit rock
  // wraps a little past the summit before the shaded face begins.
  const eng::Vec2 crestBase{apex.x + rightW * rng.Range(0.1f, 0.35f), baseY};
  std::array<eng::Vec2, kSteps + 1> left{}, right{}, crest{};
  for (int i = 0; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps;
    // The summit and the feet get no jitter, so the three lines start at exactly the same apex and
    // end on the base line. In between, the outline of a peak 4 units high strays by up to 0.2.
    const float jag = (i == 0 || i == kSteps) ? 0 : height * 0.05f;
    left[i] = eng::Lerp(apex, leftBase, t) + eng::Vec2{0, rng.Range(-jag, jag)};
    right[i] = eng::Lerp(apex, rightBase, t) + eng::Vec2{0, rng.Range(-jag, jag)};
    // The crest runs nearly straight down, so it is jittered sideways, where the two slopes are
    // jittered in height.
    crest[i] = eng::Lerp(apex, crestBase, t) + eng::Vec2{i == 0 ? 0 : rng.Range(-jag, jag) * 0.6f, 0};
  }
  std::vector<eng::Vec2> body;
  // The outline climbs from the west foot to the summit and goes down to the east foot. The second
  // loop starts at 1 because right[0] is the apex, already added as left[0].
  for (int i = kSteps; i >= 0; --i) body.push_back(left[i]);
  for (int i = 1; i <= kSteps; ++i) body.push_back(right[i]);
  art.Polygon(body, c.rock);
  // The shaded face goes down the east slope and back up the crest, reusing the same points as the
  // body so that no gap opens along the edge.
  std::vector<eng::Vec2> face{apex};
  for (int i = 1; i <= kSteps; ++i) face.push_back(right[i]);
  for (int i = kSteps; i >= 1; --i) face.push_back(crest[i]);
  art.Polygon(face, c.shade);

  // The share of the slope under snow, held between 0.1 and 0.6 so that a low peak keeps some bare
  // rock and a high one keeps a visible cap. With depth 1.3 and height 5, f is 0.26 and m is 1.
  const float f = std::clamp(snowDepth / height, 0.1f, 0.6f);
  // Rounding down keeps slope point m at or above the snow line, so the cap outline does not
  // double back before it reaches lf or rf. At f 0.1, m is 0 and the cap uses no slope points at
  // all.
  const int m = static_cast<int>(f * kSteps);
  const eng::Vec2 lf = eng::Lerp(apex, leftBase, f), rf = eng::Lerp(apex, rightBase, f);
  const eng::Vec2 cf = eng::Lerp(apex, crestBase, f);
  std::vector<eng::Vec2> edge;  // the cap's lower edge from east to west, with drips of snow
  constexpr int kDrips = 7;
  for (int j = 1; j < kDrips; ++j) {
    const eng::Vec2 p = eng::Lerp(rf, lf, static_cast<float>(j) / kDrips);
    // Odd points hang down and even ones rise by a smaller amount, which gives the dripping look.
    // With depth 1 they drop by 0.1 to 0.35 or rise by 0.04 to 0.14.
    edge.push_back(p + eng::Vec2{0, (j % 2 ? -1.0f : 0.4f) * rng.Range(0.1f, 0.35f) * snowDepth});
  }
  std::vector<eng::Vec2> cap{lf};
  for (int i = m; i >= 1; --i) cap.push_back(left[i]);
  cap.push_back(apex);
  for (int i = 1; i <= m; ++i) cap.push_back(right[i]);
  cap.push_back(rf);
  // The outline has come down the east side to rf, so the edge has to run from east to west to
  // lead back to lf without crossing itself.
  cap.insert(cap.end(), edge.begin(), edge.end());
  art.Polygon(cap, c.snow);
  std::vector<eng::Vec2> capShade{apex};
  for (int i = 1; i <= m; ++i) capShade.push_back(right[i]);
  capShade.push_back(rf);
  // Only the drips east of the crest belong to the shaded part; the outline then returns to the
  // summit along the crest.
  for (const eng::Vec2& p : edge)
    if (p.x > cf.x) capShade.push_back(p);
  capShade.push_back(cf);
  for (int i = m; i >= 1; --i) capShade.push_back(crest[i]);
  art.Polygon(capShade, c.snowShade);
}

// A range of peaks across the layer, the tallest drawn first so the smaller stand in front.
void AddRange(LayerArt& art, ArtRandom& rng, int count, float minH, float maxH, float snowDepth,
              const PeakColors& colors) {
  struct Spot {
    float x, h;
  };
  std::vector<Spot> spots;
  // Each peak gets its own slot and moves within the first 80 percent of it. With period 40 and 10
  // peaks, peak 3 lands between 12 and 15.2, so summits do not share a spot.
  for (int i = 0; i < count; ++i)
    spots.push_back({art.period() * (static_cast<float>(i) + rng.Range(0.0f, 0.8f)) / static_cast<float>(count),
                     rng.Range(minH, maxH)});
  // AddPeak draws more random numbers in this sorted order, so changing the sort changes the
  // shapes as well as the overlap.
  std::sort(spots.begin(), spots.end(), [](const Spot& a, const Spot& b) { return a.h > b.h; });
  for (const Spot& s : spots) {
    // Widths follow the full height down to the silhouette bottom, not the height above zero,
    // which keeps low and high peaks similarly steep.
    const float height = s.h - kSilhouetteBottom;
    AddPeak(art, rng, {s.x, s.h}, kSilhouetteBottom, height * rng.Range(0.9f, 1.5f), height * rng.Range(0.9f, 1.6f),
            snowDepth * rng.Range(0.7f, 1.3f), colors);
  }
}

void PaintFar(LayerArt& far, ArtRandom& rng) {
  const float period = far.period();
  // Later shapes cover earlier ones, so the sky comes first, followed by sun, clouds, far range,
  // haze and near range.
  AddSky(far, kSky);
  far.Glow({6.0f, 3.3f}, 3.0f, kSun.WithAlpha(0.5f), kSun.WithAlpha(0));
  far.Circle({6.0f, 3.3f}, 0.38f, kSun);
  for (int i = 0; i < 5; ++i)
    AddCloud(far, rng, {period * (static_cast<float>(i) + rng.Range(0.0f, 0.7f)) / 5, rng.Range(2.8f, 4.4f)},
             rng.Range(1.6f, 3.0f), kCloud, kCloudShade, rng.Range(0.05f, 0.1f));
  AddRange(far, rng, 10, 1.2f, 3.4f, 1.3f, kFarColors);
  // This haze has to lie between the two ranges: it fades the feet of the far peaks and leaves the
  // near ones crisp.
  far.Band(kSilhouetteBottom, 1.0f, kHaze.WithAlpha(0.7f), kHaze.WithAlpha(0));
  AddRange(far, rng, 8, 0.2f, 1.5f, 0.9f, kNearColors);
  far.Band(kSilhouetteBottom, -0.2f, kHaze.WithAlpha(0.65f), kHaze.WithAlpha(0));
}

void PaintMid(LayerArt& mid, ArtRandom& rng) {
  const float period = mid.period();
  const PeriodicNoise hills(rng, period, 2, 8, 0.6f);
  // The noise stays within -1 to 1, so the hilltops lie between -1.75 and -0.85. Pines use the
  // same function as the ridge and therefore stand on it.
  auto hillTop = [&](float x) { return -1.3f + 0.45f * hills(x); };
  const auto top = SampleCurve(period, 0.2f, hillTop);
  mid.Ridge(top, kSilhouetteBottom, kHill);
  for (float x = 0; x < period; x += rng.Range(0.25f, 0.8f))
    if (rng.Chance(0.75f)) AddPine(mid, rng, {x, hillTop(x) - 0.08f}, rng.Range(0.6f, 1.3f), kHillPine, kSnow);
  mid.Strip(Shifted(top, -0.25f), Shifted(top, -0.05f), kHill);  // snow piled over the tree feet
  mid.Band(kSilhouetteBottom, -1.0f, kHaze.WithAlpha(0.5f), kHaze.WithAlpha(0));
}

void PaintNear(LayerArt& near, ArtRandom& rng) {
  const float period = near.period();
  for (float x = rng.Range(0.0f, 2.0f); x < period; x += rng.Range(2.5f, 6.0f)) {
    AddPine(near, rng, {x, kGroundTop}, rng.Range(1.8f, 3.2f), kNearPine, kSnow);
    // About three pines in five get a smaller companion just to the east, which breaks up the even
    // spacing.
    if (rng.Chance(0.6f)) AddPine(near, rng, {x + rng.Range(0.5f, 0.9f), kGroundTop}, rng.Range(1.0f, 1.6f), kNearPine, kSnow);
  }
  // Snow drifts: long low mounds, lit on top.
  for (float x = 0; x < period; x += rng.Range(1.5f, 3.5f)) {
    const float w = rng.Range(1.2f, 2.6f), h = rng.Range(0.15f, 0.35f);
    near.Capsule({x - w / 2, kGroundTop - 0.1f}, {x + w / 2, kGroundTop - 0.1f}, h, kDrift);
    // The highlight is thinner, shorter and raised by 0.35 h, so the darker drift colour still
    // shows along the underside.
    near.Capsule({x - w / 2 + 0.1f, kGroundTop - 0.1f + h * 0.35f}, {x + w / 2 - 0.2f, kGroundTop - 0.1f + h * 0.35f},
                 h * 0.6f, kDriftLight);
  }
  for (int i = 0; i < 6; ++i) {
    const float x = rng.Range(0.0f, period);
    AddRock(near, rng, {x, kGroundTop}, rng.Range(0.6f, 1.2f), rng.Range(0.3f, 0.6f), Color::Hex(0x50688c),
            Color::Hex(0x7d96ba));
    // Drawn after the rock so that the snow lies on top of it.
    near.Capsule({x - 0.3f, kGroundTop + 0.3f}, {x + 0.2f, kGroundTop + 0.35f}, 0.08f, kSnow);
  }
}

void PaintGround(LayerArt& ground, ArtRandom& rng) {
  const float period = ground.period();
  ground.Band(-5.0f, kGroundTop - 0.2f, kSnowDeep, kSnowFloor, true, false);
  ground.Band(kGroundTop - 0.2f, kGroundTop - 0.04f, kSnowFloor, Color::Hex(0xf6faff));
  // A soft, wavy edge of fresh snow along the top.
  const PeriodicNoise wave(rng, period, 20, 60, 0.8f);
  // With the noise within -1 to 1, the edge wanders from 0.02 below kGroundTop to 0.08 above it
  // and hides the straight top of the band.
  ground.Ridge(SampleCurve(period, 0.1f, [&](float x) { return kGroundTop + 0.03f + 0.05f * wave(x); }),
               kGroundTop - 0.1f, Color::Hex(0xffffff));
  // Blue hollows in the snow, flatter towards the back.
  for (int i = 0; i < 26; ++i) {
    const float y = rng.Range(-4.7f, kGroundTop - 0.5f);
    // Grows towards the bottom of the screen, which stands for the foreground. A hollow 0.5 below
    // the top gets depth 0.2 and scale 0.8; one 2.5 below gets depth 1 and scale 1.6.
    const float depth = (kGroundTop - y) / 2.5f;
    const float x = rng.Range(0.0f, period), w = rng.Range(0.6f, 1.6f) * (0.6f + depth);
    std::array<eng::Vec2, 12> hollow{};
    for (std::size_t k = 0; k < hollow.size(); ++k) {
      const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(hollow.size());
      hollow[k] = {x + std::cos(a) * w / 2, y + std::sin(a) * 0.06f * (0.6f + depth)};
    }
    ground.Polygon(hollow, Color::Hex(0xa9c0e0, 0.45f));
  }
  for (int i = 0; i < 30; ++i) {
    const eng::Vec2 c{rng.Range(0.0f, period), rng.Range(-4.6f, kGroundTop - 0.3f)};
    // Random rates and phases keep the sparkles from twinkling in unison.
    ground.Circle(c, 0.02f, Color::Hex(0xffffff), {ArtMotion::Twinkle, rng.Range(1.0f, 2.5f), 0.9f, rng.Range(0.0f, 9.0f), 0, 0});
  }
}

}  // namespace

// The four painters share one random stream, so an extra draw in one of them also changes the
// layers painted after it.
void PaintPeaks(BackgroundArt& art, ArtRandom& rng) {
  PaintFar(art.far, rng);
  PaintMid(art.mid, rng);
  PaintNear(art.near, rng);
  PaintGround(art.ground, rng);
}

}  // namespace content
