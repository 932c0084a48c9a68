#pragma once
// PhysicsDebugView: draws the physics world's shapes over the scene, for tuning colliders.
// Put it on any object; it draws in world units whatever that object's transform.

#include "engine/core/draw.h"

namespace eng {

class PhysicsDebugView : public Drawable {
 public:
  PhysicsDebugView() { sortingLayer = 1000; }  // over everything of the world camera

  /// Outline width, world units.
  float lineWidth = 0.03f;

  void Draw(Painter& painter) override;
};

}  // namespace eng
