// The zed's shadow clone copies the fighter's inputs in place; weapon skins dress slots by level.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/sprite_atlas.h"
#include "fighter_fixture.h"
#include "game/player/equipment_controller.h"
#include "game/player/weapon_dispatch.h"

namespace {

using fighter_test::Fighter;
using GM = game::GameManager;

// The place is compared exactly, since the clone must not move at all, while the fighter only has
// to end up left of its starting x of 2. Facing is read twice: from the flag and from the sign of
// the x scale.
TEST_F(Fighter, TheCloneTurnsWithTheFighterButStaysInPlace) {
  auto& p = Spawn(9, {2, -1.5f});
  p.skill2Zed();
  Frames(1);
  eng::GameObject& clone = *p.PlayerPhanThan;
  auto& zed = *clone.GetComponent<game::PlayerZedController>();
  // Taken after the summon, so the later comparison is with the place where the clone was put
  // down, not where it lay hidden.
  const float x = clone.transform().position().x;
  p.Playergoleft();
  Run(0.5f);
  EXPECT_FALSE(zed.isright);
  EXPECT_FLOAT_EQ(clone.transform().localScale().x, -1);
  EXPECT_FLOAT_EQ(clone.transform().position().x, x);
  EXPECT_LT(player->transform().position().x, 2) << "the fighter itself walked";
  p.Playergoright();
  Frames(2);
  EXPECT_TRUE(zed.isright);
  EXPECT_FLOAT_EQ(clone.transform().localScale().x, 1);
  EXPECT_EQ(zed.skeletonAnimationHead->animationName(), "idle");
  // No frame runs before the next check, so the idle input must reach the clone within this call.
  p.PlayerIdle();
  EXPECT_EQ(zed.go, -1);
}

TEST_F(Fighter, TheCloneCopiesTapsAndHitsWithTheFightersDamage) {
  auto& zed = SummonClone(1234);
  auto& p = controller();
  auto& nearClone = Enemy(6.1f);  // 2.1 from the clone, out of the fighter's reach
  p.Playergoright();  // the clone faces where the fighter last walked (left until told)
  Frames(1);
  p.PlayerIdle();
  p.OnclickAttack();
  EXPECT_TRUE(zed.attack);
  // The combo clip raises its attack event at 0.2 s, so 0.25 s covers one strike and stops short
  // of the event at 0.35 s.
  Run(0.25f);
  ASSERT_EQ(nearClone.hits.size(), 1u);
  EXPECT_EQ(nearClone.hits[0].damage, 1234);
  EXPECT_FALSE(nearClone.hits[0].a);
  EXPECT_EQ(nearClone.hits[0].wayDeath, 1);
  // 0.65 s after the tap, the 0.5 s clip has ended with no second tap, so the combo must be back
  // at its start.
  Run(0.4f);
  EXPECT_FALSE(zed.attack);
  EXPECT_EQ(zed.a, 0);
}

// The clone runs the clips of its weapon's dispatch row with its own moves: the common hit at its
// fixed reach (2.1 ahead is past the zed's own 2.0), the spin on both sides, its shots timed by
// itself, and no summon of its own.
TEST_F(Fighter, TheCloneStrikesThroughItsWeaponsRowWithItsOwnMoves) {
  // The fixture loads these templates into the fighter's fields only; the clone fires from its
  // own.
  auto& zed = SummonClone(900);
  zed.Effatk5Zed = engine.resources().Load("Effatk5Zed");
  zed.Effskill1Zed = engine.resources().Load("Effskill1Zed");
  // Set directly, without a walk: from the clone at x 4, the enemy at 6.1 is ahead and the one at
  // 3.0 is behind.
  zed.isright = true;
  auto& ahead = Enemy(6.1f);
  auto& behind = Enemy(3.0f);
  // The flag a and wayDeath are compared only for recorded hits, and life is read only in rows
  // that name a shot, so the zeros elsewhere are fillers.
  const struct {
    const char* clip;
    bool hitsAhead, hitsBehind, a;
    int wayDeath;
    const char* shot;
    float life;
  } cases[] = {
      {"attack1", true, false, false, 1, nullptr, 0}, {"attack2", true, false, false, 1, nullptr, 0},
      {"attack4", true, false, false, 1, nullptr, 0}, {"attack3", true, true, true, 0, nullptr, 0},
      {"attack5", false, false, false, 0, "Effatk5Zed", 0.35f}, {"skill1", false, false, false, 0, "Effskill1Zed", 0.5f},
      {"skill2", false, false, false, 0, nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clip);
    ahead.hits.clear();
    behind.hits.clear();
    // Both shot names are counted together, so a row without a shot fails if either kind appears.
    const auto shotsShown = [&] { return Count("Effatk5Zed") + Count("Effskill1Zed"); };
    const int shotsBefore = shotsShown();
    // RunMove is called directly, so hits and shots are checked without playing the clip or
    // waiting for its event. Rows without a shot still pass a name here, because ShownBy is what
    // runs the move; its result then goes unused.
    eng::GameObject* shot = ShownBy(c.shot ? c.shot : "Effatk5Zed", [&] {
      zed.RunMove(game::AttackMoveFor(game::player_tables::kCloneWeapon, c.clip));
    });
    EXPECT_EQ(ahead.hits.size(), c.hitsAhead ? 1u : 0u);
    EXPECT_EQ(behind.hits.size(), c.hitsBehind ? 1u : 0u);
    for (const auto* hits : {&ahead.hits, &behind.hits})
      for (const auto& hit : *hits) {
        EXPECT_EQ(hit.damage, 900);
        EXPECT_EQ(hit.a, c.a);
        EXPECT_EQ(hit.wayDeath, c.wayDeath);
      }
    if (!c.shot) {
      EXPECT_EQ(shotsShown(), shotsBefore);
      continue;
    }
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->name(), c.shot);
    EXPECT_GT(game::ports::Velocity(*shot).x, 0) << "pushed the way the clone faces";
    // Brackets the shot's lifetime: for 0.35 s it must still show at 0.30 s and be hidden at 0.40
    // s. The pointer stays usable because a spent copy is hidden for reuse, not destroyed.
    Run(c.life - 0.05f);
    EXPECT_TRUE(shot->activeInHierarchy());
    Run(0.1f);
    EXPECT_FALSE(shot->activeInHierarchy());
  }
}

// Spawn leaves the clone inactive and nothing summons it here. The flag is checked before another
// frame runs, so it has to be set by the forwarded call itself.
TEST_F(Fighter, TheCloneHearsInputsWhileHidden) {
  auto& p = Spawn(9);
  auto& zed = *p.PlayerPhanThan->GetComponent<game::PlayerZedController>();
  p.OnclickSkill1();
  EXPECT_TRUE(zed.skill1);
  EXPECT_FALSE(p.PlayerPhanThan->activeSelf());
}

const char* const kSkinRig = R"({
  "bones": [ {"name": "root"}, {"name": "hand", "parent": "root"} ],
  "slots": [ {"name": "blade", "bone": "hand"}, {"name": "guard", "bone": "hand"} ]
})";

TEST(WeaponSkin, ShowsTheRegionsOfTheUpgradeLevelAndLevelZeroWhenNotOwned) {
  // This test does not use the fighter fixture, so it has to reset the static game state itself.
  game::GameManager::ResetToInitialValues();
  eng::Engine engine;
  auto& atlas = eng::SpriteAtlas::Get(engine);
  // Only the regions of levels 0 and 3 are registered, the two levels this test displays.
  for (const char* name : {"sword_blade_0", "sword_blade_3", "sword_guard_0", "sword_guard_3"})
    atlas.Register(name, {0.8f, 0.2f}, [](eng::Painter&) {});
  auto rig = eng::SkeletonLoader::Parse(kSkinRig, "skin.json");
  ASSERT_TRUE(rig) << rig.error;
  eng::GameObject& shown = engine.CreateObject("preview");
  auto& skeleton = shown.AddComponent<eng::SkeletonAnimation>(rig.data);
  auto& skin = shown.AddComponent<game::EquipmentController>();
  skin.typeOfWeapon = 4;
  skin.atlasAsset = &atlas;
  // A region's position in its list is its upgrade level, so four names cover levels 0 to 3.
  skin.attachments = {{"blade", {"sword_blade_0", "sword_blade_1", "sword_blade_2", "sword_blade_3"}},
                      {"guard", {"sword_guard_0", "sword_guard_1", "sword_guard_2", "sword_guard_3"}}};
  GM::levelUpgrade[4] = -1;
  engine.Step(1 / 60.0f);
  EXPECT_EQ(skin.id, 0);
  EXPECT_EQ(skeleton.attachmentName("blade"), "sword_blade_0");
  EXPECT_EQ(skeleton.attachmentName("guard"), "sword_guard_0");
  GM::levelUpgrade[4] = 3;
  // The new level shows only after a step, because the skin picks it up while the engine runs.
  engine.Step(1 / 60.0f);
  EXPECT_EQ(skeleton.attachmentName("blade"), "sword_blade_3");

  GM::levelUpgrade[4] = 5;  // beyond the arrays: a content fault, logged once, slot untouched
  eng::log::Capture log;
  engine.Step(1 / 60.0f);
  engine.Step(1 / 60.0f);
  EXPECT_TRUE(log.Contains("no region for level 5"));
  EXPECT_EQ(skeleton.attachmentName("blade"), "sword_blade_3");
}

}  // namespace
