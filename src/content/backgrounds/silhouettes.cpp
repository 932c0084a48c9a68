/*
 * Builds scenery for background layers out of simple shapes such as polygons, capsules, circles
 * and bands. Each Add function works out its proportions from a base or centre point and a size,
 * varies them with the caller's random stream, and appends its shapes to the given art from back
 * to front, so the order of calls decides what covers what. PeriodicNoise supplies curves that
 * meet themselves at the layer's seam. Nothing is kept between calls except the state of the
 * random stream, so the same seed and the same calls rebuild the same picture.
 */
#include "content/backgrounds/silhouettes.h"

#include <algorithm>
#include <array>

namespace content {
namespace {

constexpr float kTau = 6.28318530718f;

// Motion for sliding shapes: only the speed is set, so parts given the same speed move as one
// piece.
ArtMotionDef Drifting(float speed) { return {ArtMotion::Drift, speed, 0, 0, 0, 0}; }

}  // namespace

// [SECTION] Curves --------------------------------------------------------------------------

PeriodicNoise::PeriodicNoise(ArtRandom& rng, float period, int minWave, int maxWave, float roughness)
    : period_(period) {
  // Each further wave is weaker by the roughness factor: with minWave 2 and roughness 0.6, waves
  // 2, 3 and 4 weigh 1, 0.6 and 0.36 before the random variation. Waves beyond kMaxWaves are
  // dropped.
  float weight = 1, sum = 0;
  for (int k = minWave; k <= maxWave && count_ < kMaxWaves; ++k, weight *= roughness) {
    wave_[count_] = k;
    amplitude_[count_] = weight * rng.Range(0.55f, 1.0f);
    phase_[count_] = rng.Range(0.0f, kTau);
    sum += amplitude_[count_];
    ++count_;
  }
  // Dividing by the sum of amplitudes bounds the result to -1 to 1. With no waves the sum is 0,
  // and a norm of 1 avoids the division; the noise is then 0 everywhere.
  norm_ = sum > 0 ? 1 / sum : 1;
}

// Each sine makes a whole number of cycles per period, so the value at x and at x + period is the
// same and a ridge joins up where the layer repeats.
float PeriodicNoise::operator()(float x) const {
  float v = 0;
  for (int i = 0; i < count_; ++i)
    v += amplitude_[i] * std::sin(kTau * static_cast<float>(wave_[i]) * x / period_ + phase_[i]);
  return v * norm_;
}

std::vector<eng::Vec2> Shifted(const std::vector<eng::Vec2>& curve, float dy) {
  std::vector<eng::Vec2> out(curve);
  for (eng::Vec2& p : out) p.y += dy;
  return out;
}

// [SECTION] Plants --------------------------------------------------------------------------

void AddPine(LayerArt& art, ArtRandom& rng, eng::Vec2 base, float height, eng::Color color, eng::Color snow) {
  // The floor keeps small pines from losing their trunk: at height 0.5 the share would be 0.0275,
  // so 0.03 is used.
  const float trunkW = std::max(0.03f, height * 0.055f);
  art.Rect({base.x - trunkW / 2, base.y - 0.05f, trunkW, height * 0.25f}, color);
  const int tiers = rng.Range(4, 7);
  const float yBottom = base.y + height * 0.13f, yTop = base.y + height;
  const float halfWidth = height * 0.26f * rng.Range(0.85f, 1.15f);
  const float span = yTop - yBottom;
  for (int i = 0; i < tiers; ++i) {
    const float f = static_cast<float>(i) / static_cast<float>(tiers);
    const float yb = yBottom + span * f * 0.82f;
    // Each tier reaches well into the one above, leaving no gaps. With 5 tiers, tier 0 covers 0 to
    // 0.34 of the span and tier 1 starts at 0.164. With 4 tiers the last would end at 1.04, which
    // the min cuts back to the treetop.
    const float ya = std::min(yTop, yBottom + span * (f * 0.82f + 1.7f / static_cast<float>(tiers)));
    const float hw = halfWidth * (1 - f * 0.78f) * rng.Range(0.92f, 1.08f);
    // Branch tips sink by this much while the middle of the lower edge rises a little, so each
    // tier gets a notched skirt instead of a flat base.
    const float droop = span / static_cast<float>(tiers) * 0.28f;
    const float lean = rng.Range(-0.03f, 0.03f) * height;
    const eng::Vec2 apex{base.x + lean * 0.3f, ya};
    const eng::Vec2 left{base.x - hw, yb - droop}, right{base.x + hw, yb - droop};
    const eng::Vec2 tier[4] = {left, {base.x, yb + droop * 0.6f}, right, apex};
    art.Polygon(tier, color);
    // A snow colour with zero alpha leaves the pine bare.
    if (snow.a > 0) {
      auto along = [&](eng::Vec2 tip, float t) { return eng::Lerp(apex, tip, t); };
      const float depth = ya - yb;
      // The cap follows the tier's own edges, 78 percent down the left and 70 percent down the
      // right. The three inner points at uneven depths make its lower edge ragged.
      const eng::Vec2 cap[6] = {along(left, 0.78f),
                                {base.x - hw * 0.3f, ya - depth * 0.62f},
                                {base.x + hw * 0.05f, ya - depth * 0.5f},
                                {base.x + hw * 0.35f, ya - depth * 0.66f},
                                along(right, 0.7f),
                                apex};
      art.Polygon(cap, snow);
    }
  }
}

void AddRoundTree(LayerArt& art, ArtRandom& rng, eng::Vec2 base, float height, eng::Color trunk, eng::Color leaves,
                  eng::Color light) {
  // The crown centre sits one radius below the full height, which makes height the approximate top
  // of the leaves, not the length of the trunk.
  const float r = height * 0.28f;
  const eng::Vec2 crown{base.x + rng.Range(-0.05f, 0.05f) * height, base.y + height - r};
  art.Capsule({base.x, base.y - 0.1f}, {crown.x, crown.y - r * 0.2f}, height * 0.035f, trunk);
  // A side branch that leaves the trunk at 45 percent of the height and ends inside the crown, so
  // the leaves drawn later hide its tip.
  art.Capsule({eng::Lerp(base.x, crown.x, 0.6f), base.y + height * 0.45f}, crown + eng::Vec2{r * 0.55f, r * 0.1f},
              height * 0.02f, trunk);
  const int blobs = rng.Range(5, 8);
  for (int i = 0; i < blobs; ++i) {
    // The blobs stand evenly around a flattened ring, each off by up to 0.3 radians, which keeps
    // the crown full yet irregular.
    const float a = kTau * static_cast<float>(i) / static_cast<float>(blobs) + rng.Range(-0.3f, 0.3f);
    const eng::Vec2 c = crown + eng::Vec2{std::cos(a) * r * 0.6f, std::sin(a) * r * 0.45f};
    art.Circle(c, r * rng.Range(0.42f, 0.6f), leaves);
  }
  // Fills the middle that the ring of blobs may leave open.
  art.Circle(crown, r * 0.7f, leaves);
  for (int i = 0; i < 3; ++i) {
    // Offsets lean up and to the right, so the crown looks lit from that side. These come last to
    // stay on top.
    const eng::Vec2 c = crown + eng::Vec2{rng.Range(-0.15f, 0.45f) * r, rng.Range(0.15f, 0.45f) * r};
    art.Circle(c, r * rng.Range(0.22f, 0.34f), light);
  }
}

void AddBush(LayerArt& art, ArtRandom& rng, eng::Vec2 base, float width, eng::Color color, eng::Color light) {
  const int blobs = rng.Range(4, 7);
  for (int i = 0; i < blobs; ++i) {
    // Runs symmetrically about 0: five blobs give -0.4, -0.2, 0, 0.2 and 0.4. The radius shrinks
    // towards the ends, to 0.68 of its size at 0.4, which rounds off the bush.
    const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(blobs) - 0.5f;
    const float r = width * rng.Range(0.16f, 0.24f) * (1 - std::fabs(t) * 0.8f);
    art.Circle({base.x + t * width * 0.8f, base.y + r * 0.55f}, r, color);
  }
  for (int i = 0; i < 2; ++i) {
    const float r = width * rng.Range(0.06f, 0.09f);
    art.Circle({base.x + rng.Range(-0.25f, 0.2f) * width, base.y + width * rng.Range(0.2f, 0.27f)}, r, light);
  }
}

void AddCactus(LayerArt& art, ArtRandom& rng, eng::Vec2 base, float height, eng::Color color) {
  const float r = height * 0.075f;
  art.Capsule({base.x, base.y - 0.1f}, {base.x, base.y + height - r}, r, color);
  const float armR = r * 0.72f;
  // The left arm leaves the stem at 35 to 50 percent of the height and the right one at 45 to 60,
  // so the two seldom line up.
  const float leftY = base.y + height * rng.Range(0.35f, 0.5f), rightY = base.y + height * rng.Range(0.45f, 0.6f);
  const float leftX = base.x - height * 0.22f, rightX = base.x + height * 0.2f;
  // Each arm is a horizontal piece and an upright one that share the elbow point, where their
  // round ends make a smooth bend.
  art.Capsule({base.x, leftY}, {leftX, leftY}, armR, color);
  art.Capsule({leftX, leftY}, {leftX, leftY + height * 0.25f}, armR, color);
  art.Capsule({base.x, rightY}, {rightX, rightY}, armR, color);
  art.Capsule({rightX, rightY}, {rightX, rightY + height * 0.22f}, armR, color);
}

void AddDeadTree(LayerArt& art, ArtRandom& rng, eng::Vec2 base, float height, float width, eng::Color color) {
  const eng::Vec2 fork{base.x + rng.Range(-0.1f, 0.1f) * height, base.y + height * 0.5f};
  art.Capsule({base.x, base.y - 0.1f}, fork, width / 2, color);
  const int branches = rng.Range(2, 4);
  for (int i = 0; i < branches; ++i) {
    // Angles stay between 35 and 145 degrees, so the main branches all point upwards.
    const float a = (90.0f + rng.Range(-55.0f, 55.0f)) * eng::kDegToRad;
    const float len = height * rng.Range(0.25f, 0.45f);
    const eng::Vec2 mid = fork + eng::Vec2{std::cos(a), std::sin(a)} * len;
    art.Capsule(fork, mid, width * 0.32f, color);
    // The outer part bends by up to 0.7 radians from its branch and the side twig below turns off
    // by 0.8. Widths fall from 0.32 to 0.17 and 0.12 of the trunk width, which tapers the tree.
    const float b = a + rng.Range(-0.7f, 0.7f);
    const eng::Vec2 tip = mid + eng::Vec2{std::cos(b), std::sin(b)} * len * 0.6f;
    art.Capsule(mid, tip, width * 0.17f, color);
    const float c = a + (rng.Chance(0.5f) ? 0.8f : -0.8f);
    art.Capsule(mid, mid + eng::Vec2{std::cos(c), std::sin(c)} * len * 0.35f, width * 0.12f, color);
  }
}

void AddGrass(LayerArt& art, ArtRandom& rng, float x0, float x1, float y, float height, int count,
              eng::Color color) {
  for (int i = 0; i < count; ++i) {
    const float x = rng.Range(x0, x1);
    const float h = height * rng.Range(0.4f, 1.0f);
    const float w = rng.Range(0.03f, 0.06f);
    // The lean is scaled by the blade's own height, so short blades do not end up lying flat.
    const float lean = rng.Range(-0.35f, 0.35f) * h;
    art.Polygon(std::array<eng::Vec2, 3>{eng::Vec2{x - w, y - 0.02f}, {x + w, y - 0.02f}, {x + lean, y + h}}, color);
  }
}

// [SECTION] Sky -----------------------------------------------------------------------------

void AddSky(LayerArt& art, std::span<const SkyStop> stops) {
  // Makes one band per neighbouring pair, so four stops give three bands. Writing i + 1 < size()
  // rather than subtracting keeps an empty span from wrapping round; fewer than two stops draw
  // nothing. The flags mark the first and last band.
  for (std::size_t i = 0; i + 1 < stops.size(); ++i)
    art.Band(stops[i].y, stops[i + 1].y, stops[i].color, stops[i + 1].color, i == 0, i + 2 == stops.size());
}

void AddCloud(LayerArt& art, ArtRandom& rng, eng::Vec2 center, float width, eng::Color body, eng::Color light,
              float speed) {
  const ArtMotionDef drift = Drifting(speed);
  const float half = width / 2;
  constexpr int kMaxPuffs = 7;
  eng::Vec2 puffs[kMaxPuffs];
  float radii[kMaxPuffs];
  // The count must not exceed kMaxPuffs, the size of both arrays.
  const int count = rng.Range(4, kMaxPuffs + 1);
  for (int i = 0; i < count; ++i) {
    // Spreads the puffs over -1 to 1: four of them land at -0.75, -0.25, 0.25 and 0.75. The radius
    // falls with t squared, to about 0.69 of the middle size at 0.75, so the cloud thins at its
    // ends.
    const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(count) * 2 - 1;
    radii[i] = width * 0.17f * (1 - t * t * 0.55f) * rng.Range(0.8f, 1.15f);
    puffs[i] = {center.x + t * half * 0.7f, center.y + radii[i] * 0.45f};
  }
  // The body colour shows as the shaded underside, the light colour fills the rest.
  const eng::Vec2 under{0, -width * 0.045f};
  // The whole shape is drawn in the body colour first, shifted down, and then again slightly
  // smaller in the light colour. Every part has the same drift; with different speeds the cloud
  // would come apart.
  art.Capsule(eng::Vec2{center.x - half * 0.75f, center.y} + under, eng::Vec2{center.x + half * 0.75f, center.y} + under,
              width * 0.09f, body, drift);
  for (int i = 0; i < count; ++i) art.Circle(puffs[i] + under, radii[i], body, drift);
  art.Capsule({center.x - half * 0.74f, center.y}, {center.x + half * 0.74f, center.y}, width * 0.085f, light, drift);
  for (int i = 0; i < count; ++i) art.Circle(puffs[i] + eng::Vec2{0, width * 0.01f}, radii[i] * 0.93f, light, drift);
}

void AddCloudStreak(LayerArt& art, ArtRandom& rng, eng::Vec2 center, float width, float height, eng::Color color,
                    float speed) {
  const ArtMotionDef drift = Drifting(speed);
  art.Capsule({center.x - width / 2, center.y}, {center.x + width / 2, center.y}, height / 2, color, drift);
  // Translucent streaks stay one shape: overlapping parts would show as brighter beads.
  const int bumps = color.a >= 0.99f ? rng.Range(1, 4) : 0;
  // Bumps sit above the centre line, so the streak swells along its top and stays flat below.
  for (int i = 0; i < bumps; ++i) {
    const float x = center.x + rng.Range(-0.35f, 0.35f) * width;
    art.Capsule({x - width * 0.15f, center.y + height * 0.3f}, {x + width * 0.15f, center.y + height * 0.3f},
                height * 0.45f, color, drift);
  }
}

void AddBolt(LayerArt& art, ArtRandom& rng, eng::Vec2 top, float bottomY, int bolt, eng::Color color) {
  std::vector<eng::Vec2> path{top};
  eng::Vec2 p = top;
  // Every step goes down by at least 0.25, so the walk ends; it may pass bottomY by less than one
  // step, at most 0.6. If the top is already at or below bottomY, the path is a single point.
  while (p.y > bottomY) {
    p += {rng.Range(-0.35f, 0.35f), -rng.Range(0.25f, 0.6f)};
    path.push_back(p);
  }
  // Glow, core and branch share this one motion, so the whole bolt lights up at the same moment.
  const ArtMotionDef flash{ArtMotion::Flash, 0, static_cast<float>(bolt), 0, 0, 0};
  // The wide, faint line goes under the thin bright one and acts as its glow.
  art.Polyline(path, 0.22f, color.WithAlpha(color.a * 0.25f), flash);
  art.Polyline(path, 0.06f, color, flash);
  // The branch leaves a third of the way along: point 3 of a path of 9. A path of one point gives
  // index 0, which is still valid.
  const std::size_t from = path.size() / 3;
  std::vector<eng::Vec2> branch{path[from]};
  eng::Vec2 q = path[from];
  for (int i = 0; i < 3; ++i) {
    // Sideways steps are positive, so the branch heads right and separates from the main path,
    // which wanders both ways.
    q += {rng.Range(0.15f, 0.4f), -rng.Range(0.2f, 0.45f)};
    branch.push_back(q);
  }
  art.Polyline(branch, 0.035f, color.WithAlpha(color.a * 0.8f), flash);
}

void AddStars(LayerArt& art, ArtRandom& rng, float period, float y0, float y1, int count, eng::Color color) {
  for (int i = 0; i < count; ++i) {
    const eng::Vec2 c{rng.Range(0.0f, period), rng.Range(y0, y1)};
    const float r = rng.Range(0.012f, 0.032f);
    const ArtMotionDef twinkle{ArtMotion::Twinkle, rng.Range(0.8f, 2.6f), rng.Range(0.3f, 0.75f),
                               rng.Range(0.0f, 10.0f), 0, 0};
    // Only the largest stars get a halo, for radii above 0.026 out of 0.012 to 0.032. It shares
    // the disc's twinkle so that both brighten together.
    if (r > 0.026f) art.Glow(c, r * 4, color.WithAlpha(color.a * 0.35f), color.WithAlpha(0), twinkle);
    art.Circle(c, r, color, twinkle);
  }
}

// [SECTION] Rocks and buildings -------------------------------------------------------------

void AddRock(LayerArt& art, ArtRandom& rng, eng::Vec2 base, float width, float height, eng::Color color,
             eng::Color light) {
  constexpr int kSides = 7;
  // Holds the kSides + 1 points of the arc plus one below the base that closes the outline.
  std::array<eng::Vec2, kSides + 2> pts;
  for (int i = 0; i <= kSides; ++i) {
    // Sweeps half a circle from the right foot (0) over the top to the left foot (pi), which the
    // ridge indices below depend on.
    const float a = 3.14159265f * static_cast<float>(i) / static_cast<float>(kSides);
    pts[static_cast<std::size_t>(i)] = {base.x + std::cos(a) * width / 2 * rng.Range(0.85f, 1.05f),
                                        base.y + std::sin(a) * height * rng.Range(0.75f, 1.05f)};
  }
  // Both feet are pushed below the base, so the rock looks sunk into the ground and shows no gap
  // on uneven terrain.
  pts[0].y = base.y - 0.12f;
  pts[kSides].y = base.y - 0.12f;
  pts[kSides + 1] = {base.x, base.y - 0.15f};
  art.Polygon(pts, color);
  // Light catches the upper left facets.
  std::array<eng::Vec2, 4> ridge{};
  // Takes points 6, 5, 4 and 3, from about 154 down to 77 degrees on the arc. The small offset
  // moves the line inside the outline.
  for (int i = 0; i < 4; ++i)
    ridge[static_cast<std::size_t>(i)] = pts[static_cast<std::size_t>(kSides - 1 - i)] + eng::Vec2{0.02f, -0.03f};
  art.Polyline(ridge, std::min(0.06f, height * 0.1f), light);
}

void AddColumn(LayerArt& art, ArtRandom& rng, eng::Vec2 base, float height, float width, eng::Color color,
               eng::Color shade, bool broken) {
  const float plinth = height * 0.05f;
  art.Rect({base.x - width * 0.68f, base.y - 0.1f, width * 1.36f, plinth + 0.1f}, color);
  art.Rect({base.x - width * 0.6f, base.y + plinth, width * 1.2f, plinth * 0.6f}, color);
  // The shaft starts where the two base slabs end: one plinth height plus 0.6 of another.
  const float y0 = base.y + plinth * 1.6f;
  const float top = base.y + height * 0.93f;
  if (broken) {
    // The two sides break at different heights, the right one usually lower, and the two points
    // between them make the fracture jagged.
    const float left = top - rng.Range(0.0f, 0.25f) * height, right = top - rng.Range(0.15f, 0.45f) * height;
    const eng::Vec2 shaft[6] = {{base.x - width / 2, y0},
                                {base.x + width / 2, y0},
                                {base.x + width / 2, right},
                                {base.x + width * 0.15f, eng::Lerp(left, right, 0.55f) - height * 0.05f},
                                {base.x - width * 0.1f, eng::Lerp(left, right, 0.35f) + height * 0.03f},
                                {base.x - width / 2, left}};
    art.Polygon(shaft, color);
    // Grooves end 0.05 under the lower of the two broken sides, so they do not stick out above the
    // stone.
    for (float fx : {-0.22f, 0.12f})
      art.Rect({base.x + fx * width, y0 + 0.05f, width * 0.08f, std::min(left, right) - y0 - 0.1f}, shade);
  } else {
    art.Rect({base.x - width / 2, y0, width, top - y0}, color);
    for (float fx : {-0.28f, -0.04f, 0.2f}) art.Rect({base.x + fx * width, y0 + 0.05f, width * 0.08f, top - y0 - 0.1f}, shade);
    // The two capital slabs are 0.035 of the height each and start at 0.93, so the column ends at
    // exactly the requested height.
    art.Rect({base.x - width * 0.62f, top, width * 1.24f, height * 0.035f}, color);
    art.Rect({base.x - width * 0.72f, top + height * 0.035f, width * 1.44f, height * 0.035f}, color);
  }
}

void AddPagoda(LayerArt& art, ArtRandom& rng, eng::Vec2 base, float width, float height, int tiers, eng::Color color,
               eng::Color window) {
  // The tiers share 86 percent of the height; the rest goes to the platform and the spire.
  const float tierH = height * 0.86f / static_cast<float>(tiers);
  // y is a cursor that climbs through the building, and each part is placed from where the one
  // before left it.
  float y = base.y - 0.1f;
  art.Rect({base.x - width * 0.42f, y, width * 0.84f, 0.18f}, color);  // stone platform
  y += 0.18f;
  for (int i = 0; i < tiers; ++i) {
    // Each tier is 14 percent of the full width narrower than the one under it: 1, 0.86, 0.72 and
    // so on.
    const float shrink = 1 - 0.14f * static_cast<float>(i);
    const float bodyW = width * 0.56f * shrink, bodyH = tierH * 0.52f, roofH = tierH * 0.48f;
    const float roofW = width * 0.5f * shrink * rng.Range(1.0f, 1.06f);
    art.Rect({base.x - bodyW / 2, y, bodyW, bodyH + 0.02f}, color);
    const int windows = i == 0 ? 3 : 2;
    for (int w = 0; w < windows; ++w) {
      // Centres the row on the tier: three windows sit at -0.3, 0 and 0.3 of the body width, two
      // at -0.15 and 0.15.
      const float wx = base.x + (static_cast<float>(w) + 0.5f - static_cast<float>(windows) / 2) * bodyW * 0.3f;
      // Windows that fail the roll stay dark, and each lit one flickers at its own rate and phase.
      if (rng.Chance(0.7f)) {
        const ArtMotionDef flicker{ArtMotion::Flicker, rng.Range(2.0f, 4.0f), 0.35f, rng.Range(0.0f, 9.0f), 0, 0};
        art.Rect({wx - bodyW * 0.06f, y + bodyH * 0.25f, bodyW * 0.12f, bodyH * 0.45f}, window, flicker);
      }
    }
    y += bodyH;
    const float lift = roofH * 0.45f;
    // The outer corners are raised above the eave line, which gives the upturned roof ends.
    const eng::Vec2 roof[7] = {{base.x - roofW, y + lift},
                               {base.x - roofW * 0.8f, y + lift * 0.25f},
                               {base.x - roofW * 0.55f, y},
                               {base.x + roofW * 0.55f, y},
                               {base.x + roofW * 0.8f, y + lift * 0.25f},
                               {base.x + roofW, y + lift},
                               {base.x, y + roofH}};
    art.Polygon(roof, color);
    // Advancing by less than the roof's height starts the next tier inside this roof, so no sky
    // shows between them.
    y += roofH * 0.72f;
  }
  art.Rect({base.x - 0.025f, y, 0.05f, height * 0.14f}, color);
  // Three balls at 0.03, 0.065 and 0.1 of the height up the spire, which itself rises 0.14.
  for (int i = 0; i < 3; ++i) art.Circle({base.x, y + height * (0.03f + 0.035f * static_cast<float>(i))}, 0.045f, color);
}

void AddLantern(LayerArt& art, ArtRandom& rng, eng::Vec2 center, float size, eng::Color body, eng::Color glow) {
  // The halo and the inner light share this motion and flicker together, while the shell and caps
  // stay steady.
  const ArtMotionDef flicker{ArtMotion::Flicker, rng.Range(3.0f, 5.5f), 0.4f, rng.Range(0.0f, 20.0f), 0, 0};
  art.Glow(center, size * 3.4f, glow.WithAlpha(0.42f), glow.WithAlpha(0), flicker);
  std::array<eng::Vec2, 10> shell;
  for (std::size_t i = 0; i < shell.size(); ++i) {
    const float a = kTau * static_cast<float>(i) / static_cast<float>(shell.size());
    shell[i] = center + eng::Vec2{std::cos(a) * size * 0.5f, std::sin(a) * size * 0.62f};
  }
  // Covers the middle of the halo, so the inner light has to be drawn after it to be seen.
  art.Polygon(shell, glow);
  art.Glow(center, size * 0.45f, eng::Color(1, 0.97f, 0.85f, 0.9f), glow.WithAlpha(0), flicker);
  art.Rect({center.x - size * 0.28f, center.y + size * 0.55f, size * 0.56f, size * 0.14f}, body);
  art.Rect({center.x - size * 0.28f, center.y - size * 0.69f, size * 0.56f, size * 0.14f}, body);
}

// Takes no random stream, so equal arguments give an identical gate. The posts come first and the
// beams go over them.
void AddGate(LayerArt& art, eng::Vec2 base, float width, float height, eng::Color color, eng::Color accent) {
  const float post = width * 0.09f;
  for (float side : {-1.0f, 1.0f}) {
    const float x = base.x + side * width * 0.36f;
    // Posts narrow from 0.6 to 0.45 of the post width on each side and start below the base, so
    // they look planted in the ground.
    art.Polygon(std::array<eng::Vec2, 4>{eng::Vec2{x - post * 0.6f, base.y - 0.1f}, {x + post * 0.6f, base.y - 0.1f},
                                         {x + post * 0.45f, base.y + height * 0.9f}, {x - post * 0.45f, base.y + height * 0.9f}},
                color);
  }
  const float beamY = base.y + height * 0.72f;
  art.Rect({base.x - width * 0.46f, beamY, width * 0.92f, height * 0.05f}, color);
  const float topY = base.y + height * 0.88f;
  // The beam's ends sweep up to 0.1 of the height above its underside and reach past the posts,
  // which stand at 0.36 of the width from the centre.
  const eng::Vec2 top[6] = {{base.x - width * 0.62f, topY + height * 0.1f},
                            {base.x - width * 0.5f, topY},
                            {base.x + width * 0.5f, topY},
                            {base.x + width * 0.62f, topY + height * 0.1f},
                            {base.x + width * 0.4f, topY + height * 0.12f},
                            {base.x - width * 0.4f, topY + height * 0.12f}};
  art.Polygon(top, color);
  art.Rect({base.x - width * 0.48f, topY + height * 0.005f, width * 0.96f, height * 0.025f}, accent);
  // The short strut fills exactly the space from the lower beam to the underside of the top one.
  art.Rect({base.x - post * 0.4f, beamY, post * 0.8f, topY - beamY}, color);
}

}  // namespace content
