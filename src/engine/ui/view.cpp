/*
 * Computes the transforms from object to world and from world to canvas pixels. ComputeView picks
 * the camera of a space, builds its transform, and inverts it to find the visible world rectangle
 * used for culling.
 */
#include "engine/ui/view.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace eng {
namespace {
constexpr Color kNoCameraBackground = Color::Hex(0x20242c);
}

Affine ViewTransform(Vec2 center, float viewHeight, Vec2 canvasSize) {
  if (viewHeight <= 0) viewHeight = 10;
  const float viewWidth = viewHeight * Camera::kAspect;
  // The smaller scale fits the whole view: height 10 on 720 pixels gives 72 per unit, and a wider
  // canvas only gains side margins.
  const float scale = std::min(canvasSize.y / viewHeight, canvasSize.x / viewWidth);
  const Vec2 mid = canvasSize / 2;
  // The negative y scale turns world y up into canvas y down.
  return {scale, 0, 0, -scale, mid.x - center.x * scale, mid.y + center.y * scale};
}

const Camera* FindCamera(const Engine& engine, DrawSpace space) {
  for (const Camera* c : engine.cameras())
    if (c->space == space && c->isActiveAndEnabled()) return c;
  return nullptr;
}

SpaceView ComputeView(const Engine& engine, DrawSpace space, Vec2 canvasSize) {
  const Camera* cam = FindCamera(engine, space);
  // The HUD view stays centred on the origin, wherever its camera is.
  const Vec2 center = cam && space == DrawSpace::World ? cam->center() : Vec2{};
  const float height = cam ? cam->viewHeight : 10.0f;
  SpaceView view;
  view.toCanvas = ViewTransform(center, height, canvasSize);
  // Everything the canvas shows, margins included when it is not 16:9.
  const Affine back = view.toCanvas.Inverse();
  const Vec2 topLeft = back.Apply({0, 0}), bottomRight = back.Apply(canvasSize);
  view.visible = {topLeft.x, bottomRight.y, bottomRight.x - topLeft.x, topLeft.y - bottomRight.y};
  view.background = cam ? cam->background : kNoCameraBackground;
  view.hasCamera = cam != nullptr;
  return view;
}

Affine WorldTransform(const GameObject& object) {
  const Transform& t = object.transform();
  const Affine local = Affine::TRS(t.localPosition(), t.localRotation(), t.localScale());
  // Recurses up to the root, so the object's own transform applies first and the root's last.
  return object.parent() ? WorldTransform(*object.parent()) * local : local;
}

}  // namespace eng
