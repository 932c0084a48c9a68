// A dropped buff: lies for 7 s, blinks every 0.5 s, gone at 10 s.
#include "game/pickups/destroy_item_controller.h"

#include <gtest/gtest.h>

#include "pickup_fixture.h"

namespace pickups_test {
namespace {

TEST_F(PickupTest, ABuffItemStartsBlinkingAtSevenSecondsAndIsGoneAtTen) {
  eng::Handle<eng::GameObject> item;
  {
    eng::Engine::BuildScope scope(engine);
    auto& o = engine.CreateObject("Item");
    o.setTag("Attack");
    o.AddComponent<eng::SpriteRenderer>("pickup_attack");
    o.AddComponent<game::DestroyItemController>();
    item = o;
  }
  auto alpha = [&] { return item->GetComponent<eng::SpriteRenderer>()->tint.a; };

  RunUntil(6.95);
  EXPECT_FLOAT_EQ(alpha(), 1);
  RunUntil(7.1);
  EXPECT_FLOAT_EQ(alpha(), 0.6f);
  RunUntil(7.3);
  EXPECT_FLOAT_EQ(alpha(), 1);
  RunUntil(9.6);  // the blink of 9.5 s
  EXPECT_FLOAT_EQ(alpha(), 0.6f);
  RunUntil(9.95);
  ASSERT_TRUE(item);
  RunUntil(10.05);
  EXPECT_FALSE(item);
}

}  // namespace
}  // namespace pickups_test
