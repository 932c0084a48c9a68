// Background 5: teal storm ruins. A low sky of rolling storm clouds with now and then a flash of
// lightning, a drowned city's towers in the haze, broken colonnades and arches, fallen drums and
// rubble, and a cracked, mossy stone floor with puddles that catch the flashes.
#include <algorithm>
#include <array>
#include <vector>

#include "content/backgrounds/background_art.h"
#include "content/backgrounds/silhouettes.h"

namespace content {
namespace {

using eng::Color;

// Fills the four layers of the storm scene from one ArtRandom: the painters run far, mid, near,
// ground, and each continues the random sequence where the last one stopped. Within a layer the
// order of calls is the depth, since a later shape covers an earlier one. Most placement loops
// walk x up to the layer's period in random steps, so the number of shapes depends on period and
// seed. Lightning links two layers: PaintFar sets the bolt count and adds flashes to sky and
// clouds, and PaintGround adds matching flashes to the puddles.
constexpr SkyStop kSky[] = {
    {-2.6f, Color::Hex(0x74a69c)}, {-0.4f, Color::Hex(0x4f8480)}, {1.8f, Color::Hex(0x2a5456)},
    {5.2f, Color::Hex(0x10262a)},
};
constexpr Color kFlashSky = Color::Hex(0xd8fbff);
constexpr Color kBolt = Color::Hex(0xf4ffff);
constexpr Color kTower = Color::Hex(0x467672);
constexpr Color kHaze = Color::Hex(0x80b0a6);
constexpr Color kRuin = Color::Hex(0x2a5050);
constexpr Color kRuinShade = Color::Hex(0x224444);
constexpr Color kNear = Color::Hex(0x142c2c);
constexpr Color kNearShade = Color::Hex(0x0f2222);
constexpr Color kMoss = Color::Hex(0x3e7458);
constexpr Color kStoneDeep = Color::Hex(0x1c2c2a);
constexpr Color kStone = Color::Hex(0x3c5450);
constexpr Color kStoneLip = Color::Hex(0x62847a);
constexpr Color kCrack = Color::Hex(0x1a2a28);
// Sets the layer's bolt count, the number of bolts drawn and the modulo that shares out the cloud
// glows, so all three stay in step when it changes.
constexpr int kBolts = 3;

// `height` is measured from y = -0.8, not from the base, which always reaches down to
// kSilhouetteBottom. The top is a jagged line peaking left of centre, with its right shoulder
// lowest, at `top - broken`.
void AddTower(LayerArt& art, ArtRandom& rng, float x, float width, float height, Color color) {
  const float base = kSilhouetteBottom;
  const float top = -0.8f + height;
  const float broken = rng.Range(0.1f, 0.5f);
  const eng::Vec2 body[6] = {{x - width / 2, base},         {x + width / 2, base},
                             {x + width / 2, top - broken}, {x + width * 0.1f, top - broken * 0.3f},
                             {x - width * 0.15f, top},      {x - width / 2, top - broken * 0.6f}};
  art.Polygon(body, color);
  // Windows stop 0.4 below the lowest shoulder so none hangs in the broken part. A height of 2.6
  // with broken 0.5 gives top 1.8 and a limit of 0.9, so windows at -0.4, 0.1 and 0.6; a height of
  // 0.8 gives none.
  for (float wy = -0.4f; wy < top - broken - 0.4f; wy += 0.5f)
    art.Rect({x - width * 0.12f, wy, width * 0.24f, 0.22f}, Color::Hex(0x2f5a58));
}

// Traces one outline with the opening as a notch in its bottom edge: up the left jamb, over the
// curve, down the right jamb, then back along the ragged top. `pier` must be less than half of
// `width`, or the opening has no radius.
void AddArch(LayerArt& art, float x, float width, float height, float pier, Color color) {
  std::vector<eng::Vec2> arch{{x - width / 2, kSilhouetteBottom}};
  // The half circle starts at `spring`, so its crown lands at -1.5 + height. Width 2, height 2.4
  // and pier 0.35 give inner 0.65, spring 0.25 and crown 0.9.
  const float inner = width / 2 - pier, spring = -1.5f + height - inner;
  arch.push_back({x - inner, kSilhouetteBottom});
  for (int i = 0; i <= 10; ++i) {
    const float a = 3.14159265f * (1 - static_cast<float>(i) / 10);
    arch.push_back({x + std::cos(a) * inner, spring + std::sin(a) * inner});
  }
  arch.push_back({x + inner, kSilhouetteBottom});
  arch.push_back({x + width / 2, kSilhouetteBottom});
  // The ragged top stays at least 0.7 of a pier above the crown, so the opening never cuts through
  // it.
  arch.push_back({x + width / 2, spring + inner + pier * 0.8f});
  arch.push_back({x + width * 0.1f, spring + inner + pier * 1.1f});
  arch.push_back({x - width * 0.2f, spring + inner + pier * 0.7f});
  arch.push_back({x - width / 2, spring + inner + pier * 0.9f});
  art.Polygon(arch, color);
}

void PaintFar(LayerArt& far, ArtRandom& rng) {
  const float period = far.period();
  AddSky(far, kSky);
  far.Band(kSilhouetteBottom, 5.2f, kFlashSky.WithAlpha(0.12f), kFlashSky.WithAlpha(0.3f), true, true,
           {ArtMotion::Flash, 0, -1, 0, 0, 0});
  far.setBolts(kBolts);
  // Bolts go in before the towers and clouds, so the skyline and the cloud ceiling cover parts of
  // them.
  for (int b = 0; b < kBolts; ++b)
    AddBolt(far, rng, {rng.Range(-6.0f, 9.0f), 5.2f}, rng.Range(-0.2f, 0.8f), b, kBolt);
  const PeriodicNoise ground(rng, period, 2, 8, 0.6f);
  for (float x = 0; x < period; x += rng.Range(1.2f, 3.0f))
    AddTower(far, rng, x, rng.Range(0.35f, 0.8f), rng.Range(0.8f, 2.6f), kTower);
  // Drawn over the tower feet in the same colour, so the towers grow out of the ridge. It peaks at
  // -0.4, where the lowest windows begin.
  far.Ridge(SampleCurve(period, 0.2f, [&](float x) { return -0.7f + 0.3f * ground(x); }), kSilhouetteBottom, kTower);
  far.Band(kSilhouetteBottom, 1.4f, kHaze.WithAlpha(0.6f), kHaze.WithAlpha(0));
  // Heavy clouds: a low ceiling in three rolls, the lowest nearest, darkest and fastest.
  struct Roll {
    float y, speed;
    Color top, under;
  };
  constexpr Roll kRolls[] = {
      {4.9f, 0.1f, Color::Hex(0x3a6464), Color::Hex(0x2c5052)},
      {4.3f, 0.16f, Color::Hex(0x2a4c4e), Color::Hex(0x1c3638)},
      {3.7f, 0.22f, Color::Hex(0x1f3a3b), Color::Hex(0x132829)},
  };
  // `under` is passed as the cloud's body colour and `top` as its light colour, the reverse of
  // their order in Roll.
  for (const Roll& roll : kRolls)
    for (float x = 0; x < period; x += rng.Range(2.0f, 3.5f))
      AddCloud(far, rng, {x, roll.y + rng.Range(-0.25f, 0.25f)}, rng.Range(2.8f, 4.5f), roll.under, roll.top, roll.speed);
  for (int i = 0; i < 8; ++i) {
    const eng::Vec2 c{rng.Range(0.0f, period), rng.Range(3.5f, 4.8f)};
    // The third motion field holds the bolt index here, while the sky band and the puddles pass
    // -1. Eight glows over three bolts give bolts 0 and 1 three each and bolt 2 two.
    far.Glow(c, rng.Range(1.2f, 2.0f), kFlashSky.WithAlpha(0.35f), kFlashSky.WithAlpha(0),
             {ArtMotion::Flash, 0, static_cast<float>(i % kBolts), 0, 0, 0});
  }
}

void PaintMid(LayerArt& mid, ArtRandom& rng) {
  const float period = mid.period();
  const PeriodicNoise mound(rng, period, 2, 9, 0.6f);
  // The loop header has no step, so each branch must advance x or the loop never ends.
  for (float x = 0; x < period;) {
    const float roll = rng.Value();
    if (roll < 0.3f) {
      const float w = rng.Range(1.6f, 2.4f);
      // The arch is centred half its width further on, so its left edge sits at x. With x = 10 and
      // w = 2 it spans 10 to 12, and the next ruin starts between 12.3 and 13.2.
      AddArch(mid, x + w / 2, w, rng.Range(2.0f, 2.8f), 0.35f, kRuin);
      x += w + rng.Range(0.3f, 1.2f);
    } else {
      AddColumn(mid, rng, {x, -1.5f}, rng.Range(1.6f, 3.0f), rng.Range(0.28f, 0.4f), kRuin, kRuinShade,
                rng.Chance(0.6f));
      x += rng.Range(0.9f, 1.8f);
    }
  }
  mid.Ridge(SampleCurve(period, 0.2f, [&](float x) { return -1.55f + 0.2f * mound(x); }), kSilhouetteBottom, kRuin);
  mid.Band(kSilhouetteBottom, -0.6f, kHaze.WithAlpha(0.4f), kHaze.WithAlpha(0));
}

void PaintNear(LayerArt& near, ArtRandom& rng) {
  const float period = near.period();
  for (float x = rng.Range(0.0f, 2.0f); x < period; x += rng.Range(3.0f, 6.5f)) {
    const float roll = rng.Value();
    // One roll picks the ruin: 45% standing column, 30% fallen column, 25% dead tree.
    if (roll < 0.45f) {
      AddColumn(near, rng, {x, kGroundTop}, rng.Range(1.2f, 3.6f), rng.Range(0.45f, 0.6f), kNear, kNearShade, true);
      for (int v = 0; v < 3; ++v) {
        std::vector<eng::Vec2> vine{{x + rng.Range(-0.25f, 0.25f), kGroundTop + rng.Range(0.6f, 1.4f)}};
        // Each segment starts at the last point and only goes down, so a vine hangs 0.45 to 0.9 in
        // total.
        for (int s = 0; s < 3; ++s) vine.push_back(vine.back() + eng::Vec2{rng.Range(-0.12f, 0.12f), -rng.Range(0.15f, 0.3f)});
        near.Polyline(vine, 0.04f, kMoss);
      }
    } else if (roll < 0.75f) {
      // A fallen column lying on its side, moss along its back, its broken end towards us.
      const float r = rng.Range(0.2f, 0.32f), len = rng.Range(1.0f, 1.8f);
      // Sinks the drum 0.04 into the ground: with r = 0.3 the centre is at -2.04 and the underside
      // at -2.34. The details below are fractions of r, so they scale with it.
      const float y = kGroundTop - 0.04f + r;
      near.Capsule({x - len / 2, y}, {x + len / 2, y}, r, kNear);
      near.Rect({x - len / 2, y + r * 0.2f, len, r * 0.12f}, kNearShade);
      near.Rect({x - len / 2, y - r * 0.45f, len, r * 0.12f}, kNearShade);
      near.Capsule({x - len / 2 + 0.1f, y + r * 0.85f}, {x + len / 2 - 0.2f, y + r * 0.85f}, r * 0.2f, kMoss);
      near.Circle({x + len / 2, y}, r * 0.8f, kNearShade);
    } else {
      AddDeadTree(near, rng, {x, kGroundTop}, rng.Range(1.6f, 2.6f), 0.12f, kNear);
    }
  }
  for (int i = 0; i < 14; ++i)
    AddRock(near, rng, {rng.Range(0.0f, period), kGroundTop}, rng.Range(0.3f, 0.8f), rng.Range(0.15f, 0.35f), kNear,
            Color::Hex(0x2a4c4a));
  AddGrass(near, rng, 0, period, kGroundTop, 0.3f, 90, kMoss);
}

void PaintGround(LayerArt& ground, ArtRandom& rng) {
  const float period = ground.period();
  ground.Band(-5.0f, kGroundTop - 0.12f, kStoneDeep, kStone, true, false);
  ground.Band(kGroundTop - 0.12f, kGroundTop, kStone, kStoneLip);
  // The old road's kerb: a row of worn flagstones along the front edge.
  constexpr float kKerb = kGroundTop - 0.62f;
  ground.Rect({0, kKerb, period, 0.04f}, kCrack);
  // Joints span the 0.5 between the kerb line at -2.92 and the lip at -2.42.
  for (float x = 0; x < period; x += rng.Range(0.9f, 1.7f))
    ground.Rect({x, kKerb, 0.035f, kGroundTop - 0.12f - kKerb}, kCrack);
  for (int i = 0; i < 18; ++i) {
    std::vector<eng::Vec2> crack{{rng.Range(0.0f, period), rng.Range(-4.6f, kKerb - 0.2f)}};
    // x only grows, so a crack wanders up and down but never doubles back.
    for (int s = 0; s < 4; ++s) crack.push_back(crack.back() + eng::Vec2{rng.Range(0.15f, 0.45f), rng.Range(-0.2f, 0.2f)});
    ground.Polyline(crack, 0.03f, kCrack);
  }
  // Puddles: flat pools of sky that flare white with the lightning.
  for (int i = 0; i < 6; ++i) {
    const float y = rng.Range(-4.3f, kKerb - 0.3f);
    // `h` is a half-height that grows towards the viewer: about 0.06 at y = -3.22 and 0.09 at y =
    // -4.3.
    const float x = rng.Range(0.0f, period), w = rng.Range(0.7f, 1.6f), h = 0.05f + 0.03f * (kKerb - y);
    std::array<eng::Vec2, 14> pool{};
    for (std::size_t k = 0; k < pool.size(); ++k) {
      const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(pool.size());
      pool[k] = {x + std::cos(a) * w / 2 * rng.Range(0.9f, 1.05f), y + std::sin(a) * h};
    }
    ground.Polygon(pool, Color::Hex(0x4e7a76, 0.4f));
    ground.Capsule({x - w * 0.25f, y + h * 0.3f}, {x + w * 0.1f, y + h * 0.3f}, 0.01f, Color::Hex(0x9ccac2, 0.5f));
    // Reuses the same jittered outline, so the flare fits the puddle exactly, and comes last to
    // cover the sheen too.
    ground.Polygon(pool, kFlashSky.WithAlpha(0.6f), {ArtMotion::Flash, 0, -1, 0, 0, 0});
  }
  for (int i = 0; i < 40; ++i)
    AddRock(ground, rng, {rng.Range(0.0f, period), rng.Range(-4.8f, kGroundTop - 0.25f)}, rng.Range(0.1f, 0.24f),
            rng.Range(0.05f, 0.1f), Color::Hex(0x2e4240), Color::Hex(0x587a74));
  AddGrass(ground, rng, 0, period, kGroundTop - 0.03f, 0.14f, 120, kMoss);
}

}  // namespace

// An extra random draw in one painter leaves the layers before it alone but shifts everything
// drawn after it.
void PaintStorm(BackgroundArt& art, ArtRandom& rng) {
  PaintFar(art.far, rng);
  PaintMid(art.mid, rng);
  PaintNear(art.near, rng);
  PaintGround(art.ground, rng);
}

}  // namespace content
