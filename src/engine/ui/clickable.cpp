/*
 * Hit testing and stacking values for a pressable item, which is registered with PointerInput
 * while enabled.
 */
#include "engine/ui/clickable.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/pointer_input.h"

namespace eng {
namespace {
std::uint64_t g_clickableSequence = 0;
}

// Numbers rise in construction order, so no two items share one.
Clickable::Clickable() : sequence_(g_clickableSequence++) {}

Clickable& Clickable::SetBox(Vec2 boxSize, Vec2 center) {
  shape = Shape::Box;
  size = boxSize;
  offset = center;
  return *this;
}

Clickable& Clickable::SetCircle(float circleRadius, Vec2 center) {
  shape = Shape::Circle;
  radius = circleRadius;
  offset = center;
  return *this;
}

bool Clickable::Contains(Vec2 local) const {
  // Edges count as inside: a box of width 2 with offset x 3 accepts x from 2 to 4.
  const Vec2 d = local - offset;
  if (shape == Shape::Circle) return d.LengthSquared() <= radius * radius;
  return d.x >= -size.x / 2 && d.x <= size.x / 2 && d.y >= -size.y / 2 && d.y <= size.y / 2;
}

bool Clickable::Pickable() const {
  return colliderEnabled && isActiveAndEnabled() && !gameObject().isDestroying();
}

const Drawable* Clickable::OwnDrawable() const { return gameObject().GetComponent<Drawable>(); }

DrawSpace Clickable::EffectiveSpace() const {
  // Looked up on every call, so a changed drawable space, layer or order shows at once with
  // nothing cached here.
  const Drawable* d = OwnDrawable();
  return d ? d->space : space;
}
int Clickable::EffectiveLayer() const {
  const Drawable* d = OwnDrawable();
  return d ? d->sortingLayer : sortingLayer;
}
int Clickable::EffectiveOrder() const {
  const Drawable* d = OwnDrawable();
  return d ? d->orderInLayer : orderInLayer;
}

// PointerInput is handed a raw pointer, so OnDisable has to take it back.
void Clickable::OnEnable() { PointerInput::Get(engine()).Register(this); }
void Clickable::OnDisable() { PointerInput::Get(engine()).Unregister(this); }

}  // namespace eng
