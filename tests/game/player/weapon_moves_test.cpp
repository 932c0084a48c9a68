// The weapon routines: the dispatch table, the sweep's side and reach rules, damage rounding,
// bombs batted to the right, the crossbow's volley, lunges, rains and the clone's placement.
#include <gtest/gtest.h>

#include <map>

#include "engine/audio/audio_service.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/tween/tween_manager.h"
#include "fighter_fixture.h"
#include "game/audio/audio_controller.h"
#include "game/battle/effect_pool.h"
#include "game/player/weapon_dispatch.h"

namespace {

using fighter_test::Fighter;
using GM = game::GameManager;

// Pins the rows that the names alone would get wrong: weapons 1 and 2 run their skill2 routine on
// the clip "skill1" and the reverse, and weapon 4 plays attack3katana on "attack4". Clips that are
// not attacks give an empty name.
TEST(WeaponDispatch, RoutineByWeaponAndClip) {
  const struct {
    int weapon;
    const char* clip;
    const char* routine;
  } cases[] = {
      {0, "attack1", "attack123none"},  {0, "attack5", "attack4none"},    {0, "skill1", "skill1none"},
      {0, "skill2", "skill2none"},      {1, "attack4", "attack4gay"},     {1, "skill1", "skill2gay"},
      {1, "skill2", "skill1gay"},       {2, "skill1", "skill2Claw"},      {2, "skill2", "skill1Claw"},
      {3, "attack3", "attack34Dao"},    {3, "attack4", "attack34Dao"},    {3, "attack5", "attack5Dao"},
      {3, "skill1", "skill1Dao"},       {4, "attack4", "attack3katana"},  {4, "attack3", "attack123none"},
      {4, "skill2", "skill2katana"},    {5, "attack2", "attack4none"},    {5, "attack5", "attack5Cloud"},
      {5, "skill2", "aaCloud"},         {6, "attack3", "attack1234Cross"}, {6, "attack5", "attack5Cross"},
      {6, "skill2", "skill2Cross"},     {7, "skill1", "skill1Pike"},      {7, "skill2", "aaPike"},
      {8, "attack5", "lunge, attack4none"}, {8, "skill1", "skill1Axe"},   {9, "attack3", "attack3Zed"},
      {9, "attack5", "attack5Zed"},     {9, "skill2", "skill2Zed"},       {9, "attack4", "attack123none"},
      {0, "slide", ""},                 {0, "idle", ""},                  {0, "die", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(game::WeaponMoveName(game::AttackMoveFor(c.weapon, c.clip)), c.routine) << c.weapon << " " << c.clip;
}

TEST_F(Fighter, AComboEventHitsThroughTheDispatch) {
  auto& p = Spawn(0);
  // The fighter stands at x = 5, so this enemy is 1 away, inside the fists' reach of 1.3, and the
  // next one is 2 away, outside it.
  auto& near = Enemy(6.0f);
  auto& far = Enemy(7.0f);
  p.OnclickAttack();
  Run(0.25f);  // past "attack" at 0.2 s
  ASSERT_EQ(near.hits.size(), 1u);
  EXPECT_EQ(near.hits[0].damage, 50);
  EXPECT_FALSE(near.hits[0].a);
  EXPECT_EQ(near.hits[0].wayDeath, 1);
  EXPECT_TRUE(far.hits.empty());
  EXPECT_TRUE(p.checkSound);
}

TEST_F(Fighter, EachWeaponSwingsWithItsOwnSoundOncePerComboStep) {
  auto owned = std::make_unique<eng::SilentAudioBackend>();
  eng::SilentAudioBackend& backend = *owned;
  eng::AudioService::Install(engine, std::move(owned));
  auto& audio = engine.CreateObject("Audio").AddComponent<game::AudioController>();
  // Gives every cue a clip object of its own, so that the pointer comparison below can tell which
  // cue was played.
  for (const game::AudioCue& row : game::kAudioCues)
    audio.*row.clip = eng::AudioClip::FromFloat(std::string(row.clipName), 1, std::vector<float>(4410));
  GM::key_sound = 1;
  using A = game::AudioController;
  // Indexed by weapon number. The null entry is weapon 6, for which attack123none must stay
  // silent.
  const eng::AudioClipRef A::*expected[] = {&A::PlayerDam,    &A::PlayerGay,    &A::PlayerClaw, &A::PlayerKatana,
                                            &A::PlayerKatana, &A::PlayerKatana, nullptr,        &A::PlayerKatana,
                                            &A::PlayerAxe,    &A::PlayerClaw};
  auto& p = Spawn(0);
  for (int w = 0; w < 10; ++w) {
    SCOPED_TRACE(w);
    // Only the global weapon index changes; the fighter is still the one spawned with weapon 0, so
    // the routine has to read the index at each swing.
    GM::indexVukhi = w;
    p.checkSound = false;  // a fresh combo step
    const std::size_t before = backend.playCount();
    // The first call plays the sound and sets checkSound; the second finds it set and must add
    // nothing, hence exactly one more play.
    p.attack123none();
    p.attack123none();
    if (!expected[w]) {
      EXPECT_EQ(backend.playCount(), before) << "the crossbow sounds through its dispatch";
    } else {
      ASSERT_EQ(backend.playCount(), before + 1);
      EXPECT_EQ(backend.voices().back().clip.get(), (audio.*expected[w]).get());
    }
    Run(0.1f);  // past the cue's retrigger gap
  }
}

// Each shot of a weapon row is built, as many copies as the row says, when a fighter with that
// weapon starts, and only then: every shot belongs to one weapon, so fighters started one weapon
// after another have warmed exactly the shots of the weapons so far.
TEST_F(Fighter, EachWeaponWarmsTheShotsOfItsRowByTheirTemplatesNames) {
  using game::player_tables::Shot;
  const struct {
    Shot shot;
    const char* name;
  } templates[] = {
      {Shot::Effskill2Claw, "Effskill2Claw"},   {Shot::Effskill2Katana, "Effskill2Katana"},
      {Shot::Effskill1Cloud, "Effskill1Cloud"}, {Shot::Effskill2Cloud, "Effskill2Cloud"},
      {Shot::Bullet1Cross, "Bullet1Cross"},     {Shot::Bullet2Cross, "Bullet2Cross"},
      {Shot::Effskill1Cross, "Effskill1Cross"}, {Shot::Effskill2Cross, "Effskill2Cross"},
      {Shot::Effskill22Cross, "Effskill22Cross"}, {Shot::Effskill2Pike, "Effskill2Pike"},
      {Shot::Effatk5Zed, "Effatk5Zed"},         {Shot::Effskill1Zed, "Effskill1Zed"},
  };
  std::map<Shot, int> warmed;
  for (int w = 0; w < game::player_tables::kWeapons; ++w) {
    SCOPED_TRACE(w);
    Spawn(w);
    // A row may hold unused slots marked None, which name no template and are skipped.
    for (const auto& use : game::player_tables::Weapon(w).shots)
      if (use.shot != Shot::None) warmed[use.shot] = use.copies;
    // Indexing the map yields 0 for a shot whose weapon has not started yet, and 0 is also the
    // number of copies the pool must hold then.
    for (const auto& t : templates)
      EXPECT_EQ(game::EffectPool::Get(engine).copies(*engine.resources().Load(t.name)), warmed[t.shot]) << t.name;
  }
  EXPECT_EQ(warmed.size(), std::size(templates)) << "a shot no weapon warms";
}

// The side test is not symmetric: a distance of exactly 0 counts as right, so only a fighter
// facing right hits an enemy on its own x.
TEST_F(Fighter, AnEnemyAtTheFightersXIsOnTheRight) {
  auto& p = Spawn(0);
  auto& same = Enemy(5.0f);
  p.attack123none();
  EXPECT_EQ(same.hits.size(), 1u);
  p.isright = false;
  p.attack123none();
  EXPECT_EQ(same.hits.size(), 1u) << "facing left misses an enemy exactly at x";
  // Half a unit to the left is hit, which shows that the miss above came from the side rule and
  // not from a swing that never happened.
  auto& left = Enemy(4.5f);
  p.attack123none();
  EXPECT_EQ(left.hits.size(), 1u);
}

TEST_F(Fighter, TheFistsReachEndsAt1Point3) {
  // With the fighter at x = 0 the distance is the enemy's x itself, so no rounding from a
  // subtraction blurs the limit. The limit is exclusive: 1.3 misses and 1.29 hits.
  auto& p = Spawn(0, {0, -1.5f});
  auto& edge = Enemy(1.3f);
  auto& inside = Enemy(1.29f);
  p.attack123none();
  EXPECT_TRUE(edge.hits.empty());
  EXPECT_EQ(inside.hits.size(), 1u);
  // The reach grows to 1.7, so the enemy at 1.3 is now hit. This hit also carries other flags than
  // a plain combo hit: a is true and wayDeath is 0.
  p.attack4none();  // reach + 0.4
  EXPECT_EQ(edge.hits.size(), 1u);
  EXPECT_TRUE(edge.hits[0].a);
  EXPECT_EQ(edge.hits[0].wayDeath, 0);
}

TEST_F(Fighter, SkillDamageTruncates) {
  auto& p = Spawn(3);
  // An odd value leaves a fraction in both skills: one and a half times 101 is 151.5 and half of
  // it is 50.5, which must become 151 and 50, not 152 and 51.
  p.damagePlayer = 101;
  auto& left = Enemy(3.0f);   // 2 to the left: skill2none faces right
  auto& right = Enemy(7.0f);
  p.skill2none();
  EXPECT_TRUE(left.hits.empty());
  ASSERT_EQ(right.hits.size(), 1u);
  EXPECT_EQ(right.hits[0].damage, 151);
  EXPECT_EQ(right.hits[0].wayDeath, 2);
  p.skill1Dao();  // both sides, d/2, and a shove away from the fighter
  ASSERT_EQ(left.hits.size(), 1u);
  EXPECT_EQ(left.hits[0].damage, 50);
  // The last hit is read because this enemy already took one from skill2none.
  EXPECT_EQ(right.hits.back().damage, 50);
  EXPECT_LT(game::ports::Velocity(left.gameObject()).x, 0);
  EXPECT_GT(game::ports::Velocity(right.gameObject()).x, 0);
}

TEST_F(Fighter, BombsAreBattedOnlyToTheRight) {
  auto& p = Spawn(0);
  eng::GameObject& right = Bomb(6.0f);
  // The fighter picks up its bomb target during a frame, so a swing before this one would have
  // nothing to bat.
  Frames(1);  // tracked as _target1
  ASSERT_TRUE(p._target1 == &right);
  p.isright = false;
  p.attack123none();
  Run(1.1f);
  EXPECT_FLOAT_EQ(right.transform().position().x, 6.0f) << "facing left never bats";
  p.isright = true;
  p.attack123none();
  Run(1.1f);
  EXPECT_FLOAT_EQ(right.transform().position().x, 18.8f);
  EXPECT_FLOAT_EQ(right.transform().position().y, 0.8f);

  eng::GameObject& left = Bomb(4.0f);
  player->transform().setPosition({5, -1.5f});
  // Assigned by hand, so that the outcome depends on the bomb's side and not on which bomb the
  // fighter happens to track.
  p._target1 = left;
  p.attack123none();
  Run(1.1f);
  EXPECT_FLOAT_EQ(left.transform().position().x, 4.0f) << "a bomb on the left stays";
}

TEST_F(Fighter, TheCrossbowsVolleyCyclesSteepMiddleFlat) {
  auto& p = Spawn(6);
  const eng::Vec2 expected[] = {{0.7f, -1}, {1.8f, -1.6f}, {3, -2}, {0.7f, -1}};
  for (const eng::Vec2& dir : expected) {
    eng::GameObject* shot = ShownBy("Effskill2Cross", [&] { p.RunMove(game::AttackMoveFor(6, "skill2")); });
    ASSERT_NE(shot, nullptr);
    // The speed is the direction times 400 * 0.02 = 8, so the steep shot leaves at (5.6, -8) and
    // the flat one at (24, -16).
    EXPECT_NEAR(game::ports::Velocity(*shot).x, dir.x * 400 * 0.02f, 1e-4f);
    EXPECT_NEAR(game::ports::Velocity(*shot).y, dir.y * 400 * 0.02f, 1e-4f);
    EXPECT_FLOAT_EQ(game::ports::Velocity(*player).x, -3) << "hops back";
  }
  // The counter keeps growing instead of wrapping, and its remainder by 3 picks the direction: 0
  // steep, 1 middle, 2 flat. The next shot is therefore 4 % 3 = 1, the middle one.
  EXPECT_EQ(p.countskillCross, 4);
  p.isright = false;
  // count 4 -> middle, mirrored
  eng::GameObject* mirrored = ShownBy("Effskill22Cross", [&] { p.RunMove(game::AttackMoveFor(6, "skill2")); });
  ASSERT_NE(mirrored, nullptr);
  // Facing left uses a template of its own and flips only x: -1.8 * 8 = -14.4. The hop back turns
  // round as well, from -3 to 3.
  EXPECT_NEAR(game::ports::Velocity(*mirrored).x, -1.8f * 8, 1e-4f);
  EXPECT_FLOAT_EQ(game::ports::Velocity(*player).x, 3);
}

TEST_F(Fighter, CrossShotsLeaveFromTheShotPointAndExpire) {
  auto& p = Spawn(6);
  ASSERT_TRUE(p.attackOfCross);
  eng::GameObject* shot = ShownBy("Bullet1Cross", [&] { p.attack1234Cross(); });
  ASSERT_NE(shot, nullptr);
  // Compared before any time runs, since the shot is already moving and would leave the shot point
  // on the next step.
  EXPECT_FLOAT_EQ(shot->transform().position().x, p.attackOfCross->transform().position().x);
  EXPECT_NEAR(game::ports::Velocity(*shot).x, 8, 1e-4f);
  Run(1.05f);
  EXPECT_EQ(Count("Bullet1Cross"), 0);
}

TEST_F(Fighter, TheAxeLungesOnEveryOtherSkillHitAndOnItsFifthStep) {
  auto& p = Spawn(8);
  p.skill1Axe();
  EXPECT_NEAR(game::ports::Velocity(*player).x, 300 * 0.02f, 1e-4f);
  // The second hit adds no push, so the speed stays at 6. The third adds another 6 to it and gives
  // 12; no time runs between the calls, so nothing slows the fighter in between.
  p.skill1Axe();
  EXPECT_NEAR(game::ports::Velocity(*player).x, 300 * 0.02f, 1e-4f);
  p.skill1Axe();
  EXPECT_NEAR(game::ports::Velocity(*player).x, 600 * 0.02f, 1e-4f);
  // Clears the 12 left by the skill, so that the fifth step's push of 400 * 0.02 = 8 is measured
  // alone.
  game::ports::SetVelocity(*player, {});
  p.RunMove(game::AttackMoveFor(8, "attack5"));
  EXPECT_NEAR(game::ports::Velocity(*player).x, 400 * 0.02f, 1e-4f);
}

TEST_F(Fighter, TheAxesFifthStepCannotBeInterrupted) {
  auto& p = Spawn(8);
  // One tap for each combo step. The last pass leaves the fighter about 0.4 s into "attack5",
  // which ends within the further 0.2 s run below.
  for (int step = 0; step < 5; ++step) {
    p.OnclickAttack();
    Frames(1);
    Run(0.4f);
  }
  EXPECT_TRUE(p.isAtk4);
  ASSERT_TRUE(p.isComplete);
  p.OnclickAttack();
  EXPECT_TRUE(p.isComplete) << "taps are ignored during the fifth step";
  Frames(1);
  EXPECT_EQ(Clip(), "attack5");
  Run(0.2f);
  EXPECT_EQ(Clip(), "idle");
  EXPECT_FALSE(p.isAtk4);
}

TEST_F(Fighter, TheKatanaRainFallsAroundTheFighterForOneSecondEach) {
  // skill2katana also advances the battle tutorial, so the tutorial is marked as done to leave
  // only the rain.
  GM::Tutorial = 1;
  auto& p = Spawn(4);
  p.skill2katana();
  EXPECT_EQ(Count("Effskill2Katana"), 3);  // the centre drop and the first pair
  Run(1.3f);
  EXPECT_EQ(Count("Effskill2Katana"), 5 * 2) << "the drops of the first 0.3 s are gone";
  // 2.3 s after the start nothing is left. As each drop lives one second, the last pair must have
  // fallen by about 1.3 s.
  Run(1.0f);
  EXPECT_EQ(Count("Effskill2Katana"), 0);
}

TEST_F(Fighter, ThePikeRainKeepsTheSideItStartedOn) {
  auto& p = Spawn(7);
  p.RunMove(game::AttackMoveFor(7, "skill2"));
  // Turns the fighter between the first drop and the second. The second must still land at 5 + 2 =
  // 7, unflipped; if the rain read the current side it would fall on the left.
  p.isright = false;
  eng::GameObject* second = ShownBy("Effskill2Pike", [&] {
    Frames(1);
    Run(0.25f);
  });
  ASSERT_NE(second, nullptr);
  EXPECT_FLOAT_EQ(second->transform().position().x, 7.0f);
  EXPECT_FALSE(second->GetComponent<eng::SkeletonAnimation>()->flipX());
}

TEST_F(Fighter, TheCloudRainDropsPairsThatLastALittleOverHalfASecond) {
  auto& p = Spawn(5);
  p.RunMove(game::AttackMoveFor(5, "skill2"));
  EXPECT_EQ(Count("Effskill2Cloud"), 2);
  // The second pair has fallen and the first is still there. At 0.65 s, after the next run, the
  // first is gone and the second remains.
  Run(0.45f);
  EXPECT_EQ(Count("Effskill2Cloud"), 4);
  Run(0.2f);
  EXPECT_EQ(Count("Effskill2Cloud"), 2);
}

TEST_F(Fighter, TheCloneIsPlacedFourUnitsAheadWithinTheWalkingBounds) {
  const struct {
    float x;
    bool right;
    // The middle value is the side faced and the last one the clone's x. -3 - 4 = -7 is held at -5
    // and 16 + 4 = 20 at 18.5, while 5 + 4 = 9 and 5 - 4 = 1 lie inside the bounds.
    float expected;
  } cases[] = {{-3, false, -5}, {16, true, 18.5f}, {5, true, 9}, {5, false, 1}};
  for (const auto& c : cases) {
    auto& p = Spawn(9, {c.x, -1.5f});  // a fresh fighter and clone for each case
    p.isright = c.right;
    // An unusual value set just before the skill, so that finding it on the clone shows the damage
    // is handed over when the skill is used.
    p.damagePlayer = 777;
    p.skill2Zed();
    eng::GameObject& clone = *p.PlayerPhanThan;
    EXPECT_TRUE(clone.activeSelf());
    EXPECT_FLOAT_EQ(clone.transform().position().x, c.expected) << c.x;
    EXPECT_FLOAT_EQ(clone.transform().position().y, -1.5f);
    EXPECT_EQ(clone.GetComponent<game::PlayerZedController>()->damagePlayer, 777);
    Run(20.1f);
    // The clone is switched off, not destroyed, so the reference taken above can still be read
    // here.
    EXPECT_FALSE(clone.activeSelf());
    eng::Destroy(*player);
  }
}

}  // namespace
