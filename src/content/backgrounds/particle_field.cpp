/*
 * Simulates and draws one slice of rain, snow or leaves from a fixed pool. Setup rolls the
 * particles and splashes from a seed, Update records the frame times that pass, and Draw first
 * replays them through Settle and Advance, then places copies of each particle across the view.
 * Splash respawns draw from the same random stream as Setup, so on a new field the same seed and
 * the same sequence of frame times give the same weather. Setup has to run before the field shows
 * anything, because the pool counts start at zero.
 */
#include "content/backgrounds/particle_field.h"

#include <algorithm>
#include <cmath>

#include "content/backgrounds/local_view.h"
#include "content/backgrounds/silhouettes.h"
#include "engine/core/engine.h"
#include "engine/core/painter.h"

namespace content {
namespace {

// Tuning for one kind and slice. The longest streak, 0.72 units, has to stay below
// ParticleField::kMargin (0.8), or streaks would pop in at the edge of the view.
struct FieldDef {
  int count;
  float depthMin, depthMax;
  float sizeMin, sizeMax;  // rain: streak length; snow: flake radius; leaves: half length
  float fallMin, fallMax;  // units per second, at depth 1
  float wind;              // sideways units per second, at depth 1
  float sway;              // sideways sway amplitude, units per second
  float swayRate;          // radians per second
  float alphaMin, alphaMax;
  int splashes;
};

// [kind][far, near]
constexpr FieldDef kFields[3][2] = {
    {{130, 0.25f, 0.5f, 0.28f, 0.42f, 9.0f, 12.0f, -2.4f, 0, 0, 0.16f, 0.3f, 0},
     {110, 0.8f, 1.0f, 0.5f, 0.72f, 15.0f, 19.0f, -3.4f, 0, 0, 0.28f, 0.5f, ParticleField::kSplashCapacity}},
    {{170, 0.25f, 0.5f, 0.018f, 0.035f, 0.45f, 0.75f, 0.3f, 0.25f, 0.8f, 0.55f, 0.85f, 0},
     {95, 0.8f, 1.0f, 0.04f, 0.075f, 0.75f, 1.25f, 0.4f, 0.45f, 1.1f, 0.8f, 0.98f, 0}},
    {{26, 0.3f, 0.5f, 0.07f, 0.1f, 0.45f, 0.7f, 0.55f, 0.6f, 0.9f, 0.7f, 0.85f, 0},
     {20, 0.85f, 1.0f, 0.14f, 0.19f, 0.7f, 1.0f, 0.7f, 0.9f, 1.2f, 0.95f, 1.0f, 0}},
};

constexpr eng::Color kRain = eng::Color::Hex(0xdcecff);
constexpr eng::Color kSnow = eng::Color::Hex(0xffffff);
constexpr eng::Color kSnowFar = eng::Color::Hex(0xe6efff);
constexpr eng::Color kLeafTones[] = {
    eng::Color::Hex(0xe8862e), eng::Color::Hex(0xd0502c), eng::Color::Hex(0xf0c040), eng::Color::Hex(0x9ab040),
};
constexpr eng::Color kLeafVeins[] = {
    eng::Color::Hex(0x9a4a14), eng::Color::Hex(0x862a18), eng::Color::Hex(0xa87a1a), eng::Color::Hex(0x5a7020),
};
constexpr eng::Vec2 kLeafShape[] = {{-1.0f, 0}, {-0.45f, 0.38f}, {0.35f, 0.36f}, {1.0f, 0}, {0.35f, -0.36f},
                                    {-0.45f, -0.38f}};

// Relies on the rows of kFields following the order of WeatherKind, with the far slice in column 0
// and the near one in column 1.
const FieldDef& DefFor(WeatherKind kind, bool near) { return kFields[static_cast<int>(kind)][near ? 1 : 0]; }

// fmod keeps the sign of its input, so a negative remainder is moved up by one size: Wrap(-1, 21)
// gives 20.
float Wrap(float v, float size) {
  const float r = std::fmod(v, size);
  return r < 0 ? r + size : r;
}

}  // namespace

void ParticleField::Setup(WeatherKind kind, bool near, std::uint64_t seed) {
  kind_ = kind;
  near_ = near;
  rng_ = ArtRandom(seed);
  owed_.clear();
  owed_.reserve(4);  // a drawn game owes one run of steps at a time
  const FieldDef& def = DefFor(kind, near);
  count_ = std::min(def.count, kCapacity);
  sway_ = def.sway;
  swayRate_ = def.swayRate;
  for (int i = 0; i < count_; ++i) {
    Particle& p = particles_[static_cast<std::size_t>(i)];
    // The order of these random calls is part of the look: adding or moving one changes the values
    // drawn after it for the same seed.
    p.position = {rng_.Range(0.0f, kBoxWidth), rng_.Range(0.0f, kBoxHeight)};
    p.depth = rng_.Range(def.depthMin, def.depthMax);
    p.size = rng_.Range(def.sizeMin, def.sizeMax);
    // Fall and wind both scale with depth, so distant particles move slower: a fall of 10 at depth
    // 0.5 becomes 5 units per second.
    const float fall = rng_.Range(def.fallMin, def.fallMax) * p.depth;
    p.velocity = {def.wind * p.depth * rng_.Range(0.8f, 1.2f), -fall};
    p.phase = rng_.Range(0.0f, 6.2831853f);
    p.angle = rng_.Range(0.0f, 360.0f);
    p.spin = rng_.Range(60.0f, 200.0f) * (rng_.Chance(0.5f) ? 1.0f : -1.0f);
    p.alpha = rng_.Range(def.alphaMin, def.alphaMax);
    // The tone indexes both kLeafTones and kLeafVeins, so the two palettes have to keep the same
    // length of four.
    p.tone = static_cast<std::uint8_t>(rng_.Range(0, 4));
  }
  splashCount_ = std::min(def.splashes, kSplashCapacity);
  for (int i = 0; i < splashCount_; ++i) {
    Splash& s = splashes_[static_cast<std::size_t>(i)];
    RespawnSplash(s);
    // Starting partway through their lives keeps the splashes from all bursting in step on the
    // first frame.
    s.age = rng_.Range(0.0f, s.life);
  }
}

void ParticleField::RespawnSplash(Splash& s) {
  s.x = rng_.Range(0.0f, kBoxWidth);
  s.y = kGroundTop - rng_.Range(0.03f, 0.55f);
  s.age = 0;
  s.life = rng_.Range(0.22f, 0.36f);
}

void ParticleField::Update() {
  const float dt = engine().time().deltaTime();
  if (dt <= 0) return;
  // Comparing with the last run alone keeps the steps in order: frame times 0.016, 0.016, 0.033,
  // 0.016 become three runs with counts 2, 1 and 1.
  if (!owed_.empty() && owed_.back().dt == dt)
    ++owed_.back().count;
  else
    owed_.push_back({dt, 1});
}

void ParticleField::Settle() {
  // Steps are replayed one by one rather than summed, because sway and splash respawns depend on
  // the size of each step.
  for (const OwedSteps& run : owed_)
    for (std::uint64_t i = 0; i < run.count; ++i) Advance(run.dt);
  owed_.clear();
}

void ParticleField::Advance(float dt) {
  clock_ += dt;
  for (int i = 0; i < count_; ++i) {
    Particle& p = particles_[static_cast<std::size_t>(i)];
    eng::Vec2 v = p.velocity;
    // Sway is added to the speed, not the position, and the phase puts each particle at its own
    // point of the swing. Rain has sway 0 and skips the cosine.
    if (sway_ > 0) v.x += sway_ * p.depth * static_cast<float>(std::cos(clock_ * swayRate_ + p.phase));
    p.position = {Wrap(p.position.x + v.x * dt, kBoxWidth), Wrap(p.position.y + v.y * dt, kBoxHeight)};
    p.angle = Wrap(p.angle + p.spin * dt, 360.0f);
  }
  for (int i = 0; i < splashCount_; ++i) {
    Splash& s = splashes_[static_cast<std::size_t>(i)];
    s.age += dt;
    if (s.age >= s.life) RespawnSplash(s);
  }
}

void ParticleField::Draw(eng::Painter& painter) {
  Settle();
  const LocalView view = ViewInLocalSpace(painter);
  const float left = view.rect.x - kMargin, right = view.rect.x + view.rect.w + kMargin;
  const float bottom = view.rect.y - kMargin, top = view.rect.y + view.rect.h + kMargin;
  drawn_ = 0;
  for (int i = 0; i < count_; ++i) {
    const Particle& p = particles_[static_cast<std::size_t>(i)];
    // Far particles slide with the camera like the far layers do.
    const float x = p.position.x + view.center.x * (1 - p.depth);
    // Finds the first copy at or beyond the lower left corner. With left at -9.7 and x at 15, the
    // distance 24.7 wraps to 3.7, so the first copy stands at -6. The loops then add whole boxes
    // until they pass the far edges, which also fills a view larger than the box.
    const float x0 = left + Wrap(x - left, kBoxWidth), y0 = bottom + Wrap(p.position.y - bottom, kBoxHeight);
    for (float px = x0; px <= right; px += kBoxWidth)
      for (float py = y0; py <= top; py += kBoxHeight) {
        DrawParticle(painter, p, {px, py});
        ++drawn_;
      }
  }
  for (int i = 0; i < splashCount_; ++i) {
    const Splash& s = splashes_[static_cast<std::size_t>(i)];
    // Splashes belong to the ground: they repeat sideways but not upwards, and take no depth
    // shift.
    if (s.y < bottom || s.y > top) continue;
    for (float px = left + Wrap(s.x - left, kBoxWidth); px <= right; px += kBoxWidth)
      DrawSplash(painter, s, {px, s.y});
  }
}

void ParticleField::DrawParticle(eng::Painter& painter, const Particle& p, eng::Vec2 at) const {
  switch (kind_) {
    case WeatherKind::Rain: {
      // The anchor is the head of the streak; the tail points back along the velocity, so the
      // slant follows the wind.
      const eng::Vec2 tail = at - p.velocity.Normalized() * p.size;
      painter.Line(at, tail, near_ ? 0.024f : 0.014f, kRain.WithAlpha(p.alpha));
      break;
    }
    case WeatherKind::Snow: {
      const eng::Color c = near_ ? kSnow : kSnowFar;
      if (near_) painter.FillRadialGradient(at, p.size * 2.2f, c.WithAlpha(p.alpha * 0.35f), c.WithAlpha(0));
      painter.FillCircle(at, p.size, c.WithAlpha(p.alpha));
      break;
    }
    case WeatherKind::Leaves: {
      // Tumbling: the leaf turns in the plane and flips about its long axis.
      const float flip = std::cos((p.angle * 1.7f + p.phase * 57.3f) * eng::kDegToRad);
      // A leaf seen edge-on (flip 0) darkens to 0.75 of its tone, and one seen flat keeps all of
      // it. The 0.15 floor in the scale below keeps the edge-on leaf from shrinking to nothing.
      const float shade = 0.75f + 0.25f * std::fabs(flip);
      const eng::Color tone = kLeafTones[p.tone];
      const eng::Color body{tone.r * shade, tone.g * shade, tone.b * shade, p.alpha};
      painter.Push();
      painter.Translate(at);
      painter.Rotate(p.angle);
      // Scaling after the rotation squashes the leaf across its own long axis, whichever way it is
      // turned.
      painter.Scale({p.size, p.size * std::max(0.15f, std::fabs(flip))});
      painter.FillPolygon(kLeafShape, body);
      painter.Line({-1.25f, 0}, {0.8f, 0}, 0.12f, kLeafVeins[p.tone].WithAlpha(p.alpha));
      painter.Pop();
      break;
    }
  }
}

void ParticleField::DrawSplash(eng::Painter& painter, const Splash& s, eng::Vec2 at) const {
  // RespawnSplash gives every splash a life of at least 0.22, so this does not divide by zero, and
  // t runs from 0 to 1.
  const float t = s.age / s.life;
  const float alpha = 0.55f * (1 - t);
  painter.Push();
  painter.Translate(at);
  // Squashing the ring makes it lie on the ground; the droplets are drawn after Pop so that they
  // stay round.
  painter.Scale({1, 0.3f});
  painter.StrokeCircle({0, 0}, 0.03f + 0.15f * t, 0.05f, kRain.WithAlpha(alpha));
  painter.Pop();
  // Half a sine wave lifts the droplets from 0 to 0.12 at mid-life and back to 0 as the splash
  // fades out.
  const float hop = 0.12f * std::sin(3.14159265f * t);
  painter.FillCircle(at + eng::Vec2{-0.05f - 0.08f * t, hop}, 0.014f, kRain.WithAlpha(alpha));
  painter.FillCircle(at + eng::Vec2{0.05f + 0.09f * t, hop * 0.8f}, 0.012f, kRain.WithAlpha(alpha));
}

}  // namespace content
