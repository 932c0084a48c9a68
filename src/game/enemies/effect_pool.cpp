#include "game/enemies/effect_pool.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/ui/sprite_renderer.h"

namespace game {

EffectPool& EffectPool::Get(eng::Engine& engine) {
  if (auto* p = engine.Service<EffectPool>()) return *p;
  return engine.Provide(std::make_unique<EffectPool>(engine));
}

eng::GameObject& EffectPool::Spawn(const eng::Template& tmpl, eng::Vec2 position, float life) {
  eng::ObjectPool* pool = pool_.get();
  if (!pool) {
    eng::GameObject& holder = engine_->CreateObject("effect pool");
    pool = &holder.AddComponent<eng::ObjectPool>();
    pool_ = eng::Handle<eng::ObjectPool>(*pool);
  }
  eng::GameObject& copy = pool->Spawn(tmpl, position, 0);
  auto* lifetime = copy.GetComponent<PooledLifetime>();
  if (!lifetime) {
    lifetime = &copy.AddComponent<PooledLifetime>();
    lifetime->builtScale = copy.transform().localScale();
    if (const auto* sprite = copy.GetComponent<eng::SpriteRenderer>()) lifetime->builtAlpha = sprite->alpha();
  }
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
  if (eng::ObjectPool* p = pool.get())
    p->Despawn(gameObject());
  else
    engine().Destroy(gameObject());
}

}  // namespace game
