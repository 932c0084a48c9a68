// A scene load that tears down a pool with parked copies: the pool lets go of them while the
// same teardown destroys them as roots, and nothing is destroyed twice (a use after free that
// the sanitizer build, WB_SANITIZE, reports).
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/pool.h"

#include <vector>

namespace {

TEST(SceneTeardownTest, APoolsParkedCopiesGoOnceWithTheScene) {
  eng::Engine engine;
  const eng::Template& tmpl =
      engine.resources().Register("Copy", [](eng::Engine& e) -> eng::GameObject& { return e.CreateObject("Copy"); });
  engine.scenes().Register("Scene", [&tmpl](eng::Engine& e) {
    auto& pool = e.CreateObject("Pool").AddComponent<eng::ObjectPool>();
    std::vector<eng::GameObject*> made;
    for (int i = 0; i < 3; ++i) made.push_back(&pool.Spawn(tmpl, {0, 0}));
    for (eng::GameObject* o : made) pool.Despawn(*o);
    pool.Spawn(tmpl, {1, 0});  // one out, two parked
  });
  for (int load = 0; load < 3; ++load) {
    ASSERT_TRUE(engine.LoadSceneNow("Scene"));
    engine.Step(1 / 60.0f);
    engine.Step(1 / 60.0f);
  }
  std::size_t copies = 0;
  for (const eng::GameObject* o : engine.objects())
    if (o->name() == "Copy") ++copies;
  EXPECT_EQ(copies, 3u);  // the last scene's: one out, two parked
}

}  // namespace
