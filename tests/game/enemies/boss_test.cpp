// The six bosses: boss 4's phase cycle and its immunity outside "met", boss 3's bands, laser and
// push, boss 5's wait and alternation, boss 1's reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "enemy_fixture.h"
#include "game/battle/effect_pool.h"

namespace {

using enemy_test::EnemyTest;
using enemy_test::GM;
using game::enemy_tables::BossId;


// Spawns one boss at a chosen x, steps the engine frame by frame and checks the clips it plays,
// the forces and velocities recorded by the fake physics, and the hits recorded for the fighter.
// Tests reach the boss through one shared pointer, which has to be set from Spawn before the clip
// helper is used. Laser tests also choose what the ray reports, so a shot can land on the fighter
// or on a wall without real collision. Where a test runs several bosses in turn, it destroys each
// one and clears GM::AllEnemy before the next.
class BossTest : public EnemyTest {
 public:
  using EnemyTest::Frame;
  // Not owned: engine.Destroy leaves it stale, so each loop pass assigns it again from Spawn.
  game::EnemyController* boss = nullptr;
  /// Copies named `name` shown now (parked pool copies wait hidden).
  long Shown(std::string_view name) const {
    return std::count_if(engine.objects().begin(), engine.objects().end(), [name](const eng::GameObject* o) {
      return o->name() == name && o->activeSelf() && !o->isDestroying();
    });
  }
  // Notes a clip only when its name differs from the last one noted, so a clip that loops or
  // restarts under the same name appears once.
  std::vector<std::string> ClipsFor(float seconds, float dt = kFrame) {
    std::vector<std::string> seen;
    for (float t = 0; t < seconds; t += dt) {
      Frame(dt);
      const std::string now(boss->skeletonAnimationHead->animationName());
      if (seen.empty() || seen.back() != now) seen.push_back(now);
    }
    return seen;
  }
};

TEST_F(BossTest, Boss4IsHurtOnlyWhileExhausted) {
  boss = &Spawn(BossId(4), 0.1f);
  // HealthMaxEnemy is the value that hits lower, so it serves here as the remaining health.
  const float full = boss->HealthMaxEnemy;
  boss->Hit_Player(1000, true, 0);
  EXPECT_FLOAT_EQ(boss->HealthMaxEnemy, full);
  int killed = 0;
  boss->EnemyKilled.Subscribe([&](eng::GameObject*) { ++killed; });
  // Walk through attack1, the volley, attack3 and the ultimate to "met".
  const auto seen = ClipsFor(6);
  const std::vector<std::string> want{"attack1", "attack2", "attack3", "ulti", "met"};
  ASSERT_GE(seen.size(), want.size());
  // Only the first five names are compared, but the boss must still be in "met" when the 6 s end,
  // or the next check fails.
  EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 5), want);
  EXPECT_TRUE(boss->isMet);
  EXPECT_EQ(boss->AttackOfBoss4, 7);
  EXPECT_EQ(spawned[5], 3) << "three falling shots";
  ASSERT_GE(physics.forces.size(), 3u);
  // The three shots fan out in a fixed order: down-left, straight down, down-right, all with the
  // same downward force.
  EXPECT_EQ(physics.forces[0].force, (eng::Vec2{-200, -200}));
  EXPECT_EQ(physics.forces[1].force, (eng::Vec2{0, -200}));
  EXPECT_EQ(physics.forces[2].force, (eng::Vec2{200, -200}));
  boss->Hit_Player(1000, true, 0);
  EXPECT_FLOAT_EQ(boss->HealthMaxEnemy, full - 1000);
  // 5 s after the first "met" pass: "len", "up" rises, then "normal" 3 s later restarts the cycle.
  std::vector<std::string> after;
  // The frame limit only keeps a stuck cycle from looping forever; the list then lacks "attack1"
  // and the comparison below fails.
  for (int i = 0; i < 60 * 12 && (after.empty() || after.back() != "attack1"); ++i) {
    Frame();
    const std::string now(boss->skeletonAnimationHead->animationName());
    if (after.empty() || after.back() != now) after.push_back(now);
  }
  // "met" comes first because the boss is still exhausted when this recording starts.
  EXPECT_EQ(after, (std::vector<std::string>{"met", "up", "dung im", "attack1"}));
  EXPECT_FALSE(boss->isMet);
  EXPECT_EQ(boss->AttackOfBoss4, 0);
  boss->Hit_Player(1000, true, 0);
  // The total still shows just the one hit taken during "met": immunity is back as soon as the
  // cycle restarts.
  EXPECT_FLOAT_EQ(boss->HealthMaxEnemy, full - 1000);
  EXPECT_EQ(killed, 0);
}

TEST_F(BossTest, Boss4WalksAtAFixedPace) {
  boss = &Spawn(BossId(4), 5);
  // A speed of 9 would carry the boss 9 units in this second; it covers 1.5, so its pace does not
  // come from this field.
  boss->speed = 9;
  Run(1);
  EXPECT_NEAR(boss->transform().position().x, 5 - 1.5f, 0.05f);
}

TEST_F(BossTest, Boss3PicksItsAttackByBand) {
  struct Band {
    float at;
    const char* clip;
  };
  // Spawn x and expected clip: 20 fires the laser, 8 throws bombs, 2 strikes, and 23 lies outside
  // the attack bands and leaves it idle.
  for (Band b : {Band{20, "attack"}, Band{8, "attack3"}, Band{2, "attack2"}, Band{23, "dung im2"}}) {
    SCOPED_TRACE(b.at);
    boss = &Spawn(BossId(3), b.at);
    Frame();
    EXPECT_EQ(boss->skeletonAnimationHead->animationName(), b.clip);
    EXPECT_FLOAT_EQ(boss->transform().position().x, b.at) << "boss 3 never walks";
    engine.Destroy(boss->gameObject());
    GM::AllEnemy.clear();
    Frame();
  }
}

// The fighter stands at 3 and the boss at 1, so a push away from the boss would have a positive x;
// the expected -7.5 shows that the direction is fixed.
TEST_F(BossTest, Boss3StrikePushesTheFighterLeftEvenFromItsRight) {
  fighter->transform().setPosition({3, 0});
  boss = &Spawn(BossId(3), 1);
  Run(0.4f);
  ASSERT_FALSE(fighterLink.hits.empty());
  EXPECT_EQ(fighterLink.hits[0], boss->damageEnemy);
  ASSERT_FALSE(physics.velocities.empty());
  EXPECT_EQ(physics.velocities[0].force, (eng::Vec2{-7.5f, 4}));
  ASSERT_FALSE(fighterLink.banra.empty());
  EXPECT_TRUE(fighterLink.banra[0]);
  // A second strike would set isBanra again and hide the reset that the last check looks for.
  fighter->transform().setPosition({12, 0});  // out of reach: no further strike
  Run(1.1f);
  EXPECT_FALSE(fighterLink.banra.back()) << "isBanra back to false after 1 s";
}

TEST_F(BossTest, Boss3ThrowsBombsIntoAllBoom) {
  boss = &Spawn(BossId(3), 8);
  Run(0.4f);
  ASSERT_EQ(spawned[4], 1);
  EXPECT_EQ(GM::AllBoom.size(), 1u);
  ASSERT_FALSE(physics.forces.empty());
  const eng::Vec2 f = physics.forces.back().force;
  // The throw is k * (-0.5, 0.866), 60 degrees above the left. Dividing x by 0.5 gives k back,
  // which lies in 200 to 600: k = 300 gives (-150, 259.8). The lower bound of 199.9 allows for
  // float rounding.
  EXPECT_NEAR(f.y / -f.x, 0.866f / 0.5f, 1e-3);
  EXPECT_GE(-f.x / 0.5f, 199.9f);
  EXPECT_LT(-f.x / 0.5f, 600);
}

TEST_F(BossTest, LaserBurnsOnlyWhileLiveAndOnlyThePlayer) {
  boss = &Spawn(BossId(3), 20);
  physics.rayHit = fighter;
  physics.rayPoint = {0, 0.5f};
  Run(0.35f);  // aimed ("attack 1" at 0.2 s) but not fired
  EXPECT_EQ(fighterLink.total, 0);
  EXPECT_TRUE(physics.lastRayIgnoredEnemy);
  EXPECT_FLOAT_EQ(physics.lastRayLength, 100);
  Run(0.1f);  // fired at 0.4 s
  EXPECT_TRUE(boss->isLaze);
  EXPECT_GT(fighterLink.total, 0);
  EXPECT_EQ(Shown("test/item7"), 1) << "one impact effect";
  // The damage so far is kept because the ray is about to report a wall, after which the sum must
  // stand still.
  const long long burning = fighterLink.total;
  eng::GameObject& wall = engine.CreateObject("wall");
  wall.setTag("Platform");
  physics.rayHit = &wall;
  Run(0.2f);
  EXPECT_EQ(fighterLink.total, burning) << "a ray stopped by something else hurts nobody";
}

// The impact outlives a shot by 0.2 s: the next shot's impact must replace it, and a boss that
// goes must take its impact along (back to the battle's pool), or one is left shown for good.
TEST_F(BossTest, LaserImpactsNeverOutliveTheirShotOrTheBoss) {
  boss = &Spawn(BossId(3), 20);
  physics.rayHit = fighter;
  physics.rayPoint = {0, 0.5f};
  long most = 0;
  int shots = 0;
  bool hitting = false;
  for (int i = 0; i < 60 * 12; ++i) {
    Frame();
    most = std::max(most, Shown("test/item7"));
    // Counts the moments isEff turns on, not the frames it stays on, so one long burn is one shot.
    if (boss->isEff && !hitting) ++shots;
    hitting = boss->isEff;
  }
  ASSERT_GE(shots, 3) << "several shots";
  EXPECT_EQ(most, 1);
  EXPECT_LE(spawned[7], game::EffectPool::kFewCopies) << "the impacts are the pool's copies";
  engine.Destroy(boss->gameObject());
  GM::AllEnemy.clear();
  Frame();
  EXPECT_EQ(Shown("test/item7"), 0);
}

TEST_F(BossTest, ABossKilledBetweenAimingAndFiringTakesItsLasersLinesAlong) {
  boss = &Spawn(BossId(3), 20);
  // Aim line and beam get templates of their own, so that both exist as objects the test can
  // follow.
  boss->Laze = templates[5];
  boss->childLaze = templates[6];
  physics.rayHit = fighter;
  Run(0.3f);  // aimed at 0.2 s, fires at 0.4 s
  ASSERT_TRUE(boss->lazeBoss3 && boss->childLazeBoss3);
  // Handles, not pointers: the lines may be destroyed along with the boss, and a handle then tests
  // false instead of dangling.
  const eng::Handle<eng::GameObject> aim = boss->lazeBoss3, beam = boss->childLazeBoss3;
  engine.Destroy(boss->gameObject());
  GM::AllEnemy.clear();
  Frame();
  for (const auto& line : {aim, beam}) EXPECT_TRUE(!line || !line->activeSelf()) << "gone, or back in the pool";
}

TEST_F(BossTest, LaserDamageIsTheSameAtEveryFrameRate) {
  for (float fps : {30.0f, 60.0f, 144.0f, 47.0f}) {
    SCOPED_TRACE(fps);
    fighterLink.total = 0;
    boss = &Spawn(BossId(3), 23);  // no band: idle, no events of its own
    physics.rayHit = fighter;
    // The beam is switched on by hand, since at this distance no attack clip would do it.
    boss->isLaze = true;
    const float dt = 1.0f / fps;
    // As many frames as the rate makes one simulated second. A fixed 70 per frame would give 4200
    // at 60 fps but 2100 at 30 and 10080 at 144, far outside the tolerance.
    const int frames = static_cast<int>(std::lround(fps));
    for (int i = 0; i < frames; ++i) Frame(dt);
    EXPECT_NEAR(static_cast<double>(fighterLink.total), 4200.0, 70.0);
    engine.Destroy(boss->gameObject());
    GM::AllEnemy.clear();
    Frame();
  }
}

TEST_F(BossTest, Boss5WaitsThenAlternatesItsAttacks) {
  fighter->transform().setPosition({3, 0});
  boss = &Spawn(BossId(5), 1);
  std::vector<std::pair<std::string, float>> starts;
  std::string last;
  float t = 0;
  for (int i = 0; i < 60 * 8; ++i) {
    Frame();
    t += kFrame;
    const std::string now(boss->skeletonAnimationHead->animationName());
    // Stores the time of each clip change, so the gaps between attacks can be measured afterwards.
    if (now != last) starts.emplace_back(now, t);
    last = now;
  }
  std::vector<std::pair<std::string, float>> attacks;
  for (auto& s : starts)
    if (s.first == "attack" || s.first == "attack 2") attacks.push_back(s);
  ASSERT_GE(attacks.size(), 2u);
  EXPECT_EQ(attacks[0].first, "attack");
  EXPECT_EQ(attacks[1].first, "attack 2");
  EXPECT_NEAR(attacks[0].second, 2.5f, 0.05f);
  // The attacks start near 2.5 s and 5.5 s. A third would be due near 8.5 s, after the 8 s run,
  // which is why exactly two hits are expected below.
  EXPECT_NEAR(attacks[1].second - attacks[0].second, 0.5f + 2.5f, 0.05f) << "clip, then a 2.5 s wait";
  ASSERT_FALSE(physics.velocities.empty()) << "attack 2 knocks back";
  EXPECT_FLOAT_EQ(physics.velocities[0].force.x, 4.5f) << "the fighter on its right goes right";
  EXPECT_FLOAT_EQ(physics.velocities[0].force.y, 3.6f);
  EXPECT_EQ(fighterLink.hits.size(), 2u);
}

TEST_F(BossTest, Boss1StrikesInReachAndDiesWithItsClip) {
  boss = &Spawn(BossId(1), 1.2f);
  boss->distanceAttack = 1.5f;
  Run(0.3f);
  EXPECT_EQ(boss->skeletonAnimationHead->animationName(), "attack");
  EXPECT_EQ(fighterLink.hits.size(), 1u);
  eng::Handle<eng::GameObject> obj(boss->gameObject());
  // A roll of 99 drops nothing, which keeps loot out of the death.
  boss->dropRoll = [] { return 99; };
  boss->Hit_Player(100000000, false, 0);
  Frame();
  EXPECT_EQ(boss->skeletonAnimationHead->animationName(), "die");
  // A boss is not flung as a ragdoll; it stays until its "die" clip has played.
  EXPECT_EQ(physics.ragdolls.size(), 0u);
  Run(0.6f);
  EXPECT_FALSE(obj) << "destroyed when die completes";
}

}  // namespace
