#pragma once
// EffectPool: the short-lived effects of a battle (blood splashes on every hit) taken from one
// ObjectPool and handed back when their time is up, so that a hit builds no object once warm.
// One per engine; the pool's object is made again if a scene change took it away.
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/pool.h"

#include <vector>

namespace game {

class EffectPool : public eng::EngineService {
 public:
  static EffectPool& Get(eng::Engine& engine);

  /// Makes the first copies of `tmpl` now, once per battle (the first enemy does, so that a
  /// battle's objects stop growing before its first empty field).
  void Warm(const eng::Template& tmpl);
  /// A copy of `tmpl` at `position` (world units), back in the pool after `life` seconds.
  eng::GameObject& Spawn(const eng::Template& tmpl, eng::Vec2 position, float life);

  explicit EffectPool(eng::Engine& engine) : engine_(&engine) {}

  /// Copies of a template warmed: one splash for every enemy of the largest endless turn.
  static constexpr int kWarmCopies = 32;

 private:
  eng::Engine* engine_;
  eng::ObjectPool& Pool();

  eng::Handle<eng::ObjectPool> pool_;
  std::vector<const eng::Template*> warmed_;
};

// On a pooled effect: despawns it when its life is over, at the same frame a delayed Destroy
// would have taken it; a reused copy starts again with the scale and alpha it was built with.
class PooledLifetime : public eng::Component {
 public:
  double due = 0;  // the engine's time() at which it goes back
  eng::Handle<eng::ObjectPool> pool;
  eng::Vec2 builtScale{1, 1};
  float builtAlpha = 1;

  /// Scale, rotation and alpha as built; `life` seconds from now.
  void Restart(float life);
  /// Back to the pool now.
  void Expire();

 protected:
  void Update() override;
};

}  // namespace game
