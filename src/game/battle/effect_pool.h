#pragma once
// EffectPool: the short-lived effects of a battle (blood splashes on every hit, enemy arrows, the
// fighter's shots) taken from one ObjectPool and handed back when their time is up, so that a hit
// builds no object once warm. Spawn never has more copies of a template than it was warmed with:
// when all are out, the one nearest its end is taken back early (a crowd of hundreds cannot grow
// the pool mid-battle). SpawnKept builds another instead, for copies whose time the rules count on.
// One per engine; the pool's object is made again if a scene change took it away.
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/pool.h"

#include <cstdint>
#include <vector>

namespace game {

class PooledLifetime;

class EffectPool : public eng::EngineService {
 public:
  static EffectPool& Get(eng::Engine& engine);

  /// Makes the first copies of `tmpl` now, once per battle (the first enemy does, so that a
  /// battle's objects stop growing before its first empty field).
  void Warm(const eng::Template& tmpl, int copies = kWarmCopies);
  /// A copy of `tmpl` at `position` (world units), back in the pool after `life` seconds.
  eng::GameObject& Spawn(const eng::Template& tmpl, eng::Vec2 position, float life);
  /// As Spawn, at `rotation` (degrees), for copies that must live out their time (the fighter's
  /// shots and effects): when every copy is out another is built, none is taken back early. A
  /// shot (a Projectile) also goes back Projectile::kLifetime after its first frame, as a built
  /// one's own delayed Destroy from its Start would take it; a skeleton plays from its start.
  eng::GameObject& SpawnKept(const eng::Template& tmpl, eng::Vec2 position, float rotation, float life);
  /// Hands `copy` back now (a shot that hit); false when it is not one of this pool's.
  bool GiveBack(eng::GameObject& copy);
  /// Hands `copy` back `after` seconds from now, as a delayed Destroy would take it; false when
  /// it is not one of this pool's copies out.
  bool GiveBackAfter(eng::GameObject& copy, float after);
  /// A life for copies held until they are given back (seconds).
  static constexpr float kHeld = 1e9f;
  /// One of the copies of `tmpl` made so far, out or not; null before it is warmed.
  eng::GameObject* AnyCopy(const eng::Template& tmpl);
  /// Copies of `tmpl` made so far (0 before it is warmed).
  int copies(const eng::Template& tmpl) const;

  explicit EffectPool(eng::Engine& engine) : engine_(&engine) {}

  /// Copies of a template warmed: a splash for every enemy of the largest endless turn (the
  /// heaviest battles never have more out at once). Every warm copy is looked at by every frame
  /// of the battle, hidden or not, so the pool is no larger than the battles need.
  static constexpr int kWarmCopies = 32;
  /// Arrows warmed: the archers of the largest turn and boss 3, each with one in the air (1.5 s).
  static constexpr int kShotCopies = 16;
  /// Boss 3's lines and impact (one of each at a time, a second while the last fades) and its
  /// bombs' blasts.
  static constexpr int kFewCopies = 4;

 private:
  struct Warmed {
    const eng::Template* tmpl;
    std::vector<eng::Handle<eng::GameObject>> made;
  };
  eng::Engine* engine_;
  eng::ObjectPool& Pool();
  Warmed* Find(const eng::Template& tmpl);
  const Warmed* Find(const eng::Template& tmpl) const;
  /// A copy of `w`'s template from `pool`, shown at `position` and `rotation` with `life` seconds
  /// to live; `grows`: the pool had none free, so the copy is a new one to count.
  PooledLifetime& TakeOut(eng::ObjectPool& pool, Warmed& w, bool grows, eng::Vec2 position, float rotation, float life);
  /// The copy of `w` nearest its due time, taken back so that it can be reused; false when
  /// none of its copies is out (a scene change took them).
  bool TakeBackOldest(Warmed& w);

  eng::Handle<eng::ObjectPool> pool_;
  std::vector<Warmed> warmed_;
};

// On a pooled effect: despawns it when its life is over, at the same frame a delayed Destroy
// would have taken it; a reused copy starts again with the scale and alpha it was built with.
class PooledLifetime : public eng::Component {
 public:
  double due = 0;  // the engine's time() at which it goes back
  eng::Handle<eng::ObjectPool> pool;
  eng::Vec2 builtScale{1, 1};
  float builtAlpha = 1;
  bool kept = false;  // spawned with SpawnKept
  float firstFrameLife = 0;
  std::uint64_t limitAfterFrame = 0;  // Time::framesBegun() when the limit was set
  bool limitPending = false;

  /// Scale and alpha as built, `rotation` (degrees); `life` seconds from now.
  void Restart(float life, float rotation = 0);
  /// Also back `life` seconds after the first frame begun from now on (when that comes first).
  void LimitFromFirstFrame(float life);
  /// Back to the pool now.
  void Expire();

 protected:
  void Update() override;
};

}  // namespace game
