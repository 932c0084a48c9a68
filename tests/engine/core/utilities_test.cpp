// Random ranges, the object pool, resources and events.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/inline_list.h"
#include "engine/core/log.h"
#include "engine/core/pool.h"
#include "engine/core/random.h"

namespace {

// Checks the engine's helpers one at a time: random ranges, the object pool, resource lookup,
// events and a list with inline storage. The random generator is static and shared, so each random
// test seeds it first. Pool tests register a builder function as a template; Spawn runs it only
// when no parked copy is available, and Despawn parks the copy for the next Spawn. Events are
// raised directly, while tests that destroy an object step the engine once so that the destruction
// is carried out.
TEST(Random, IntegerRangesExcludeTheTopAndFloatRangesReachBothEnds) {
  eng::Random::Seed(42);
  std::set<int> seen;
  for (int i = 0; i < 5000; ++i) seen.insert(eng::Random::Range(-5, 19));
  EXPECT_EQ(*seen.begin(), -5);
  EXPECT_EQ(*seen.rbegin(), 18);
  // From -5 up to but not including 19 there are 24 integers; 5000 draws are plenty to meet each
  // one, and the fixed seed keeps the result repeatable.
  EXPECT_EQ(seen.size(), 24u);
  // An empty range gives back its lower bound.
  EXPECT_EQ(eng::Random::Range(3, 3), 3);
  for (int i = 0; i < 1000; ++i) {
    float f = eng::Random::Range(0.5f, 1.5f);
    EXPECT_GE(f, 0.5f);
    EXPECT_LE(f, 1.5f);
  }
}

TEST(Random, TheSameSeedRepeatsTheSequence) {
  eng::Random::Seed(7);
  std::vector<int> a, b;
  for (int i = 0; i < 100; ++i) a.push_back(eng::Random::Range(0, 1000));
  eng::Random::Seed(7);
  for (int i = 0; i < 100; ++i) b.push_back(eng::Random::Range(0, 1000));
  EXPECT_EQ(a, b);
}

// Tells a reused copy from a new one: coming back enables it again but must not start it again.
struct Counter : eng::Component {
  int enables = 0, starts = 0;
  void OnEnable() override { ++enables; }
  void Start() override { ++starts; }
};

TEST(ObjectPool, ReusesDespawnedCopiesAndReenablesThem) {
  eng::Engine engine;
  int built = 0;
  const auto& tmpl = engine.resources().Register("Enemy/0", [&built](eng::Engine& e) -> eng::GameObject& {
    ++built;
    auto& o = e.CreateObject("enemy");
    o.AddComponent<Counter>();
    return o;
  });
  auto& pool = engine.CreateObject("pool").AddComponent<eng::ObjectPool>();
  auto& a = pool.Spawn(tmpl, {3, -2.05f});
  EXPECT_EQ(a.transform().position(), (eng::Vec2{3, -2.05f}));
  // Gives the copy a frame in use before it is parked, so that the start count below would reveal
  // a second Start after reuse.
  engine.Step(1 / 60.f);
  EXPECT_TRUE(pool.Despawn(a));
  EXPECT_FALSE(a.activeSelf());
  EXPECT_EQ(pool.freeCount(tmpl), 1u);
  auto& b = pool.Spawn(tmpl, {5, -1.8f});
  // The same object comes back and the builder has still run only once.
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(built, 1);
  engine.Step(1 / 60.f);
  auto* c = b.GetComponent<Counter>();
  EXPECT_EQ(c->enables, 2);
  EXPECT_EQ(c->starts, 1);
  // The only copy is out, so this one has to be built, which is why two end up parked after
  // DespawnAll.
  pool.Spawn(tmpl, {0, 0});
  EXPECT_EQ(pool.spawnedCount(), 2u);
  pool.DespawnAll();
  EXPECT_EQ(pool.spawnedCount(), 0u);
  EXPECT_EQ(pool.freeCount(tmpl), 2u);
}

TEST(ObjectPool, FindsItsCopiesAfterOthersWereDestroyedAndLeavesStrangersAlone) {
  eng::Engine engine;
  const auto& tmpl = engine.resources().Register("Spark", [](eng::Engine& e) -> eng::GameObject& {
    return e.CreateObject("spark");
  });
  auto& pool = engine.CreateObject("pool").AddComponent<eng::ObjectPool>();
  std::vector<eng::GameObject*> out;
  for (int i = 0; i < 4; ++i) out.push_back(&pool.Spawn(tmpl, {}));
  // Two copies go for good; the registry slots they free are taken by the next copies built.
  engine.Destroy(*out[1]);
  engine.Destroy(*out[2]);
  // Destroy only marks the two copies; the frame has to finish before they are gone.
  engine.Step(1 / 60.f);
  auto& fresh1 = pool.Spawn(tmpl, {});
  auto& fresh2 = pool.Spawn(tmpl, {});
  auto& stranger = engine.CreateObject("stranger");
  EXPECT_FALSE(pool.IsSpawned(stranger));
  EXPECT_FALSE(pool.Despawn(stranger));
  EXPECT_TRUE(stranger.activeSelf());
  // Old and new copies are mixed so that the pool must find each one itself, whatever the order
  // they were made in.
  for (eng::GameObject* o : {out[0], &fresh1, &fresh2, out[3]}) {
    EXPECT_TRUE(pool.IsSpawned(*o));
    // True means that the copy belongs to this pool, so a parked one gets it too; only the
    // stranger gets false.
    EXPECT_TRUE(pool.Despawn(*o));
    EXPECT_FALSE(pool.IsSpawned(*o));
    EXPECT_TRUE(pool.Despawn(*o));  // a second despawn is harmless and frees nothing twice
  }
  // Eight despawns but four parked copies: the repeated ones added nothing.
  EXPECT_EQ(pool.freeCount(tmpl), 4u);
  EXPECT_EQ(pool.spawnedCount(), 0u);
}

TEST(Resources, UnknownPathIsReportedAndNull) {
  eng::Engine engine;
  // Has to exist before Load runs in order to catch the message it logs.
  eng::log::Capture capture;
  EXPECT_EQ(engine.resources().Load("Enemy/99"), nullptr);
  EXPECT_TRUE(capture.Contains("Enemy/99"));
}

TEST(Event, SkipsSubscribersWhoseOwnerIsGone) {
  eng::Engine engine;
  eng::Event<int> killed;
  int total = 0;
  auto& owner = engine.CreateObject("spawner");
  killed.Subscribe([&total](int v) { total += v; }, &owner);
  killed.Subscribe([&total](int v) { total += 100 * v; });
  killed.Raise(1);
  // The owned subscriber adds 1 and the free one 100. After the owner is gone only the 100 is
  // added, giving 201.
  EXPECT_EQ(total, 101);
  engine.Destroy(owner);
  engine.Step(1 / 60.f);
  killed.Raise(1);
  EXPECT_EQ(total, 201);
  EXPECT_EQ(killed.subscriberCount(), 1u);
}

// The first subscribers are kept apart from the later ones: order, removal and additions during
// a call hold across the two.
TEST(Event, KeepsSubscriptionOrderThroughRemovalsAndAdditionsDuringACall) {
  eng::Event<int> e;
  std::vector<int> calls;
  std::vector<int> ids;
  for (int k = 0; k < 5; ++k) ids.push_back(e.Subscribe([&calls, k](int) { calls.push_back(k); }));
  // Negative until the extra subscriber exists, so the second call does not add another.
  int late = -1;
  // The third, subscribed again last, takes out the first and the fourth (already called) and adds
  // one that waits for the next call.
  e.Unsubscribe(ids[2]);
  ids[2] = e.Subscribe([&](int) {
    calls.push_back(2);
    e.Unsubscribe(ids[0]);
    e.Unsubscribe(ids[3]);
    if (late < 0) late = e.Subscribe([&calls](int) { calls.push_back(9); });
  });
  e.Raise(0);
  // The first and fourth had already been called when the last one removed them, and the new
  // subscriber is not called in the round that added it.
  EXPECT_EQ(calls, (std::vector<int>{0, 1, 3, 4, 2}));
  calls.clear();
  // The last subscriber unsubscribes the same two ids again here; they must match nothing,
  // including the subscriber added since.
  e.Raise(0);
  EXPECT_EQ(calls, (std::vector<int>{1, 4, 2, 9}));
  EXPECT_EQ(e.subscriberCount(), 4u);
  e.Clear();
  e.Raise(0);
  EXPECT_EQ(e.subscriberCount(), 0u);
  // Clearing empties the event but leaves it usable.
  e.Subscribe([&calls](int v) { calls.push_back(v); });
  calls.clear();
  e.Raise(7);
  EXPECT_EQ(calls, (std::vector<int>{7}));
}

}  // namespace

// With room for two inline items, indexes 0 and 1 are inline and 2 to 4 lie beyond. The shared
// value sits at 1 and 3, one on each side, so its use count shows whether both kinds of storage
// let go.
TEST(InlineList, KeepsOrderAcrossItsInlineItemsAndReleasesWhatItDrops) {
  auto held = std::make_shared<int>(7);
  eng::InlineList<std::shared_ptr<int>, 2> list;
  for (int i = 0; i < 5; ++i) list.push_back(i == 1 || i == 3 ? held : std::make_shared<int>(i));
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(*list[0], 0);
  EXPECT_EQ(list[1], held);
  EXPECT_EQ(list[3], held);
  EXPECT_EQ(*list[4], 4);
  // The local pointer plus the copies at indexes 1 and 3.
  EXPECT_EQ(held.use_count(), 3);

  list.truncate(3);  // drops one item past the inline ones
  // Index 3 is gone with its reference, leaving the local pointer and index 1.
  EXPECT_EQ(held.use_count(), 2);
  list.truncate(1);  // and one of the inline ones
  EXPECT_EQ(held.use_count(), 1) << "a dropped inline item still holds its value";
  // Refills index 1, an inline place just emptied, and then index 2 beyond it, so growing after a
  // cut keeps the order.
  list.push_back(std::make_shared<int>(9));
  list.push_back(std::make_shared<int>(10));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(*list[1], 9);
  EXPECT_EQ(*list[2], 10);
  list.clear();
  EXPECT_TRUE(list.empty());
}
