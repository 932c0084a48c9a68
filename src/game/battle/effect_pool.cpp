#include "game/battle/effect_pool.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/ui/sprite_renderer.h"
#include "game/enemies/projectile.h"

namespace game {

EffectPool& EffectPool::Get(eng::Engine& engine) {
  if (auto* p = engine.Service<EffectPool>()) return *p;
  return engine.Provide(std::make_unique<EffectPool>(engine));
}

namespace {

// Seconds: a kept copy goes back when the engine's delayed Destroy would have taken it (frame
// times are sums of floats, and a due time is not missed by a hair).
constexpr double kDueSlack = 1e-6;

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

const EffectPool::Warmed* EffectPool::Find(const eng::Template& tmpl) const {
  for (const Warmed& w : warmed_)
    if (w.tmpl == &tmpl) return &w;
  return nullptr;
}

EffectPool::Warmed* EffectPool::Find(const eng::Template& tmpl) {
  return const_cast<Warmed*>(std::as_const(*this).Find(tmpl));
}

int EffectPool::copies(const eng::Template& tmpl) const {
  const Warmed* w = Find(tmpl);
  return w ? static_cast<int>(w->made.size()) : 0;
}

eng::GameObject* EffectPool::AnyCopy(const eng::Template& tmpl) {
  if (Warmed* w = Find(tmpl))
    for (const eng::Handle<eng::GameObject>& h : w->made)
      if (eng::GameObject* o = h.get()) return o;
  return nullptr;
}

void EffectPool::Warm(const eng::Template& tmpl, int copies) {
  eng::ObjectPool& pool = Pool();
  Warmed* w = Find(tmpl);
  if (!w) w = &warmed_.emplace_back(Warmed{&tmpl, {}});
  const auto have = static_cast<int>(w->made.size());
  if (have >= copies) return;
  // All new copies are out at once, so that the pool builds them rather than handing back one;
  // parked again before the build scope closes, they wake only when first handed out (a copy
  // woken and parked would wait in the engine's start queue, looked at every frame).
  eng::Engine::BuildScope scope(*engine_);
  std::vector<eng::GameObject*> made;
  made.reserve(static_cast<std::size_t>(copies - have));
  for (int i = have; i < copies; ++i) made.push_back(&pool.Spawn(tmpl, {}, 0));
  for (eng::GameObject* m : made) {
    LifetimeOf(*m).pool = pool_;
    w->made.emplace_back(*m);
    pool.Despawn(*m);
  }
}

bool EffectPool::TakeBackOldest(Warmed& w) {
  PooledLifetime* oldest = nullptr;
  for (const eng::Handle<eng::GameObject>& h : w.made) {
    eng::GameObject* o = h.get();
    if (!o || !o->activeSelf()) continue;
    auto* lifetime = o->GetComponent<PooledLifetime>();
    if (lifetime && (!oldest || lifetime->due < oldest->due)) oldest = lifetime;
  }
  if (!oldest) return false;
  oldest->Expire();
  return true;
}

bool EffectPool::GiveBack(eng::GameObject& copy) {
  eng::ObjectPool* pool = pool_.get();
  return pool && pool->Despawn(copy);
}

bool EffectPool::GiveBackAfter(eng::GameObject& copy, float after) {
  eng::ObjectPool* pool = pool_.get();
  auto* lifetime = copy.GetComponent<PooledLifetime>();
  if (!pool || !lifetime || !pool->IsSpawned(copy)) return false;
  lifetime->due = engine_->time().time() + after;
  return true;
}

eng::GameObject& EffectPool::Spawn(const eng::Template& tmpl, eng::Vec2 position, float life) {
  eng::ObjectPool* pool = &Pool();
  Warmed* w = Find(tmpl);
  if (!w) {
    Warm(tmpl);
    w = Find(tmpl);
  }
  const bool grows = pool->freeCount(tmpl) == 0 && !TakeBackOldest(*w);
  return TakeOut(*pool, *w, grows, position, 0, life).gameObject();
}

PooledLifetime& EffectPool::TakeOut(eng::ObjectPool& pool, Warmed& w, bool grows, eng::Vec2 position, float rotation,
                                    float life) {
  eng::GameObject& copy = pool.Spawn(*w.tmpl, position, rotation);
  if (grows) w.made.emplace_back(copy);
  PooledLifetime& lifetime = LifetimeOf(copy);
  lifetime.pool = pool_;
  lifetime.Restart(life, rotation);
  return lifetime;
}

eng::GameObject& EffectPool::SpawnKept(const eng::Template& tmpl, eng::Vec2 position, float rotation, float life) {
  eng::ObjectPool* pool = &Pool();
  Warmed* w = Find(tmpl);
  if (!w) w = &warmed_.emplace_back(Warmed{&tmpl, {}});
  PooledLifetime& lifetime = TakeOut(*pool, *w, pool->freeCount(tmpl) == 0, position, rotation, life);
  eng::GameObject& copy = lifetime.gameObject();
  lifetime.kept = true;
  if (copy.GetComponent<Projectile>()) lifetime.LimitFromFirstFrame(Projectile::kLifetime);
  if (auto* anim = copy.GetComponentInChildren<eng::SkeletonAnimation>(); anim && !anim->startingAnimation.empty()) {
    anim->SetAnimation(0, anim->startingAnimation, anim->startingLoop, true);
    anim->Advance(0);
  }
  return copy;
}

void PooledLifetime::Restart(float life, float rotation) {
  due = engine().time().time() + life;
  kept = false;
  limitPending = false;
  transform().setLocalScale(builtScale);
  transform().setLocalRotation(rotation);
  if (auto* sprite = gameObject().GetComponent<eng::SpriteRenderer>()) sprite->setAlpha(builtAlpha);
}

void PooledLifetime::LimitFromFirstFrame(float life) {
  firstFrameLife = life;
  limitAfterFrame = engine().time().framesBegun();
  limitPending = true;
}

void PooledLifetime::Update() {
  const eng::Time& time = engine().time();
  if (limitPending && time.framesBegun() > limitAfterFrame) {
    limitPending = false;
    due = std::min(due, time.time() + firstFrameLife);
  }
  if (time.time() + (kept ? kDueSlack : 0.0) >= due) Expire();
}

void PooledLifetime::Expire() {
  // A kept copy parks at the scale it was built with: its colliders attach again when it is next
  // shown, before its spawner sets a scale, as a new copy's would.
  if (kept) transform().setLocalScale(builtScale);
  if (eng::ObjectPool* p = pool.get())
    p->Despawn(gameObject());
  else
    engine().Destroy(gameObject());
}

}  // namespace game
