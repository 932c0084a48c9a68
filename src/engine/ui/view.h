#pragma once
// How world and HUD units land on the canvas: the two cameras' views, letterboxed to 16:9.
//
// The renderer draws with these maps and pointer input inverts them, so a tap hits exactly what
// was drawn under it.

#include "engine/core/draw.h"
#include "engine/core/math.h"
#include "engine/core/painter.h"

namespace eng {

class Engine;
class GameObject;

/// Units -> canvas pixels for a view of `viewHeight` units centred on `center`. The 16:9 view is
/// fitted inside `canvasSize` (pixels) and centred; y up becomes y down.
Affine ViewTransform(Vec2 center, float viewHeight, Vec2 canvasSize);

/// The first active, enabled camera for `space`, or null.
const Camera* FindCamera(const Engine& engine, DrawSpace space);

/// What one space is seen through this frame.
struct SpaceView {
  Affine toCanvas;   // units -> pixels
  Rect visible;      // the units rectangle the view shows
  Color background;  // the camera's clear colour (default when there is no camera)
  bool hasCamera = false;
};

/// The world view follows the world camera (origin without one); the HUD view is fixed at the
/// origin whatever the HUD camera's position, taking only its view height.
SpaceView ComputeView(const Engine& engine, DrawSpace space, Vec2 canvasSize);

/// The object's world transform, composed from the root down with every level's local
/// translate * rotate * scale (exact under flipped or rotated parents).
Affine WorldTransform(const GameObject& object);

}  // namespace eng
