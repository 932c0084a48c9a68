// EnemyController: stats by kind, stage and mode; the drop roll; the death event; hit reactions;
// the combo; ground and wall contacts; the win's self-hit; tints.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemy_fixture.h"
#include "game/battle/effect_pool.h"
#include "game/enemies/enemy_health_bar.h"

namespace {

using enemy_test::EnemyTest;
using enemy_test::GM;
namespace t = game::enemy_tables;
using t::BossId;

// Spawns enemies of chosen kinds and drives EnemyController either by calling Hit_Player and
// OnCollisionEnter2D directly or by letting frames run. Results are read from its public fields,
// from the forces, ragdolls and explosions the fake physics records, and from the spawned
// counters, one per template. Stats and drops run from tables of cases; the GM values they depend
// on are set before Spawn. Tests that kill mostly fix dropRoll before the blow, so that chance
// does not decide the loot.
struct StatCase {
  int id, stage;
  bool hard;
  float health;
  int damage;
};

class EnemyStats : public EnemyTest, public ::testing::WithParamInterface<StatCase> {};

TEST_P(EnemyStats, HealthAndDamageFollowKindStageDivisorAndMode) {
  const StatCase c = GetParam();
  // Stage and mode must be in place before Spawn, because the stats are read straight after it
  // with no frame in between.
  GM::stage = c.stage;
  GM::isHard = c.hard;
  auto& e = Spawn(c.id, 30);
  EXPECT_FLOAT_EQ(e.HealthMaxEnemy, c.health);
  EXPECT_FLOAT_EQ(e.localHealthEnemy, c.health);
  EXPECT_EQ(e.damageEnemy, c.damage);
}

// Health is written as base times stage factor: kind 27 on hard stage 30 has 2 * 4000 * 42 =
// 336000. Pairs of neighbouring stages hold both sides of a change: from 40 to 41 kind 0 goes from
// 240 damage to 328, and from 60 to endless 61 its health factor falls from 600 to 45.
INSTANTIATE_TEST_SUITE_P(
    Table, EnemyStats,
    ::testing::Values(StatCase{0, 1, false, 500, 6}, StatCase{0, 1, true, 1000, 6},    // hard: health only
                      StatCase{0, 40, false, 500 * 100, 240}, StatCase{0, 41, false, 500 * 120, 328},  // divisor 3
                      StatCase{0, 60, false, 500 * 600, 720}, StatCase{0, 61, false, 500 * 45, 366},  // endless
                      StatCase{0, 21, false, 500 * 12, 126},  // stage 21 falls back below 20
                      StatCase{15, 5, false, 400 * 2.5f, 0},  // archers: their arrows carry the damage
                      StatCase{27, 30, true, 2 * 4000 * 42, 7500}, StatCase{30, 55, false, 30000 * 450, 20625}));

struct DropCase {
  int roll;
  int dog;
  int coinsMin, coinsMax, attack, defence;
};

class DropRoll : public EnemyTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropRoll, BoundariesOfCoinsAndBuffs) {
  const DropCase c = GetParam();
  GM::Dog = c.dog;
  auto& e = Spawn(0, 30);
  // The roll is copied into the lambda, so the enemy gets the same number however often it asks.
  e.dropRoll = [r = c.roll] { return r; };
  e.Hit_Player(100000, true, 2);
  // Drops may appear over several frames, so they are counted after a second and not right after
  // the hit.
  Run(1);
  EXPECT_GE(spawned[0], c.coinsMin);
  EXPECT_LE(spawned[0], c.coinsMax);
  EXPECT_EQ(spawned[1], c.attack);
  EXPECT_EQ(spawned[2], c.defence);
}

// Both ends of each range are listed: 0 to 30 gives coins, 31 to 90 nothing, 91 to 93 an attack
// buff, 94 to 96 a defence buff, and 97 nothing again. With Dog at 1 the coins reach up to 50, so
// a roll of 31 pays while 51 does not.
INSTANTIATE_TEST_SUITE_P(Table, DropRoll,
                         ::testing::Values(DropCase{0, 0, 1, 2, 0, 0}, DropCase{30, 0, 1, 2, 0, 0},
                                           DropCase{31, 0, 0, 0, 0, 0}, DropCase{90, 0, 0, 0, 0, 0},
                                           DropCase{91, 0, 0, 0, 1, 0}, DropCase{92, 0, 0, 0, 1, 0},
                                           DropCase{93, 0, 0, 0, 1, 0}, DropCase{94, 0, 0, 0, 0, 1},
                                           DropCase{95, 0, 0, 0, 0, 1}, DropCase{96, 0, 0, 0, 0, 1},
                                           DropCase{97, 0, 0, 0, 0, 0}, DropCase{50, 1, 1, 2, 0, 0},
                                           DropCase{51, 1, 0, 0, 0, 0}, DropCase{31, 1, 1, 2, 0, 0}));

TEST_F(EnemyTest, CoinDropIsOneOrTwoCoinsAndBossDropsEightMore) {
  int seen[3] = {0, 0, 0};
  for (int i = 0; i < 20; ++i) {
    // The counter adds up over all enemies, so it restarts for each kill.
    spawned[0] = 0;
    auto& e = Spawn(0, 30);
    e.dropRoll = [] { return 0; };
    e.Hit_Player(100000, true, 2);
    Run(0.5f);
    ASSERT_GE(spawned[0], 1);
    ASSERT_LE(spawned[0], 2);
    // The two assertions above keep this index within the array; slot 0 is never used.
    ++seen[spawned[0]];
  }
  // Twenty kills make it very unlikely that only one of the two amounts turns up: about 2 in a
  // million if both are equally likely.
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(seen[2], 0);

  spawned[0] = 0;
  auto& boss = Spawn(BossId(1), 30);
  boss.dropRoll = [] { return 50; };  // no ordinary drop
  boss.Hit_Player(100000000, true, 2);
  EXPECT_TRUE(GM::isBossDeath);
  // Eight coins at 0.05 s apart need about 0.4 s, so 0.6 s lets the last one out and would also
  // show a ninth.
  Run(0.6f);
  EXPECT_EQ(spawned[0], 8) << "one boss coin every 0.05 s";
}

TEST_F(EnemyTest, EnemyKilledOnceWhateverFollows) {
  auto& e = Spawn(3, 30);
  int killed = 0;
  eng::GameObject* sender = nullptr;
  e.EnemyKilled.Subscribe([&](eng::GameObject* o) {
    ++killed;
    sender = o;
  });
  e.dropRoll = [] { return 99; };
  // Kind 3 starts with 600 here: 599 leaves it alive with 1, and the next single point kills it.
  e.Hit_Player(599, false, 0);
  EXPECT_EQ(killed, 0);
  e.Hit_Player(1, false, 0);
  EXPECT_EQ(killed, 1);
  EXPECT_EQ(sender, &e.gameObject());
  const float after = e.HealthMaxEnemy;
  e.Hit_Player(50, true, 2);
  e.Hit_Player(50, false, 1);
  // The win makes living enemies hit themselves; one that is already dead must not raise its event
  // a second time.
  GM::isWin = true;
  Run(0.2f);
  EXPECT_EQ(killed, 1);
  EXPECT_FLOAT_EQ(e.HealthMaxEnemy, after - 100) << "later hits still lower the health";
  EXPECT_EQ(physics.ragdolls.size(), 1u) << "the death ran once";
}

TEST_F(EnemyTest, DeadEnemyLeavesAllEnemyAndFadesOut) {
  auto& e = Spawn(0, 5);
  eng::Handle<eng::GameObject> obj(e.gameObject());
  e.dropRoll = [] { return 99; };
  e.Hit_Player(100000, false, 1);
  Frame();
  // The enemy leaves the list within a frame of dying, long before its body is gone, so a fading
  // corpse does not count as standing.
  EXPECT_TRUE(GM::AllEnemy.empty());
  // Ragdoll fling: push (±0.7, 1.5) x 8000..8999 for wayDeath 1.
  ASSERT_EQ(physics.ragdolls.size(), 1u);
  const eng::Vec2 f = physics.ragdolls[0].force;
  EXPECT_GE(f.y / 1.5f, 7999.0f);
  EXPECT_LT(f.y / 1.5f, 9000.0f);
  // The push is k * (0.7, 1.5), so x follows from y: k = 8000 gives (5600, 12000).
  EXPECT_NEAR(f.x, f.y * 0.7f / 1.5f, 0.01f) << "flung away from the fighter on its left";
  // 1.3 s to the first fade step, then 21 steps of 0.1 s.
  Run(1.3f + 1.8f);
  // The fade ends about 1.3 + 2.1 = 3.4 s after death: the body is still there at 3.1 s and gone
  // by 3.5 s.
  EXPECT_TRUE(obj);
  Run(0.4f);
  EXPECT_FALSE(obj);
}

// The last argument of Hit_Player picks the death. The fighter stands at 10 with one enemy on
// either side, so the sign of each force also shows that bodies fly away from it.
TEST_F(EnemyTest, DeathKindsByWayDeath) {
  fighter->transform().setPosition({10, 0});
  auto& hard = Spawn(0, 12);
  hard.dropRoll = [] { return 99; };
  hard.Hit_Player(100000, true, 0);
  ASSERT_EQ(physics.ragdolls.size(), 1u);
  const float k = physics.ragdolls[0].force.y / 1.5f;
  EXPECT_GE(k, 9999.0f);
  EXPECT_LT(k, 14000.0f);
  EXPECT_GT(physics.ragdolls[0].force.x, 0) << "right of the fighter: flung right";

  auto& burst = Spawn(0, 8);
  burst.dropRoll = [] { return 99; };
  burst.Hit_Player(100000, true, 2);
  ASSERT_EQ(physics.explosions.size(), 1u);
  EXPECT_LT(physics.explosions[0].force.x, 0) << "left of the fighter";
  EXPECT_EQ(Clip(burst), t::Kind(0).AnimationName[2]);
  EXPECT_GE(physics.collidersOff, 2);
}

TEST_F(EnemyTest, LyingEnemyIsNotRelaunchedButStillHurt) {
  auto& e = Spawn(0, 30);
  // A hit with true as its second argument launches the enemy straight up and lays it down, which
  // sets isNga. The second such hit must add no force, yet still take its 10 health.
  e.Hit_Player(10, true, 0);
  ASSERT_EQ(physics.forces.size(), 1u);
  EXPECT_EQ(physics.forces[0].force.x, 0);
  EXPECT_GE(physics.forces[0].force.y, 100);
  EXPECT_LT(physics.forces[0].force.y, 140);
  EXPECT_TRUE(e.isNga);
  EXPECT_EQ(Clip(e), "CR_nga");
  const float before = e.HealthMaxEnemy;
  e.Hit_Player(10, true, 0);
  EXPECT_EQ(physics.forces.size(), 1u);
  EXPECT_FLOAT_EQ(e.HealthMaxEnemy, before - 10);
}

TEST_F(EnemyTest, DamageTakesTheGlobalMultiplierAndEmptiesTheBar) {
  GM::hesotangdame = 2;
  auto& e = Spawn(0, 30);
  auto& bar = e.gameObject().AddComponent<game::EnemyHealthBar>();
  e.ClipHealthEnemy = &bar;
  e.Hit_Player(100, false, 0);
  // 100 damage doubled takes 200 of 500.
  EXPECT_FLOAT_EQ(e.HealthMaxEnemy, 300);
  // The clip is the share lost, not the share left: 200 / 500 = 0.4.
  EXPECT_FLOAT_EQ(bar.clipX, 0.4f);
  EXPECT_TRUE(e.isNotSkill);
  EXPECT_EQ(Clip(e), "Cr_hit");
}

TEST_F(EnemyTest, ComboSwitchesToTheSecondAttackOnlyAfterChuyen) {
  for (bool withChuyen : {false, true}) {
    SCOPED_TRACE(withChuyen ? "with chuyen" : "without chuyen");
    // The third argument decides whether the attack clip carries the "chuyen" event; without it
    // the first attack only repeats.
    auto& e = Spawn(0, 0.5f, withChuyen);
    std::vector<std::string> started;
    std::string last;
    for (int i = 0; i < 120; ++i) {
      Frame();
      const std::string now(Clip(e));
      if (now != last || (e.skeletonAnimationHead->animationTime() < 0.02f && now != "Cr_Walk"))
        if (started.empty() || started.back() != now || now != last) started.push_back(now);
      last = now;
    }
    const bool sawSecond = std::find(started.begin(), started.end(), "Cr_attack_2") != started.end();
    EXPECT_EQ(sawSecond, withChuyen);
    EXPECT_GE(fighterLink.hits.size(), 2u) << "the attack event lands on the fighter in reach";
    // 6 is kind 0's damage on stage 1, as in the stats table.
    EXPECT_EQ(fighterLink.hits[0], 6);
    engine.Destroy(e.gameObject());
    GM::AllEnemy.clear();
    // Emptied so that the next pass checks the blows of its own enemy.
    fighterLink.hits.clear();
    Frame();
  }
}

TEST_F(EnemyTest, WalksTowardsTheFighterAndFacesIt) {
  fighter->transform().setPosition({0, 0});
  auto& e = Spawn(3, 5);
  e.speed = 1.5f;
  Run(1);
  EXPECT_NEAR(e.transform().position().x, 5 - 1.5f, 0.05f);
  EXPECT_EQ(Clip(e), "Chay_Walk");
  EXPECT_TRUE(e.skeletonAnimationHead->flipX()) << "walking left";
}

TEST_F(EnemyTest, NoFighterWithin25UnitsNoWalking) {
  // The fighter is more than 25 units off. Moving it to 2 makes the distance 24, and the enemy
  // finds its target and starts walking within 0.2 s.
  auto& e = Spawn(0, 26);
  Run(0.5f);
  EXPECT_FLOAT_EQ(e.transform().position().x, 26);
  EXPECT_FALSE(e._target);
  fighter->transform().setPosition({2, 0});
  Run(0.2f);
  EXPECT_TRUE(e._target);
  EXPECT_LT(e.transform().position().x, 26);
}

TEST_F(EnemyTest, BounceThenGetUpOnThePlatform) {
  eng::GameObject& ground = engine.CreateObject("ground");
  ground.setTag("Platform");
  // The kinds have different clip rows, which is why the get-up clip is looked up from the row's
  // count and not by a fixed index.
  for (int id : {0, 15, 22}) {
    SCOPED_TRACE(id);
    // Leaves the launch as force 0 and the bounce as force 1 for each kind.
    physics.forces.clear();
    auto& e = Spawn(id, 3);
    e.Hit_Player(1, true, 0);
    ASSERT_TRUE(e.isNga);
    e.OnCollisionEnter2D(ground);
    ASSERT_EQ(physics.forces.size(), 2u);
    const eng::Vec2 bounce = physics.forces[1].force;
    EXPECT_GT(bounce.x, 0) << "right of the fighter: bounced right";
    // The bounce is k * (0.6, 1.2) with k from 100 to 150: k = 100 gives (60, 120).
    EXPECT_NEAR(bounce.y / bounce.x, 2, 1e-4);
    EXPECT_GE(bounce.x / 0.6f, 99.9f);
    EXPECT_LT(bounce.x / 0.6f, 150);
    EXPECT_EQ(e.countNga, 1);
    EXPECT_TRUE(e.isNga);
    // The first landing bounced it and kept it lying; the second one starts the get-up and adds no
    // force.
    e.OnCollisionEnter2D(ground);
    EXPECT_FALSE(e.isNga);
    EXPECT_EQ(physics.forces.size(), 2u);
    const t::AnimationRow& clips = t::Kind(id).AnimationName;
    EXPECT_EQ(Clip(e), clips[clips.count - 1]) << "the get-up is the last clip of its row";
    // isComplete stays false while the get-up plays, and only the end of that clip sets it again.
    EXPECT_FALSE(e.isComplete);
    Run(0.6f);
    EXPECT_TRUE(e.isComplete) << "the get-up's completion frees it";
    e.OnCollisionEnter2D(ground);
    EXPECT_EQ(physics.forces.size(), 2u) << "standing: the ground does nothing";
  }
}

TEST_F(EnemyTest, TheEndPushesBackIntoTheArena) {
  eng::GameObject& right = engine.CreateObject("wallR");
  right.setTag("TheEnd");
  right.transform().setPosition({19, 0});
  eng::GameObject& left = engine.CreateObject("wallL");
  left.setTag("TheEnd");
  left.transform().setPosition({-6, 0});
  auto& e = Spawn(0, 18.7f);
  // The contacts are handed over directly, so the enemy can touch both walls from 18.7: the wall
  // at 19 pushes it left and the one at -6 pushes it right.
  e.OnCollisionEnter2D(right);
  e.OnCollisionEnter2D(left);
  ASSERT_EQ(physics.forces.size(), 2u);
  EXPECT_EQ(physics.forces[0].force, (eng::Vec2{-200, 0}));
  EXPECT_EQ(physics.forces[1].force, (eng::Vec2{200, 0}));
  auto& boss = Spawn(BossId(1), 18.7f);
  boss.OnCollisionEnter2D(right);
  EXPECT_EQ(physics.forces.size(), 2u) << "bosses ignore the walls";
}

TEST_F(EnemyTest, WinMakesEveryLivingEnemyExplode) {
  std::vector<game::EnemyController*> all;
  int killed = 0;
  // Three ordinary kinds and boss 1, which explains four death events but only three explosions.
  for (int id : {0, 7, 16, 25}) {
    all.push_back(&Spawn(id, 4 + static_cast<float>(id) * 0.1f));
    all.back()->dropRoll = [] { return 99; };
    all.back()->EnemyKilled.Subscribe([&](eng::GameObject*) { ++killed; });
  }
  GM::isWin = true;
  Frame();
  for (auto* e : all) EXPECT_TRUE(e->isdeath);
  EXPECT_EQ(killed, 4);
  EXPECT_EQ(physics.explosions.size(), 3u) << "ordinary enemies burst; the boss is never ragdolled";
  EXPECT_TRUE(GM::isBossDeath) << "a boss killed by the self-hit still counts";
  Frame();
  EXPECT_TRUE(GM::AllEnemy.empty());
}

TEST_F(EnemyTest, ArcherShootsFromItsAttackPointTowardsTheFighter) {
  fighter->transform().setPosition({0, 0});
  auto& e = Spawn(15, 0.5f);
  // The reach is widened to 4 so that the archer shoots from where it stands at 0.5.
  e.distanceAttack = 4;
  Run(0.3f);
  EXPECT_EQ(Clip(e), "Cr_attack");
  ASSERT_GE(spawned[3], 1);
  ASSERT_FALSE(physics.forces.empty());
  EXPECT_EQ(physics.forces[0].force, (eng::Vec2{-400, 0})) << "right of the fighter: shoots left";
  // Matches the stats table, where an archer's own damage is 0.
  EXPECT_TRUE(fighterLink.hits.empty()) << "an archer's blow is its arrow";
}

TEST_F(EnemyTest, TintSlotsBlueOrangeOrNone) {
  for (int id : {0, 4, 5, 13}) {
    auto& e = Spawn(id, 30);
    const auto& sk = e.skeletonAnimationHead->skeleton();
    // Looks the slot up by name, since the slot to tint differs between kinds.
    const auto slotColor = [&](std::string_view s) { return sk.slotTint(sk.FindSlot(s)); };
    const eng::Color want = t::Kind(id).tint == t::Tint::Blue     ? eng::Color{0, 0, 1, 1}
                            : t::Kind(id).tint == t::Tint::Orange ? eng::Color{1, 0.6f, 0, 1}
                                                                                        : eng::Color::White();
    EXPECT_EQ(slotColor("Creep_hand6"), want) << id;
    // Kind 13 carries its tint on "en" in place of "Creep_head", which must then stay white.
    EXPECT_EQ(slotColor(id == 13 ? "en" : "Creep_head"), want) << id;
    if (id == 13) {
      EXPECT_EQ(slotColor("Creep_head"), eng::Color::White());
    }
  }
}

}  // namespace

namespace {

// A splash on every hit, from copies made when the first enemy starts: a hit builds nothing, and
// a copy that has run its course comes back as it was built rather than faded and grown.
TEST_F(EnemyTest, BloodSplashesAreTakenBackAndReusedAsBuilt) {
  auto& e = Spawn(0, 1);
  // Far more health than the hits can take, so that no death mixes with the splashes.
  e.HealthMaxEnemy = e.localHealthEnemy = 1e9f;
  // Copies built by the spawn alone; comparing with this number later shows whether a hit had to
  // build another.
  const int warm = spawned[6];
  EXPECT_EQ(warm, game::EffectPool::kWarmCopies);
  auto shown = [&] {
    std::vector<eng::GameObject*> out;
    for (eng::GameObject* o : engine.objects())
      if (o->name() == "test/item6" && o->activeSelf()) out.push_back(o);
    return out;
  };
  e.Hit_Player(10, false, 0);
  e.Hit_Player(10, false, 0);
  const auto two = shown();
  ASSERT_EQ(two.size(), 2u) << "one splash per hit, both showing";
  // Spoils one copy on purpose, so that its reuse has to restore the scale.
  two[0]->transform().setLocalScale({3, 3});
  for (int i = 0; i < 60; ++i) Frame();  // past the 0.8 s of a splash
  EXPECT_TRUE(shown().empty());
  // As many hits as there are warm copies, so every copy is in use at once and the spoiled one
  // must be among them.
  for (int i = 0; i < game::EffectPool::kWarmCopies; ++i) e.Hit_Player(10, false, 0);
  EXPECT_EQ(spawned[6], warm) << "the hits of a crowded blow build nothing";
  EXPECT_TRUE(two[0]->activeSelf());
  EXPECT_EQ(two[0]->transform().localScale(), (eng::Vec2{1, 1}));
}

}  // namespace
