// Projectile and BoomController: damage by map and mode, contact rules by tag and type, the
// katana's sticking, the cross fire blast, and the bomb's blast and boss contact.
#include <gtest/gtest.h>

#include <functional>

#include "enemy_fixture.h"
#include "game/enemies/boom_controller.h"
#include "game/battle/effect_pool.h"
#include "game/enemies/projectile.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/ui/sprite_renderer.h"

namespace {

using enemy_test::EnemyTest;
using enemy_test::GM;
using game::enemy_tables::BossId;
using game::BoomController;
using game::Projectile;

class ShotTest : public EnemyTest {
 public:
  Projectile& Shot(int type, eng::Vec2 at = {}) {
    eng::GameObject& o = engine.CreateObject("shot");
    o.transform().setPosition(at);
    o.AddComponent<eng::SpriteRenderer>("shot_katana");
    auto& p = o.AddComponent<Projectile>();
    p.TypeOfBullet = type;
    p.EffButllet4Cross = templates[7];
    Frame();  // starts it
    return p;
  }
  BoomController& Bomb(eng::Vec2 at) {
    eng::GameObject& o = engine.CreateObject("bomb");
    o.transform().setPosition(at);
    auto& b = o.AddComponent<BoomController>();
    b.EffOfBoom = templates[7];
    GM::AllBoom.emplace_back(o);
    return b;
  }
  eng::GameObject& Tagged(const char* tag) {
    eng::GameObject& o = engine.CreateObject(tag);
    o.setTag(tag);
    return o;
  }
};

struct ArrowCase {
  int map;
  bool hard;
  int damage;
};

class ArrowDamage : public ShotTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowDamage, ByMapAndMode) {
  GM::map = GetParam().map;
  GM::isHard = GetParam().hard;
  auto& arrow = Shot(7);
  eng::Handle<eng::GameObject> obj(arrow.gameObject());
  EXPECT_EQ(arrow.dameArrow, GetParam().damage);
  arrow.OnTriggerEnter2D(*fighter);
  ASSERT_EQ(fighterLink.hits.size(), 1u);
  EXPECT_EQ(fighterLink.hits[0], GetParam().damage);
  Frame();
  EXPECT_FALSE(obj) << "an arrow is used up on the fighter";
}

INSTANTIATE_TEST_SUITE_P(Table, ArrowDamage,
                         ::testing::Values(ArrowCase{1, false, 100}, ArrowCase{3, false, 400},
                                           ArrowCase{3, true, 1600}, ArrowCase{6, false, 2000},
                                           ArrowCase{6, true, 5000}, ArrowCase{0, false, 0},
                                           ArrowCase{7, true, 0}));

TEST_F(ShotTest, BossShotsType8GoneType9FliesOn) {
  for (bool hard : {false, true}) {
    GM::isHard = hard;
    fighterLink.hits.clear();
    auto& one = Shot(8);
    auto& two = Shot(9);
    eng::Handle<eng::GameObject> a(one.gameObject()), b(two.gameObject());
    one.OnTriggerEnter2D(*fighter);
    two.OnTriggerEnter2D(*fighter);
    Frame();
    EXPECT_EQ(fighterLink.hits, (std::vector<int>{hard ? 60000 : 30000, hard ? 100000 : 50000}));
    EXPECT_FALSE(a);
    EXPECT_TRUE(b);
  }
}

TEST_F(ShotTest, EveryShotExpiresAfterOneAndAHalfSeconds) {
  eng::Handle<eng::GameObject> obj(Shot(9).gameObject());
  Run(1.45f);
  EXPECT_TRUE(obj);
  Run(0.1f);
  EXPECT_FALSE(obj);
}

TEST_F(ShotTest, KatanaDealsTwiceItsDamageAndSticksInTheGround) {
  auto& enemy = Spawn(0, 30);
  GM::stage = 1;
  auto& katana = Shot(1);
  EXPECT_EQ(katana.dameMaxKatana, 4000 + 25);
  const float before = enemy.HealthMaxEnemy;
  enemy.dropRoll = [] { return 99; };
  katana.OnTriggerEnter2D(enemy.gameObject());
  EXPECT_FLOAT_EQ(before - enemy.HealthMaxEnemy, 8050);
  eng::Handle<eng::GameObject> obj(katana.gameObject());
  katana.OnTriggerEnter2D(Tagged("Platform"));
  EXPECT_TRUE(katana.stuck);
  EXPECT_EQ(physics.gravity.back(), 0);
  EXPECT_GE(physics.collidersOff, 1);
  ASSERT_FALSE(physics.velocities.empty());
  EXPECT_EQ(physics.velocities.back().force, (eng::Vec2{0, 0}));
  EXPECT_EQ(katana.gameObject().GetComponent<eng::SpriteRenderer>()->sprite, "muyeshengfeng01");
  Frame();
  EXPECT_TRUE(obj) << "stays until it expires";
}

TEST_F(ShotTest, DamageGrowsWithUpgradesAndLevel) {
  GM::levelUpgrade = {3, -1, -1, -1, 5, 2, 4, 1, -1, 5};
  GM::levelPlayer = 86;
  const int bonus = 16400;  // level 86 sits below 85, as listed
  EXPECT_EQ(Shot(1).dameMaxKatana, (12000 + bonus) + (12000 + bonus) * 45 / 100);
  EXPECT_EQ(Shot(3).dameMaxCloud, (12500 + bonus) + (12500 + bonus) * 45 / 100);
  EXPECT_EQ(Shot(11).dameMaxCross, (40000 + bonus) + (40000 + bonus) * 45 / 100);
  EXPECT_EQ(Shot(15).dameMaxPike, (32000 + bonus) + (32000 + bonus) * 45 / 100);
  EXPECT_EQ(Shot(17).dameMaxZed, (140000 + bonus) + (140000 + bonus) * 45 / 100);
}

TEST_F(ShotTest, ContactRulesOnEnemiesAndBosses) {
  struct Case {
    int type;
    bool onBoss;
    int multiplier;  // x the type's damage, 0 none
    bool usedUp;
  };
  GM::levelUpgrade = {0, -1, -1, -1, 0, 0, 0, 0, -1, 0};
  for (Case c : {Case{0, true, 0, false}, Case{2, true, 0, false}, Case{7, false, 0, false}, Case{4, false, 1, true},
                 Case{4, true, 1, true}, Case{5, true, 2, false}, Case{6, false, 1, false}, Case{16, true, 1, false},
                 Case{17, false, 2, false}, Case{12, false, 0, false}, Case{15, true, 1, false}}) {
    SCOPED_TRACE(c.type);
    auto& target = Spawn(c.onBoss ? BossId(2) : 8, 30);
    target.dropRoll = [] { return 99; };
    target.HealthMaxEnemy = 1e7f;
    auto& shot = Shot(c.type);
    eng::Handle<eng::GameObject> obj(shot.gameObject());
    const int base = c.type >= 16 ? shot.dameMaxZed : c.type == 15 ? shot.dameMaxPike : shot.dameMaxCross;
    shot.OnTriggerEnter2D(target.gameObject());
    EXPECT_FLOAT_EQ(1e7f - target.HealthMaxEnemy, static_cast<float>(c.multiplier * base));
    Frame();
    EXPECT_EQ(!obj, c.usedUp);
  }
}

TEST_F(ShotTest, CrossFireBlastReachesEveryEnemyWithinTwoUnits) {
  fighter->transform().setPosition({-20, 0});
  auto& near = Spawn(6, 1.5f);
  auto& diagonal = Spawn(6, 1.5f);  // (1.5, 1.5): 2.12 away in a straight line
  diagonal.transform().setPosition({1.5f, 1.5f});
  auto& far = Spawn(6, 2.5f);
  for (auto* e : {&near, &diagonal, &far}) {
    e->dropRoll = [] { return 99; };
    e->HealthMaxEnemy = 1e7f;
  }
  auto& shot = Shot(10);
  eng::Handle<eng::GameObject> obj(shot.gameObject());
  shot.OnTriggerEnter2D(Tagged("Platform"));
  EXPECT_FLOAT_EQ(1e7f - near.HealthMaxEnemy, 2.0f * static_cast<float>(shot.dameMaxCross));
  EXPECT_FLOAT_EQ(diagonal.HealthMaxEnemy, 1e7f);
  EXPECT_FLOAT_EQ(far.HealthMaxEnemy, 1e7f);
  EXPECT_EQ(spawned[7], 1) << "the blast effect";
  Frame();
  EXPECT_FALSE(obj);
}

TEST_F(ShotTest, TimedBombHurtsWhatIsCloseByMode) {
  for (bool hard : {false, true}) {
    SCOPED_TRACE(hard);
    GM::isHard = hard;
    fighterLink.hits.clear();
    fighter->transform().setPosition({5, 0});
    // Archers: their own blows are arrows, so every hit on the fighter here is the bomb's.
    auto& close = Spawn(15, 5.5f);
    auto& away = Spawn(15, 6.4f);
    for (auto* e : {&close, &away}) {
      e->speed = 0;
      e->dropRoll = [] { return 99; };
      e->HealthMaxEnemy = 1e7f;
    }
    auto& bomb = Bomb({5.2f, 0});
    Run(4.1f);
    EXPECT_TRUE(fighterLink.hits.empty()) << "not before 4.2 s";
    Run(1.1f);
    EXPECT_EQ(fighterLink.hits, (std::vector<int>{hard ? 15000 : 5000}));
    EXPECT_FLOAT_EQ(1e7f - close.HealthMaxEnemy, hard ? 15000.0f : 8000.0f);
    EXPECT_FLOAT_EQ(away.HealthMaxEnemy, 1e7f);
    EXPECT_TRUE(GM::AllBoom.empty());
    (void)bomb;
    engine.Destroy(close.gameObject());
    engine.Destroy(away.gameObject());
    GM::AllEnemy.clear();
    Frame();
  }
}

TEST_F(ShotTest, BombAfterTheWinHurtsNobody) {
  fighter->transform().setPosition({5, 0});
  Bomb({5, 0});
  Frame();
  GM::isWin = true;
  Run(5.2f);
  EXPECT_TRUE(fighterLink.hits.empty());
  EXPECT_TRUE(GM::AllBoom.empty()) << "it still blew up";
  EXPECT_EQ(spawned[7], game::EffectPool::kFewCopies) << "its blast, from the battle's pool";
}

TEST_F(ShotTest, BombOnABossDeals8000InBothModes) {
  for (bool hard : {false, true}) {
    GM::isHard = hard;
    auto& boss = Spawn(BossId(3), 30);
    boss.HealthMaxEnemy = 1e7f;
    auto& bomb = Bomb({30, 0});
    eng::Handle<eng::GameObject> obj(bomb.gameObject());
    Frame();
    bomb.OnCollisionEnter2D(boss.gameObject());
    bomb.OnCollisionEnter2D(boss.gameObject());
    EXPECT_FLOAT_EQ(1e7f - boss.HealthMaxEnemy, 8000);
    EXPECT_TRUE(GM::AllBoom.empty()) << "out of AllBoom at once";
    Frame();
    EXPECT_TRUE(obj) << "destroyed 0.1 s later";
    Run(0.15f);
    EXPECT_FALSE(obj);
    Run(5.5f);
    EXPECT_FLOAT_EQ(1e7f - boss.HealthMaxEnemy, 8000) << "the timed blast went with it";
  }
}

}  // namespace

namespace {

class PooledShotTest : public ShotTest {
 public:
  const eng::Template& Arrow() {
    return engine.resources().Register("test/pooled_arrow", [this](eng::Engine& e) -> eng::GameObject& {
      ++arrowsBuilt;
      eng::GameObject& o = e.CreateObject("test/pooled_arrow");
      o.AddComponent<eng::SpriteRenderer>("shot_katana");
      o.AddComponent<Projectile>().TypeOfBullet = 7;
      return o;
    });
  }
  int arrowsBuilt = 0;
};

// An arrow from the battle's pool goes back to it on a hit and flies again as a new one would:
// it hits again, counts a new flight, starts from its built scale and alpha, and works its damage
// out again. It is never destroyed, by a hit or by its time.
TEST_F(PooledShotTest, AnArrowComesBackFromThePoolAsNew) {
  const eng::Template& tmpl = Arrow();
  auto& pool = game::EffectPool::Get(engine);
  pool.Warm(tmpl, 1);
  ASSERT_EQ(arrowsBuilt, 1);
  GM::map = 1;
  eng::GameObject& first = pool.Spawn(tmpl, {2, 0}, Projectile::kLifetime);
  first.transform().setLocalScale({-1, 1});
  first.GetComponent<eng::SpriteRenderer>()->setAlpha(0.2f);
  Frame();  // starts it
  auto& shot = *first.GetComponent<Projectile>();
  const int flight = shot.flights;
  EXPECT_EQ(shot.dameArrow, 100);
  shot.OnTriggerEnter2D(*fighter);
  EXPECT_FALSE(first.activeSelf()) << "parked at once";
  shot.OnTriggerEnter2D(*fighter);  // another contact of the same frame
  EXPECT_EQ(fighterLink.hits.size(), 1u);
  Run(2);
  EXPECT_FALSE(first.isDestroying());

  GM::map = 3;
  eng::GameObject& again = pool.Spawn(tmpl, {5, 0}, Projectile::kLifetime);
  ASSERT_EQ(&again, &first);
  EXPECT_EQ(arrowsBuilt, 1);
  EXPECT_EQ(shot.flights, flight + 1);
  EXPECT_EQ(again.transform().localScale(), (eng::Vec2{1, 1}));
  EXPECT_EQ(again.GetComponent<eng::SpriteRenderer>()->alpha(), 1.0f);
  EXPECT_EQ(shot.dameArrow, 400);
  shot.OnTriggerEnter2D(*fighter);
  ASSERT_EQ(fighterLink.hits.size(), 2u) << "it hits again";
  EXPECT_EQ(fighterLink.hits[1], 400);

  // One that hits nothing goes back after its 1.5 s, when a new one would have been destroyed.
  eng::GameObject& missed = pool.Spawn(tmpl, {5, 0}, Projectile::kLifetime);
  Run(Projectile::kLifetime - 0.1f);
  EXPECT_TRUE(missed.activeSelf());
  Run(0.2f);
  EXPECT_FALSE(missed.activeSelf());
  EXPECT_FALSE(missed.isDestroying());
  EXPECT_EQ(arrowsBuilt, 1);
}

// A pool never grows past its warm copies: when all are out, the one nearest its end comes back
// early and is reused.
TEST_F(PooledShotTest, AFullPoolReusesTheCopyNearestItsEnd) {
  const eng::Template& tmpl = Arrow();
  auto& pool = game::EffectPool::Get(engine);
  pool.Warm(tmpl, 2);
  eng::GameObject& late = pool.Spawn(tmpl, {}, 1.0f);
  eng::GameObject& soon = pool.Spawn(tmpl, {}, 0.3f);
  eng::GameObject& third = pool.Spawn(tmpl, {}, 1.0f);
  EXPECT_EQ(&third, &soon);
  EXPECT_TRUE(late.activeSelf());
  EXPECT_EQ(arrowsBuilt, 2);
  EXPECT_EQ(pool.copies(tmpl), 2);
  Run(0.5f);
  EXPECT_TRUE(third.activeSelf()) << "its new life counts from the reuse";
}

}  // namespace

namespace {

// In the real physics world: a parked arrow's body is off (it touches nothing while it waits), and
// shown again on the fighter it is heard entering again, so a reused arrow hits as a new one.
TEST_F(PooledShotTest, AReusedArrowHitsTheFighterAgainInThePhysicsWorld) {
  auto& body = fighter->AddComponent<eng::Rigidbody2D>();
  body.setKinematic(true);
  fighter->AddComponent<eng::BoxCollider2D>(eng::Vec2{0.5f, 1.5f});
  const eng::Template& tmpl = engine.resources().Register("test/real_arrow", [](eng::Engine& e) -> eng::GameObject& {
    eng::GameObject& o = e.CreateObject("test/real_arrow");
    auto& b = o.AddComponent<eng::Rigidbody2D>();
    b.setGravityScale(0);
    o.AddComponent<eng::BoxCollider2D>(eng::Vec2{0.6f, 0.1f}).setTrigger(true);
    o.AddComponent<Projectile>().TypeOfBullet = 7;
    return o;
  });
  auto& pool = game::EffectPool::Get(engine);
  pool.Warm(tmpl, 1);
  for (int flight = 1; flight <= 3; ++flight) {
    SCOPED_TRACE(flight);
    eng::GameObject& arrow = pool.Spawn(tmpl, fighter->transform().position(), Projectile::kLifetime);
    auto& flying = *arrow.GetComponent<eng::Rigidbody2D>();
    EXPECT_EQ(flying.velocity(), (eng::Vec2{})) << "no speed left from its last flight";
    flying.setVelocity({0.5f, 0});
    Run(0.1f);
    EXPECT_EQ(fighterLink.hits.size(), static_cast<std::size_t>(flight));
    EXPECT_FALSE(arrow.activeSelf());
    EXPECT_FALSE(arrow.GetComponent<eng::Rigidbody2D>()->isActiveAndEnabled());
  }
}

}  // namespace

namespace {

class SpawnInUpdate : public eng::Component {
 public:
  std::function<void()> spawn;

 protected:
  void Update() override {
    if (!spawn) return;
    spawn();
    spawn = nullptr;
  }
};

// The fighter's shots come from the pool kept: one goes back in the very frame a built copy of
// the same shot would be destroyed (by its own 1.5 s, counted from its first frame, or by a
// shorter life from its spawn), whether it was made between frames or in the middle of one.
TEST_F(PooledShotTest, AKeptShotGoesBackInTheFrameABuiltOneIsDestroyed) {
  const eng::Template& tmpl = Arrow();
  // Made before the copy, the spawner updates first: a copy shown from its Update has had its own
  // Update of that frame already.
  auto& spawner = engine.CreateObject("spawner").AddComponent<SpawnInUpdate>();
  auto& pool = game::EffectPool::Get(engine);
  pool.Warm(tmpl, 1);
  Frame();
  const double start = engine.time().time();
  constexpr float kHeld = game::EffectPool::kHeld;
  const struct {
    bool inFrame;
    float life;
    float frame;  // seconds
  } cases[] = {// first: three frames of 0.1 s from here add up to a hair under 0.3 s, due all the same
               {false, 0.3f, 0.1f},
               {false, kHeld, kFrame}, {true, kHeld, kFrame}, {false, 0.35f, kFrame}, {true, 0.35f, kFrame},
               {true, 2.0f, kFrame}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "in a frame " << c.inFrame << ", life " << c.life);
    const auto step = [&] { engine.Step(c.frame); };
    eng::Handle<eng::GameObject> built;
    eng::GameObject* kept = nullptr;
    const auto make = [&] {
      eng::GameObject& b = engine.Instantiate(tmpl, {});
      if (c.life < kHeld) engine.Destroy(b, c.life);
      built = b;
      kept = &pool.SpawnKept(tmpl, {}, 0, c.life);
    };
    if (c.inFrame) {
      spawner.spawn = make;
      step();
    } else {
      make();
    }
    ASSERT_NE(kept, nullptr);
    int frames = 0;
    for (; built && frames < 200; ++frames) {
      ASSERT_TRUE(kept->activeSelf()) << "frame " << frames;
      step();
    }
    EXPECT_GE(frames, 3);
    if (c.frame == 0.1f) {
      EXPECT_LT(engine.time().time(), start + c.life) << "the case needs the hair";
    }
    EXPECT_FALSE(kept->activeSelf());
    EXPECT_FALSE(kept->isDestroying());
  }
}

// Asked for more copies than are out, a kept spawn builds another: none is taken back early.
TEST_F(PooledShotTest, KeptShotsOutnumberingTheWarmCopiesAreAllShown) {
  const eng::Template& tmpl = Arrow();
  auto& pool = game::EffectPool::Get(engine);
  pool.Warm(tmpl, 1);
  eng::GameObject& a = pool.SpawnKept(tmpl, {}, 0, 1.0f);
  eng::GameObject& b = pool.SpawnKept(tmpl, {}, 0, 1.0f);
  eng::GameObject& c = pool.SpawnKept(tmpl, {}, 30, 1.0f);
  EXPECT_TRUE(a.activeSelf() && b.activeSelf() && c.activeSelf());
  EXPECT_NE(&a, &b);
  EXPECT_NE(&b, &c);
  EXPECT_FLOAT_EQ(c.transform().localRotation(), 30);
  EXPECT_EQ(pool.copies(tmpl), 3);
  Run(1.1f);
  EXPECT_FALSE(a.activeSelf() || b.activeSelf() || c.activeSelf());
  pool.SpawnKept(tmpl, {}, 0, 1.0f);
  EXPECT_EQ(arrowsBuilt, 3) << "then reused";
}

}  // namespace

namespace {

// A katana blade resting in the ground touches nothing; shown again from the pool it touches
// again, as a new blade does.
TEST_F(PooledShotTest, AKeptBladeThatRestedInTheGroundTouchesAgain) {
  const eng::Template& tmpl = engine.resources().Register("test/blade", [](eng::Engine& e) -> eng::GameObject& {
    eng::GameObject& o = e.CreateObject("test/blade");
    o.AddComponent<Projectile>().TypeOfBullet = 1;
    return o;
  });
  auto& pool = game::EffectPool::Get(engine);
  pool.Warm(tmpl, 1);
  eng::GameObject& blade = pool.SpawnKept(tmpl, {}, 0, 1.0f);
  Frame();
  auto& shot = *blade.GetComponent<Projectile>();
  shot.OnTriggerEnter2D(Tagged("Platform"));
  ASSERT_TRUE(shot.stuck);
  const int off = physics.collidersOff;
  Run(1.1f);
  ASSERT_FALSE(blade.activeSelf());
  EXPECT_EQ(&pool.SpawnKept(tmpl, {}, 0, 1.0f), &blade);
  EXPECT_FALSE(shot.stuck);
  EXPECT_EQ(physics.collidersOn, 1);
  EXPECT_EQ(physics.collidersOff, off);
}

}  // namespace
