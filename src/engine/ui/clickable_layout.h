#pragma once
// Where the clickables of the current scene are on screen: one box per shown item, in the order
// the pointer input holds them. Tools that press the game from outside (the end-to-end run) and
// the tests that press every button read this rather than copying positions out of the scenes.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {

class Engine;
class GameObject;

struct ClickableBox {
  std::string name;    // the object's name
  std::string path;    // names from the root down, "/"-joined; "[k]" tells same-named siblings apart
  Rect pixels;         // canvas pixels (origin top-left, y down) of the collider's bounds
  bool locked = false; // shown, but its collider refuses presses
  Handle<GameObject> object;

  Vec2 centre() const { return {pixels.x + pixels.w / 2, pixels.y + pixels.h / 2}; }
};

/// Every clickable whose object is active, for a canvas of `canvasSize` pixels; with `only`, just
/// that object's (none when it is not shown).
std::vector<ClickableBox> LayoutClickables(Engine& engine, Vec2 canvasSize, const GameObject* only = nullptr);

/// {"scene", "canvas": {"w", "h"}, "clickables": [{"name", "path", "x", "y", "w", "h", "locked"}]},
/// in pixels.
std::string LayoutJson(const std::vector<ClickableBox>& boxes, std::string_view scene, Vec2 canvasSize);

}  // namespace eng
