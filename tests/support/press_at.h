#pragma once
// A finger on a clickable's own pixels: the centre of its collider as the screen shows it,
// pressed through the platform's input path, so whatever is topmost there takes the press.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/clickable_layout.h"
#include "engine/ui/pointer_input.h"

namespace test_support {

/// The pixel a finger aims at to press `object`; (-1, -1) when it has no clickable shown.
inline eng::Vec2 PixelOf(eng::Engine& engine, const eng::GameObject& object) {
  auto& input = eng::PointerInput::Get(engine);
  for (const eng::ClickableBox& box : eng::LayoutClickables(engine, input.canvasSize()))
    if (box.object.get() == &object) return box.centre();
  return {-1, -1};
}

/// Presses and lifts a finger on `object`'s pixels; returns what the press landed on (null: nothing).
inline eng::GameObject* PressAt(eng::Engine& engine, const eng::GameObject& object, int pointer = 1) {
  auto& input = eng::PointerInput::Get(engine);
  const eng::Vec2 pixel = PixelOf(engine, object);
  eng::GameObject* picked = input.Pick(pixel);
  input.Press(pointer, pixel);
  input.Release(pointer);
  return picked;
}

/// Presses `object` at its pixels; fails, naming what the finger landed on, unless it is `object`.
inline ::testing::AssertionResult Pressed(eng::Engine& engine, eng::GameObject* object, int pointer = 1) {
  if (!object) return ::testing::AssertionFailure() << "nothing to press";
  if (eng::GameObject* landed = PressAt(engine, *object, pointer); landed != object)
    return ::testing::AssertionFailure() << object->name() << ": a finger on it lands on "
                                         << (landed ? landed->name() : "nothing");
  return ::testing::AssertionSuccess();
}

}  // namespace test_support
