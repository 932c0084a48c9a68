// Scene names: looked up whatever the case, listed in their registered spelling.
#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"

namespace {

TEST(SceneManagerTest, NamesMatchAnyCaseAndListInTheirOwnSpelling) {
  eng::SceneManager scenes;
  EXPECT_EQ(scenes.NameList(), "");
  scenes.Register("shop", [](eng::Engine&) {});
  scenes.Register("GamePlay", [](eng::Engine&) {});
  scenes.Register("Menu", [](eng::Engine&) {});
  EXPECT_TRUE(scenes.Has("SHOP"));
  EXPECT_EQ(scenes.CanonicalName("gameplay"), "GamePlay");
  EXPECT_FALSE(scenes.Has("Home"));
  EXPECT_EQ(scenes.CanonicalName("Home"), "");
  EXPECT_EQ(scenes.NameList(), "GamePlay, Menu, shop");
}

}  // namespace
