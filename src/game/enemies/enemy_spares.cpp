/*
 * Slots hold one template address each and a handle to at most one hidden copy. Keep adds an empty
 * slot, Refill fills it through Build, and Take empties it again, which makes it due for the next
 * Refill. Take also serves templates with no slot or no waiting copy, by instantiating on the
 * spot.
 */
#include "game/enemies/enemy_spares.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/physics/physics_world.h"

namespace game {

EnemySpares& EnemySpares::Get(eng::Engine& engine) {
  if (auto* s = engine.Service<EnemySpares>()) return *s;
  return engine.Provide(std::make_unique<EnemySpares>(engine));
}

EnemySpares* EnemySpares::Find(const eng::Engine& engine) { return engine.Service<EnemySpares>(); }

void EnemySpares::Keep(const eng::Template& tmpl) {
  // Matched by address, so naming a template twice still leaves one slot.
  for (const Slot& s : slots_)
    if (s.tmpl == &tmpl) return;
  slots_.push_back({&tmpl, {}});
}

void EnemySpares::Forget() {
  for (Slot& s : slots_)
    if (eng::GameObject* o = s.spare.get()) engine_->Destroy(*o);
  slots_.clear();
}

eng::GameObject& EnemySpares::Build(const eng::Template& tmpl) {
  // Hidden before the build scope closes: Awake and OnEnable wait until it is taken.
  eng::Engine::BuildScope scope(*engine_);
  eng::GameObject& o = tmpl.build(*engine_);
  o.transform().setLocalPosition(kParking);
  o.SetActive(false);
  // Its collider's polygon too: the first showing of a kind would otherwise make it.
  if (eng::PhysicsWorld* world = eng::PhysicsWorld::Find(*engine_)) world->PrepareShapes(o);
  return o;
}

eng::GameObject& EnemySpares::Take(const eng::Template& tmpl, eng::Vec2 position) {
  for (Slot& s : slots_) {
    if (s.tmpl != &tmpl) continue;
    eng::GameObject* o = s.spare.get();
    // Cleared before waking the copy, so it is handed out once and Refill sees the slot as
    // missing.
    s.spare.Reset();
    if (!o || o->isDestroying()) break;
    // Placed before activation, so Awake and OnEnable run at the spawn point, not at kParking.
    o->transform().setLocalPosition(position);
    o->transform().setLocalRotation(0);
    o->SetActive(true);
    return *o;
  }
  return engine_->Instantiate(tmpl, position, 0);
}

int EnemySpares::Refill(int most) {
  int built = 0;
  for (Slot& s : slots_) {
    if (built >= most) break;
    // Filled slots don't count towards `most`: with three slots, one filled, Refill(1) builds one
    // and returns 1.
    if (eng::GameObject* o = s.spare.get(); o && !o->isDestroying()) continue;
    s.spare = eng::Handle<eng::GameObject>(Build(*s.tmpl));
    ++built;
  }
  return built;
}

int EnemySpares::waiting(const eng::Template& tmpl) const {
  int n = 0;
  for (const Slot& s : slots_)
    if (s.tmpl == &tmpl && s.spare && !s.spare->isDestroying()) ++n;
  return n;
}

eng::GameObject* EnemySpares::SpareOf(const eng::Template& tmpl) const {
  for (const Slot& s : slots_)
    if (s.tmpl == &tmpl && s.spare && !s.spare->isDestroying()) return s.spare.get();
  return nullptr;
}

}  // namespace game
