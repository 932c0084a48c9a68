/*
 * Lends short-lived copies of templates from a single ObjectPool and takes them back without the
 * caller's help. Spawn warms the template, takes a copy and arms its PooledLifetime, whose Update
 * later returns it through Expire. A caller may change a copy's scale, rotation or alpha, because
 * Restart resets all three on the next use.
 */
#include "game/enemies/effect_pool.h"

#include <algorithm>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/ui/sprite_renderer.h"

namespace game {

EffectPool& EffectPool::Get(eng::Engine& engine) {
  if (auto* p = engine.Service<EffectPool>()) return *p;
  return engine.Provide(std::make_unique<EffectPool>(engine));
}

namespace {

// The copy's lifetime, added at its first use with what it was built with.
PooledLifetime& LifetimeOf(eng::GameObject& copy) {
  if (auto* lifetime = copy.GetComponent<PooledLifetime>()) return *lifetime;
  auto& lifetime = copy.AddComponent<PooledLifetime>();
  lifetime.builtScale = copy.transform().localScale();
  if (const auto* sprite = copy.GetComponent<eng::SpriteRenderer>()) lifetime.builtAlpha = sprite->alpha();
  return lifetime;
}

}  // namespace

eng::ObjectPool& EffectPool::Pool() {
  if (eng::ObjectPool* pool = pool_.get()) return *pool;
  eng::GameObject& holder = engine_->CreateObject("effect pool");
  auto& pool = holder.AddComponent<eng::ObjectPool>();
  pool_ = eng::Handle<eng::ObjectPool>(pool);
  warmed_.clear();
  return pool;
}

void EffectPool::Warm(const eng::Template& tmpl) {
  // Pool() must come before the search: a new pool starts without copies and empties `warmed_`, so
  // each template is warmed again.
  eng::ObjectPool& pool = Pool();
  if (std::find(warmed_.begin(), warmed_.end(), &tmpl) != warmed_.end()) return;
  warmed_.push_back(&tmpl);
  eng::GameObject* made[kWarmCopies];
  // All copies are taken before one is returned; otherwise a Spawn could get the copy just parked,
  // and fewer than 32 would be made.
  for (auto*& m : made) m = &pool.Spawn(tmpl, {}, 0);
  for (auto* m : made) {
    LifetimeOf(*m);
    pool.Despawn(*m);
  }
}

eng::GameObject& EffectPool::Spawn(const eng::Template& tmpl, eng::Vec2 position, float life) {
  Warm(tmpl);
  eng::ObjectPool* pool = &Pool();
  eng::GameObject& copy = pool->Spawn(tmpl, position, 0);
  PooledLifetime* lifetime = &LifetimeOf(copy);
  lifetime->pool = pool_;
  lifetime->Restart(life);
  return copy;
}

void PooledLifetime::Restart(float life) {
  due = engine().time().time() + life;
  transform().setLocalScale(builtScale);
  transform().setLocalRotation(0);
  if (auto* sprite = gameObject().GetComponent<eng::SpriteRenderer>()) sprite->setAlpha(builtAlpha);
}

void PooledLifetime::Update() {
  if (engine().time().time() >= due) Expire();
}

void PooledLifetime::Expire() {
  // An empty handle means the pool is gone, so the copy has nowhere to return to.
  if (eng::ObjectPool* p = pool.get())
    p->Despawn(gameObject());
  else
    engine().Destroy(gameObject());
}

}  // namespace game
