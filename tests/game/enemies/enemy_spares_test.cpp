// EnemySpares: a spare is built hidden and wakes only when taken, as a new copy would at its
// spawn (the same random draws at the same moment); a taken spare is built again by Refill.
#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "game/enemies/enemy_spares.h"

namespace {

struct Woken : eng::Component {
  int awake = 0, enabled = 0;
  float reach = 1;
  void Awake() override { ++awake; }
  void OnEnable() override {
    ++enabled;
    reach += eng::Random::Range(-0.1f, 0.21f);  // as an enemy's reach is drawn at its enable
  }
};

class EnemySparesTest : public ::testing::Test {
 protected:
  const eng::Template& Kind(const char* path) {
    return engine.resources().Register(path, [this, path](eng::Engine& e) -> eng::GameObject& {
      ++built;
      eng::GameObject& o = e.CreateObject(path);
      e.CreateObject("HealthBar", &o).AddComponent<Woken>();
      o.AddComponent<Woken>();
      return o;
    });
  }
  eng::Engine engine;
  int built = 0;
};

TEST_F(EnemySparesTest, ASpareWakesWhenTakenAndDrawsAsANewCopyWould) {
  const eng::Template& kind = Kind("Enemy/test");
  auto& spares = game::EnemySpares::Get(engine);
  spares.Keep(kind);
  spares.Keep(kind);  // kept once
  EXPECT_EQ(spares.Refill(5), 1);
  ASSERT_EQ(built, 1);
  ASSERT_EQ(spares.waiting(kind), 1);
  eng::GameObject* spare = engine.objects().back()->parent() ? engine.objects().back()->parent() : engine.objects().back();
  EXPECT_FALSE(spare->activeSelf());
  EXPECT_EQ(spare->GetComponent<Woken>()->awake, 0) << "asleep while it waits";
  EXPECT_EQ(spare->GetComponent<Woken>()->enabled, 0);

  eng::Random::Seed(5);
  eng::GameObject& taken = spares.Take(kind, {3, -1.8f});
  const float reachTaken = taken.GetComponent<Woken>()->reach;
  EXPECT_EQ(&taken, spare);
  EXPECT_EQ(built, 1) << "the spawn built nothing";
  EXPECT_TRUE(taken.activeInHierarchy());
  EXPECT_EQ(taken.transform().position(), (eng::Vec2{3, -1.8f}));
  EXPECT_EQ(taken.GetComponent<Woken>()->awake, 1);
  EXPECT_EQ(taken.FindChild("HealthBar")->GetComponent<Woken>()->enabled, 1);
  EXPECT_EQ(spares.waiting(kind), 0);

  // Built the old way under the same seed: the same draws, in the same order.
  eng::Random::Seed(5);
  eng::GameObject& fresh = engine.Instantiate(kind, {3, -1.8f});
  EXPECT_EQ(fresh.GetComponent<Woken>()->reach, reachTaken);

  // The next frame builds the spare again; with none waiting a spawn builds one then.
  EXPECT_EQ(spares.Refill(1), 1);
  EXPECT_EQ(spares.waiting(kind), 1);
  EXPECT_EQ(spares.Refill(1), 0);
  const eng::Template& other = Kind("Enemy/other");
  const int before = built;
  eng::GameObject& unkept = spares.Take(other, {1, 0});
  EXPECT_EQ(built, before + 1);
  EXPECT_EQ(unkept.GetComponent<Woken>()->awake, 1);
}

TEST_F(EnemySparesTest, AScenesSpareThatWentIsBuiltAgainAndForgetDropsTheKinds) {
  const eng::Template& kind = Kind("Enemy/test");
  auto& spares = game::EnemySpares::Get(engine);
  spares.Keep(kind);
  spares.Refill(1);
  for (eng::GameObject* o : engine.objects())
    if (!o->parent()) engine.Destroy(*o);
  engine.Step(1 / 60.f);
  EXPECT_EQ(spares.waiting(kind), 0);
  EXPECT_EQ(spares.Take(kind, {}).GetComponent<Woken>()->awake, 1) << "built at the spawn instead";
  EXPECT_EQ(spares.Refill(1), 1);
  spares.Forget();
  engine.Step(1 / 60.f);
  EXPECT_EQ(spares.waiting(kind), 0);
  EXPECT_EQ(spares.Refill(1), 0);
}

}  // namespace
