/*
 * Converts between local and world space by walking the parent chain on each call. Nothing is
 * cached, so a change to a parent shows in the next read. Points going out are scaled, rotated,
 * then moved, from the object up to the root; points coming in undo this from the root down.
 */
#include "engine/core/transform.h"

#include "engine/core/game_object.h"

namespace eng {
namespace {

Vec2 ApplyLocal(const Transform& t, Vec2 p) {
  Vec2 s = t.localScale();
  return t.localPosition() + Rotate({p.x * s.x, p.y * s.y}, t.localRotation());
}

Vec2 UndoLocal(const Transform& t, Vec2 p) {
  Vec2 q = Rotate(p - t.localPosition(), -t.localRotation());
  Vec2 s = t.localScale();
  // An axis scaled to 0 has no inverse; it yields 0 instead of a division by zero.
  return {s.x != 0 ? q.x / s.x : 0, s.y != 0 ? q.y / s.y : 0};
}

}  // namespace

Vec2 Transform::TransformPoint(Vec2 local) const {
  Vec2 p = ApplyLocal(*this, local);
  for (GameObject* par = owner_.parent(); par; par = par->parent()) p = ApplyLocal(par->transform(), p);
  return p;
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
  // With a parent at x 10 scaled by 2 and this object at local x 1, unrotated and unscaled, world
  // x 14 becomes 2, then 1.
  Vec2 p = owner_.parent() ? owner_.parent()->transform().InverseTransformPoint(world) : world;
  return UndoLocal(*this, p);
}

Vec2 Transform::position() const {
  Vec2 p = localPosition_;
  for (GameObject* par = owner_.parent(); par; par = par->parent()) p = ApplyLocal(par->transform(), p);
  return p;
}

void Transform::setPosition(Vec2 world) {
  localPosition_ = owner_.parent() ? owner_.parent()->transform().InverseTransformPoint(world) : world;
}

float Transform::rotation() const {
  float r = localRotation_;
  for (GameObject* par = owner_.parent(); par; par = par->parent()) r += par->transform().localRotation();
  return r;
}

void Transform::setRotation(float degrees) {
  // Angles simply add along the chain: 90 under a parent at 30 stores 60.
  localRotation_ = degrees - (owner_.parent() ? owner_.parent()->transform().rotation() : 0.0f);
}

Vec2 Transform::lossyScale() const {
  Vec2 s = localScale_;
  for (GameObject* par = owner_.parent(); par; par = par->parent()) {
    Vec2 ps = par->transform().localScale();
    s = {s.x * ps.x, s.y * ps.y};
  }
  return s;
}

}  // namespace eng
