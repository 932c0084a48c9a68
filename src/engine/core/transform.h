#pragma once
// Position, z rotation (degrees, counter-clockwise) and scale of a GameObject, local to its parent.

#include "engine/core/math.h"

namespace eng {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vec2 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec2 p) { localPosition_ = p; }
  float localRotation() const { return localRotation_; }
  void setLocalRotation(float degrees) { localRotation_ = degrees; }
  Vec2 localScale() const { return localScale_; }
  void setLocalScale(Vec2 s) { localScale_ = s; }

  /// World position, through every parent.
  Vec2 position() const;
  void setPosition(Vec2 world);
  /// World rotation in degrees.
  float rotation() const;
  void setRotation(float degrees);
  /// World scale (product of the chain; exact without rotated non-uniform parents).
  Vec2 lossyScale() const;

  /// Maps a point from this transform's local space to world space.
  Vec2 TransformPoint(Vec2 local) const;
  /// Maps a world point into this transform's local space.
  Vec2 InverseTransformPoint(Vec2 world) const;

  void Translate(Vec2 delta) { setPosition(position() + delta); }

  GameObject& gameObject() const { return owner_; }

 private:
  GameObject& owner_;
  Vec2 localPosition_{};
  float localRotation_ = 0;
  Vec2 localScale_{1, 1};
};

}  // namespace eng
