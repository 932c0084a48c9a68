#pragma once
// Silhouette makers shared by the six backgrounds: periodic ridges, trees, rocks, clouds,
// buildings. Each adds shapes to a LayerArt; sizes and positions are in world units, with the
// ground top at y = -2.3. Randomness comes from the caller's ArtRandom, so a background built with
// the same seed is the same picture.

#include <cmath>
#include <span>
#include <vector>

#include "content/backgrounds/art_random.h"
#include "content/backgrounds/layer_art.h"
#include "engine/core/math.h"

namespace content {

/// Top of the battle ground in world units: everything drawn behind it bottoms out a little below.
inline constexpr float kGroundTop = -2.3f;
/// Bottom of every silhouette: hidden behind the ground strip.
inline constexpr float kSilhouetteBottom = -2.6f;

/// A smooth curve that repeats every `period`: a sum of sines of whole-number frequencies.
class PeriodicNoise {
 public:
  /// Harmonics `minWave`..`maxWave` (cycles per period); higher ones get `roughness`^k weight.
  PeriodicNoise(ArtRandom& rng, float period, int minWave, int maxWave, float roughness);
  /// Value in -1..1 at `x`.
  float operator()(float x) const;

 private:
  static constexpr int kMaxWaves = 16;
  float period_;
  int count_ = 0;
  float amplitude_[kMaxWaves] = {};
  float phase_[kMaxWaves] = {};
  int wave_[kMaxWaves] = {};
  float norm_ = 1;
};

/// Samples `f(x)` for x in [0, period] every `step` units, as ridge tops.
template <class F>
std::vector<eng::Vec2> SampleCurve(float period, float step, F&& f) {
  std::vector<eng::Vec2> out;
  const int n = static_cast<int>(std::ceil(period / step));
  out.reserve(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) {
    const float x = period * static_cast<float>(i) / static_cast<float>(n);
    out.push_back({x, f(x)});
  }
  return out;
}

/// `x - center` wrapped into -period/2..period/2: distance along a repeating layer.
inline float PeriodicDelta(float x, float center, float period) {
  float d = std::fmod(x - center, period);
  if (d > period / 2) d -= period;
  if (d < -period / 2) d += period;
  return d;
}

struct SkyStop {
  float y;
  eng::Color color;
};
/// A sky of vertical gradients through `stops` (increasing y), flat beyond the first and last.
void AddSky(LayerArt& art, std::span<const SkyStop> stops);

/// Lifts each point of `curve` by `dy` (the bottoms or tops of a strip).
std::vector<eng::Vec2> Shifted(const std::vector<eng::Vec2>& curve, float dy);

/// A pine of `height` standing at `base`: stacked tiers, a short trunk, snow on the tiers if
/// `snow` has alpha.
void AddPine(LayerArt& art, ArtRandom& rng, eng::Vec2 base, float height, eng::Color color,
             eng::Color snow = eng::Color::Clear());
/// A broadleaf tree: a trunk with a clump of round leaves; `light` tints the sunny side.
void AddRoundTree(LayerArt& art, ArtRandom& rng, eng::Vec2 base, float height, eng::Color trunk,
                  eng::Color leaves, eng::Color light);
/// A low round bush hugging the ground.
void AddBush(LayerArt& art, ArtRandom& rng, eng::Vec2 base, float width, eng::Color color, eng::Color light);
/// A puffy cloud centred at `center`, drifting at `speed` units/s.
void AddCloud(LayerArt& art, ArtRandom& rng, eng::Vec2 center, float width, eng::Color body, eng::Color light,
              float speed);
/// A long flat streak of cloud or fog, drifting.
void AddCloudStreak(LayerArt& art, ArtRandom& rng, eng::Vec2 center, float width, float height, eng::Color color,
                    float speed);
/// An irregular rock sitting on `base`.
void AddRock(LayerArt& art, ArtRandom& rng, eng::Vec2 base, float width, float height, eng::Color color,
             eng::Color light);
/// A saguaro cactus.
void AddCactus(LayerArt& art, ArtRandom& rng, eng::Vec2 base, float height, eng::Color color);
/// A bare, forked tree (volcano, storm).
void AddDeadTree(LayerArt& art, ArtRandom& rng, eng::Vec2 base, float height, float width, eng::Color color);
/// A ruined column; `broken` snaps its top at a slant.
void AddColumn(LayerArt& art, ArtRandom& rng, eng::Vec2 base, float height, float width, eng::Color color,
               eng::Color shade, bool broken);
/// A pagoda of `tiers` roofs with upturned eaves; lit windows flicker in `window`.
void AddPagoda(LayerArt& art, ArtRandom& rng, eng::Vec2 base, float width, float height, int tiers,
               eng::Color color, eng::Color window);
/// A hanging or standing lantern: a small body and a warm flickering glow.
void AddLantern(LayerArt& art, ArtRandom& rng, eng::Vec2 center, float size, eng::Color body, eng::Color glow);
/// A temple gate of two posts and two beams.
void AddGate(LayerArt& art, eng::Vec2 base, float width, float height, eng::Color color, eng::Color accent);
/// Grass blades along the ground top from x0 to x1.
void AddGrass(LayerArt& art, ArtRandom& rng, float x0, float x1, float y, float height, int count,
              eng::Color color);
/// A zig-zag lightning bolt from `top` down to about `bottomY`; seen only while bolt `bolt` flashes.
void AddBolt(LayerArt& art, ArtRandom& rng, eng::Vec2 top, float bottomY, int bolt, eng::Color color);
/// Stars over the sky between `y0` and `y1`, twinkling.
void AddStars(LayerArt& art, ArtRandom& rng, float period, float y0, float y1, int count, eng::Color color);

}  // namespace content
