/*
 * Turns the clickables held by the pointer input into canvas-pixel boxes, and such boxes into JSON
 * text. Each active item is named by its path from the root, and its collider is mapped through
 * the object's world transform and then the view of its draw space. The two views are computed
 * once per call, so the boxes hold only for that canvas size and for the transforms of that
 * moment.
 */
#include "engine/ui/clickable_layout.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/clickable.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/view.h"

namespace eng {
namespace {

// The index counts same-named siblings in child order from 0: the second of three "Coin" children
// gives "Coin[1]", a lone one plain "Coin". Adding or reordering namesakes therefore changes
// paths. A root gets no index.
std::string Step(const GameObject& object) {
  std::string step = object.name();
  const GameObject* parent = object.parent();
  if (!parent) return step;
  int same = 0, index = 0;
  for (const GameObject* sibling : parent->children()) {
    if (sibling->name() != object.name()) continue;
    if (sibling == &object) index = same;
    ++same;
  }
  if (same > 1) step += "[" + std::to_string(index) + "]";
  return step;
}

std::string PathOf(const GameObject& object) {
  std::string path = Step(object);
  for (const GameObject* up = object.parent(); up; up = up->parent()) path = Step(*up) + "/" + path;
  return path;
}

// All four corners are mapped because a turned box needs wider upright bounds: a 2x2 box at 45
// degrees comes out about 2.83 wide at scale 1. A circle is measured by its enclosing square.
Rect PixelBounds(const Clickable& c, const Affine& toCanvas) {
  const Vec2 half = c.shape == Clickable::Shape::Circle ? Vec2{c.radius, c.radius} : c.size * 0.5f;
  const Affine map = toCanvas * WorldTransform(c.gameObject());
  const Vec2 corners[4] = {c.offset + Vec2{-half.x, -half.y}, c.offset + Vec2{half.x, -half.y},
                           c.offset + Vec2{half.x, half.y}, c.offset + Vec2{-half.x, half.y}};
  Vec2 lo = map.Apply(corners[0]), hi = lo;
  for (const Vec2 corner : corners) {
    const Vec2 p = map.Apply(corner);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

std::vector<ClickableBox> LayoutClickables(Engine& engine, Vec2 canvasSize, const GameObject* only) {
  const Affine world = ComputeView(engine, DrawSpace::World, canvasSize).toCanvas;
  const Affine hud = ComputeView(engine, DrawSpace::Hud, canvasSize).toCanvas;
  std::vector<ClickableBox> boxes;
  for (Clickable* c : PointerInput::Get(engine).clickables()) {
    // A disabled collider is no reason to skip: that item is still listed, with `locked` set.
    if ((only && &c->gameObject() != only) || !c->isActiveAndEnabled() || c->gameObject().isDestroying()) continue;
    GameObject& object = c->gameObject();
    boxes.push_back({object.name(), PathOf(object),
                     PixelBounds(*c, c->EffectiveSpace() == DrawSpace::Hud ? hud : world), !c->colliderEnabled,
                     Handle<GameObject>(object)});
  }
  return boxes;
}

std::string LayoutJson(const std::vector<ClickableBox>& boxes, std::string_view scene, Vec2 canvasSize) {
  nlohmann::json list = nlohmann::json::array();
  for (const ClickableBox& b : boxes)
    list.push_back({{"name", b.name},
                   {"path", b.path},
                   {"x", b.pixels.x},
                   {"y", b.pixels.y},
                   {"w", b.pixels.w},
                   {"h", b.pixels.h},
                   {"locked", b.locked}});
  const nlohmann::json out = {
      {"scene", scene}, {"canvas", {{"w", canvasSize.x}, {"h", canvasSize.y}}}, {"clickables", std::move(list)}};
  // The library's default object type sorts its keys, so the output order is alphabetical, not the
  // order written above.
  return out.dump(1);
}

}  // namespace eng
