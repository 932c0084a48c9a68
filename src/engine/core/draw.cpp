/*
 * Enrols each drawable and camera with the current engine while it lives, and works out the world
 * rectangle a camera shows.
 */
#include "engine/core/draw.h"

#include "engine/core/engine.h"

namespace eng {
namespace {
std::uint64_t g_drawSequence = 0;
}

Drawable::Drawable() : sequence_(g_drawSequence++) {
  if (Engine::HasCurrent()) Engine::Current().RegisterDrawable(this);
}

Drawable::~Drawable() {
  if (Engine::HasCurrent()) Engine::Current().UnregisterDrawable(this);
}

Camera::Camera() {
  if (Engine::HasCurrent()) Engine::Current().RegisterCamera(this);
}

Camera::~Camera() {
  if (Engine::HasCurrent()) Engine::Current().UnregisterCamera(this);
}

Vec2 Camera::center() const { return transform().position() + shake; }

Rect Camera::viewRect() const {
  const Vec2 c = center();
  // A viewHeight of 9 gives a width of 16, reaching 8 units either side of the centre.
  const float w = viewHeight * kAspect;
  return {c.x - w / 2, c.y - viewHeight / 2, w, viewHeight};
}

}  // namespace eng
