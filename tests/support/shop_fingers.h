#pragma once
// A finger in the shop: a button by name, a weapon row or an item row, pressed at its own pixels
// through the platform's input path.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/shop/shop_controller.h"
#include "support/press_at.h"

namespace test_support {

/// What a finger goes for in the shop (null: the shop has no such thing).
using ShopTarget = std::function<eng::GameObject*(eng::Engine&, game::ShopController&)>;

inline ShopTarget ShopButton(const char* name) {
  return [name](eng::Engine& e, game::ShopController&) { return e.Find(name); };
}
inline ShopTarget WeaponRow(int i) {
  return [i](eng::Engine&, game::ShopController& s) { return s.WeaponUp[static_cast<std::size_t>(i)]->parent(); };
}
inline ShopTarget ItemRow(int i) {
  return [i](eng::Engine&, game::ShopController& s) { return s.ItemUp[static_cast<std::size_t>(i)]->parent(); };
}

/// Presses `target` where the shop shows it; fails when there is no shop, no such target, or the
/// finger lands elsewhere.
inline ::testing::AssertionResult TapShop(eng::Engine& engine, const ShopTarget& target) {
  eng::GameObject* o = engine.Find("ShopController");
  auto* shop = o ? o->GetComponent<game::ShopController>() : nullptr;
  if (!shop) return ::testing::AssertionFailure() << "no shop";
  return Pressed(engine, target(engine, *shop));
}

}  // namespace test_support
