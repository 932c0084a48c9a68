// Background 4: a purple night temple. A starry violet sky with a great moon, misty mountains,
// a pagoda and temple halls with warm windows, a gate, stone lanterns and strings of paper
// lanterns that flicker, over a floor of moonlit stone tiles.
#include <algorithm>
#include <vector>

#include "content/backgrounds/background_art.h"
#include "content/backgrounds/silhouettes.h"

namespace content {
namespace {

using eng::Color;

// Fills the far, mid, near and ground layers of the temple scene in that order, all drawing on one
// ArtRandom. Landmarks such as the moon, gates, large pagodas and lanterns stand at fixed x
// values, while trees, bushes, tiles and petals are spread over the layer's period. Translucent
// mist bands are laid between groups of shapes, so whatever was drawn before a band looks further
// away than what follows. Two local helpers build the hanging and standing lanterns for the near
// layer.
constexpr SkyStop kSky[] = {
    {-2.6f, Color::Hex(0x8a4a86)}, {-0.5f, Color::Hex(0x6a3a7e)}, {1.6f, Color::Hex(0x3a2466)},
    {5.2f, Color::Hex(0x120c2c)},
};
constexpr Color kStar = Color::Hex(0xf4eaff);
constexpr Color kMoon = Color::Hex(0xf8f0dc);
constexpr Color kMoonGlow = Color::Hex(0xe8d8ff);
constexpr Color kCloud = Color::Hex(0x5a3c80, 0.75f);
constexpr Color kFarHills = Color::Hex(0x4a3272);
constexpr Color kHills = Color::Hex(0x33235c);
constexpr Color kMist = Color::Hex(0x9a6aa8);
constexpr Color kTemple = Color::Hex(0x1f1538);
constexpr Color kWall = Color::Hex(0x3a2c5e);
constexpr Color kWallCoping = Color::Hex(0x4c3c74);
constexpr Color kWindow = Color::Hex(0xffb45a);
constexpr Color kNear = Color::Hex(0x150e26);
constexpr Color kGateAccent = Color::Hex(0x8a2438);
constexpr Color kLanternGlow = Color::Hex(0xff9a40);
constexpr Color kBlossom = Color::Hex(0xd884b8, 0.8f);
constexpr Color kStoneDeep = Color::Hex(0x1e1828);
constexpr Color kStone = Color::Hex(0x3a3050);
constexpr Color kStoneLip = Color::Hex(0x6a5a86);
constexpr Color kJoint = Color::Hex(0x231c32);

void PaintFar(LayerArt& far, ArtRandom& rng) {
  const float period = far.period();
  AddSky(far, kSky);
  // Stars precede the moon and hills, which then cover the ones behind them.
  AddStars(far, rng, period, 0.4f, 5.2f, 110, kStar);
  const eng::Vec2 moon{-3.2f, 3.0f};
  // Only this wide halo pulses; the tighter glow and the disc stay steady. The three spots reach
  // at most about 0.45 from the centre, well inside the 0.75 disc.
  far.Glow(moon, 3.4f, kMoonGlow.WithAlpha(0.35f), kMoonGlow.WithAlpha(0), {ArtMotion::Pulse, 0.4f, 0.2f, 0, 0, 0});
  far.Glow(moon, 1.2f, kMoonGlow.WithAlpha(0.5f), kMoonGlow.WithAlpha(0));
  far.Circle(moon, 0.75f, kMoon);
  far.Circle(moon + eng::Vec2{-0.22f, 0.18f}, 0.16f, Color::Hex(0xe8dcc4));
  far.Circle(moon + eng::Vec2{0.25f, -0.2f}, 0.11f, Color::Hex(0xe8dcc4));
  far.Circle(moon + eng::Vec2{0.12f, 0.33f}, 0.07f, Color::Hex(0xe8dcc4));
  // One streak per sixth of the period, so they never bunch up: i = 2 with a jitter of 0.5 lands
  // at 2.5/6, about 42% along.
  for (int i = 0; i < 6; ++i)
    AddCloudStreak(far, rng, {period * (static_cast<float>(i) + rng.Range(0.0f, 0.8f)) / 6, rng.Range(1.8f, 3.8f)},
                   rng.Range(2.5f, 5.0f), rng.Range(0.12f, 0.22f), kCloud, rng.Range(0.04f, 0.09f));
  const PeriodicNoise hills(rng, period, 2, 10, 0.65f);
  far.Ridge(SampleCurve(period, 0.1f, [&](float x) { return 0.2f + 1.1f * hills(x); }), kSilhouetteBottom, kFarHills);
  far.Band(kSilhouetteBottom, 0.8f, kMist.WithAlpha(0.5f), kMist.WithAlpha(0));
  const PeriodicNoise near(rng, period, 3, 12, 0.6f);
  // Shared by the ridge and the pagodas, so each pagoda finds the hill height at its own x. It
  // ranges from -1.2 to 0.
  auto nearTop = [&](float x) { return -0.6f + 0.6f * near(x); };
  far.Ridge(SampleCurve(period, 0.1f, nearTop), kSilhouetteBottom, kHills);
  for (int i = 0; i < 3; ++i) {
    // Jitter of 0.2 to 0.8 within each third keeps neighbours at least 0.4 of a third apart.
    const float x = period * (static_cast<float>(i) + rng.Range(0.2f, 0.8f)) / 3;
    // The foot is sunk 0.05 into the hill and shares its colour, which hides the join.
    AddPagoda(far, rng, {x, nearTop(x) - 0.05f}, 0.9f, 1.3f, 3, kHills, kWindow.WithAlpha(0.6f));
  }
  far.Band(kSilhouetteBottom, -0.3f, kMist.WithAlpha(0.55f), kMist.WithAlpha(0));
}

void PaintMid(LayerArt& mid, ArtRandom& rng) {
  const float period = mid.period();
  // Trees behind the temple, then the temple wall with its tiled coping, then the buildings.
  for (float x = 0; x < period; x += rng.Range(0.7f, 1.5f))
    AddRoundTree(mid, rng, {x, -1.3f}, rng.Range(1.0f, 1.8f), kTemple, Color::Hex(0x2a1c48), Color::Hex(0x36265a));
  mid.Band(kSilhouetteBottom, -0.2f, kMist.WithAlpha(0.35f), kMist.WithAlpha(0));
  // The rectangle takes a height, not a top: -1.45 minus -2.6 gives 1.15, ending the wall exactly
  // where the coping starts.
  mid.Rect({0, kSilhouetteBottom, period, -1.45f - kSilhouetteBottom}, kWall);
  mid.Rect({0, -1.45f, period, 0.08f}, kWallCoping);
  // Tiles half as wide as their spacing leave equal gaps, like a row of teeth on top of the
  // coping.
  for (float x = 0; x < period; x += 0.22f) mid.Rect({x, -1.37f, 0.11f, 0.06f}, kWallCoping);
  AddPagoda(mid, rng, {4.5f, -1.45f}, 2.6f, 4.6f, 5, kTemple, kWindow);
  for (const float x : {-5.0f, 13.0f, 22.0f}) {
    // Drawing the width in its own statement fixes its place before the height in the random
    // sequence; C++ does not fix the order in which arguments are evaluated.
    const float width = rng.Range(2.2f, 3.0f);
    AddPagoda(mid, rng, {x, -1.45f}, width, rng.Range(1.6f, 2.2f), 2, kTemple, kWindow);
  }
  AddPagoda(mid, rng, {30.0f, -1.45f}, 2.2f, 3.4f, 4, kTemple, kWindow);
  // Moonlit mist over the courtyard keeps the fighters' dark outlines readable.
  mid.Band(kSilhouetteBottom, -0.4f, kMist.WithAlpha(0.5f), kMist.WithAlpha(0));
}

void AddLanternString(LayerArt& art, ArtRandom& rng, float x0, float x1, float y) {
  std::vector<eng::Vec2> rope;
  const int n = 16;
  for (int i = 0; i <= n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n);
    // A parabola that is zero at both ends and 0.45 at the middle, so a string from 2.5 to 8.5 at
    // y = 1.6 dips to 1.15 at x = 5.5.
    rope.push_back({eng::Lerp(x0, x1, t), y - 0.45f * 4 * t * (1 - t)});
  }
  art.Polyline(rope, 0.025f, kNear);
  for (int i = 1; i < 5; ++i) {
    // Lanterns hang from existing rope points, so their cords always touch the rope. Integer
    // division picks points 3, 6, 9 and 12 of the 17.
    const eng::Vec2 at = rope[static_cast<std::size_t>(i * n / 5)];
    art.Rect({at.x - 0.01f, at.y - 0.18f, 0.02f, 0.18f}, kNear);
    AddLantern(art, rng, at - eng::Vec2{0, 0.35f}, 0.26f, kNear, Color::Hex(0xe8502e));
  }
}

// Stacks its parts upwards from `base`, each starting where the one below ends: plinth to 0.08,
// post to 0.58, shelf to 0.66, housing to 0.92, roof to 1.15. Changing one height means moving all
// the parts above it.
void AddStoneLantern(LayerArt& art, ArtRandom& rng, eng::Vec2 base) {
  art.Rect({base.x - 0.22f, base.y - 0.1f, 0.44f, 0.18f}, kNear);
  art.Rect({base.x - 0.07f, base.y + 0.08f, 0.14f, 0.5f}, kNear);
  art.Rect({base.x - 0.2f, base.y + 0.58f, 0.4f, 0.08f}, kNear);
  // One motion serves both halo and window, so they flicker together, while the random values set
  // each lantern apart from its neighbours.
  const ArtMotionDef flicker{ArtMotion::Flicker, rng.Range(3.0f, 5.0f), 0.45f, rng.Range(0.0f, 9.0f), 0, 0};
  art.Glow({base.x, base.y + 0.8f}, 0.9f, kLanternGlow.WithAlpha(0.4f), kLanternGlow.WithAlpha(0), flicker);
  // The dark housing goes over the halo and the lit window over the housing, leaving a frame 0.04
  // to 0.06 wide around the light.
  art.Rect({base.x - 0.15f, base.y + 0.66f, 0.3f, 0.26f}, kNear);
  art.Rect({base.x - 0.09f, base.y + 0.7f, 0.18f, 0.17f}, Color::Hex(0xffc070), flicker);
  art.Polygon(std::vector<eng::Vec2>{{base.x - 0.32f, base.y + 0.92f}, {base.x + 0.32f, base.y + 0.92f}, {base.x, base.y + 1.15f}},
              kNear);
}

void PaintNear(LayerArt& near, ArtRandom& rng) {
  const float period = near.period();
  AddGate(near, {-1.5f, kGroundTop}, 3.4f, 3.2f, kNear, kGateAccent);
  AddGate(near, {19.0f, kGroundTop}, 3.0f, 2.9f, kNear, kGateAccent);
  AddLanternString(near, rng, 2.5f, 8.5f, 1.6f);
  AddLanternString(near, rng, 10.5f, 16.0f, 1.3f);
  AddLanternString(near, rng, 27.0f, 33.0f, 1.5f);
  // All five stand outside the spans of the three lantern strings.
  for (const float x : {1.0f, 9.5f, 17.0f, 24.0f, 35.0f}) AddStoneLantern(near, rng, {x, kGroundTop});
  // Blossoming trees at the arena's ends.
  for (const float x : {-6.0f, 25.0f, 30.5f}) {
    AddRoundTree(near, rng, {x, kGroundTop}, rng.Range(2.6f, 3.4f), kNear, Color::Hex(0x1e1232), Color::Hex(0x2a1a44));
    // Petals start 1.9 above the ground, so they gather around the crown and leave the trunk bare.
    // Their range does not follow the tree's random height.
    for (int i = 0; i < 18; ++i)
      near.Circle({x + rng.Range(-0.9f, 0.9f), kGroundTop + rng.Range(1.9f, 3.0f)}, rng.Range(0.05f, 0.12f), kBlossom);
  }
  for (float x = 0; x < period; x += rng.Range(1.5f, 3.5f))
    AddBush(near, rng, {x, kGroundTop - 0.05f}, rng.Range(0.6f, 1.1f), kNear, Color::Hex(0x22163a));
}

void PaintGround(LayerArt& ground, ArtRandom& rng) {
  const float period = ground.period();
  ground.Band(-5.0f, kGroundTop - 0.12f, kStoneDeep, kStone, true, false);
  ground.Band(kGroundTop - 0.12f, kGroundTop, kStone, kStoneLip);
  // Rows of tiles, narrower towards the back, joints offset row by row.
  float y = kGroundTop - 0.12f;
  float rowH = 0.32f;
  // Each row is 1.18 times as tall as the one before. Starting at y = -2.42 with 0.32, six rows
  // are drawn, the last from about -4.71 down to -5.44, past the band's lower edge at -5.
  for (int row = 0; y > -5.2f; ++row) {
    ground.Rect({0, y - 0.025f, period, 0.03f}, kJoint);
    const float tile = rowH * 2.6f;
    // Odd rows shift by half a tile: row 1 is about 0.38 tall, so its tiles are 0.98 wide and
    // start at 0.49.
    const float offset = (row % 2) * tile * 0.5f;
    for (float x = offset; x < period; x += tile) {
      ground.Rect({x, y - rowH, 0.03f, rowH}, kJoint);
      // About one tile in four gets a lighter face, inset to keep the joints visible. The insets
      // need rowH above 0.08, which holds because rows only grow.
      if (rng.Chance(0.25f)) ground.Rect({x + 0.05f, y - rowH + 0.04f, tile - 0.1f, rowH - 0.08f}, Color::Hex(0x443a5c, 0.6f));
    }
    y -= rowH;
    rowH *= 1.18f;
  }
  // Fallen petals lie along the ground's top edge only, drawn last so the stone does not cover
  // them.
  for (int i = 0; i < 30; ++i)
    ground.Circle({rng.Range(0.0f, period), kGroundTop + 0.01f}, rng.Range(0.03f, 0.05f), kBlossom);
}

}  // namespace

void PaintTemple(BackgroundArt& art, ArtRandom& rng) {
  PaintFar(art.far, rng);
  PaintMid(art.mid, rng);
  PaintNear(art.near, rng);
  PaintGround(art.ground, rng);
}

}  // namespace content
