#pragma once
// A clickable item: a box or circle collider in the object's local units, and the handlers a
// press and a release call. Turning the collider off (`colliderEnabled = false`) makes the item
// transparent to presses, as the battle does with locked skill buttons.
//
// It stacks like what it shows: with a Drawable on the same object, the item takes that
// drawable's space, sorting layer and order; otherwise its own fields below.

#include <cstdint>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/draw.h"
#include "engine/core/math.h"

namespace eng {

class GameObject;

class Clickable : public Component {
 public:
  enum class Shape : std::uint8_t { Box, Circle };
  using Handler = std::function<void(GameObject& clicked)>;

  Clickable();

  /// A box `boxSize` units large centred on `center` (local units).
  Clickable& SetBox(Vec2 boxSize, Vec2 center = {});
  /// A circle of `circleRadius` units centred on `center` (local units).
  Clickable& SetCircle(float circleRadius, Vec2 center = {});

  Shape shape = Shape::Box;
  Vec2 offset{};
  Vec2 size{1, 1};
  float radius = 0.5f;
  bool colliderEnabled = true;

  /// Called with this item's object when a finger, the mouse or a bound key presses it.
  Handler onClick;
  /// Called when that press ends (finger up, key up, or the finger slid off).
  Handler onRelease;

  // Used when the object has no Drawable.
  DrawSpace space = DrawSpace::Hud;
  int sortingLayer = 0;
  int orderInLayer = 0;

  /// True when `local` (object-local units) is inside the collider.
  bool Contains(Vec2 local) const;
  /// Pickable now: enabled, its object active, its collider on.
  bool Pickable() const;

  DrawSpace EffectiveSpace() const;
  int EffectiveLayer() const;
  int EffectiveOrder() const;
  std::uint64_t sequence() const { return sequence_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  const Drawable* OwnDrawable() const;
  std::uint64_t sequence_;
};

}  // namespace eng
