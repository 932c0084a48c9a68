// Bosses against the real fighter in the battle scene, frame by frame as a player sees them:
// boss 3's laser drawn only from its muzzle, boss 4 seen sunk while it is sunk.
#include <gtest/gtest.h>

#include <cmath>

#include "content/real_battle_fixture.h"

#include "content/effects/offscreen_markers.h"
#include "engine/core/draw.h"
#include "engine/core/engine.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/laze_line.h"
#include "game/player/player_controller.h"
#include "game/state/game_manager.h"

namespace {

using GM = game::GameManager;

class BossesInBattle : public content_test::RealBattleTest {
 protected:
  void SetUp() override {
    RealBattleTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenBattle(30, 4, true));
    player->HealthMaxPlayer = player->healthLocal = 1e12f;  // the fighter outlasts the duel
    engine.RunFor(0.5f);
  }
  void Frame() { engine.Step(1 / 60.0f); }
};

// A laser duel at long range: every line on screen starts at the boss's muzzle, and the firing
// line shows only after the shot.
TEST_F(BossesInBattle, Boss3DrawsItsLaserOnlyFromItsMuzzle) {
  game::EnemyController& boss = Spawn(27, 15);
  int fired = 0;
  for (int i = 0; i < 60 * 12; ++i) {
    Frame();
    const eng::GameObject* muzzle = boss.gameObject().FindChild("attack1");
    ASSERT_NE(muzzle, nullptr);
    const eng::Vec2 from = muzzle->transform().position();
    for (eng::GameObject* o : engine.objects()) {
      auto* line = o->GetComponent<game::LazeLine>();
      if (!line || !o->activeInHierarchy() || o->isDestroying() || !line->lit) continue;
      ASSERT_LT(eng::Distance(line->positions[0], from), 0.05f) << o->name() << " at frame " << i;
      fired += line->width > 0.1f;  // the firing line is the wide one
    }
  }
  EXPECT_GT(fired, 0) << "it fired";
}

}  // namespace

namespace {

// Boss 4 through its cycle: from its sink it stays sunk through its exhausted phase, and its rise
// brings it back to the ground, never above it.
TEST_F(BossesInBattle, Boss4IsSeenSunkWhileItIsSunk) {
  game::EnemyController& boss = Spawn(28, 0.2f);
  engine.RunFor(1.0f);
  const float ground = boss.transform().position().y;
  bool sank = false, rose = false;
  float highest = ground;
  for (int i = 0; i < 60 * 40 && !rose; ++i) {
    Frame();
    const float y = boss.transform().position().y;
    if (boss.isMet) {
      sank = true;
      ASSERT_LT(y, ground - 2.3f) << "sunk while exhausted, frame " << i;
    }
    if (sank) highest = std::max(highest, y);
    rose = sank && boss.AttackOfBoss4 == 0;
  }
  ASSERT_TRUE(sank) << "it reached its exhausted phase";
  ASSERT_TRUE(rose) << "and rose again";
  engine.RunFor(1.0f);
  EXPECT_LT(highest, ground + 0.2f) << "never above the ground";
  EXPECT_NEAR(boss.transform().position().y, ground, 0.2f) << "standing again";
}

}  // namespace

namespace {

// Boss 3 lasers from beyond the camera's right edge: a marker at that edge points at it, and
// goes once the boss is in view.
TEST_F(BossesInBattle, AnOffScreenBossIsMarkedAtTheEdgeOfTheView) {
  auto* markers = engine.Find("OffscreenMarkers")->GetComponent<content::OffscreenMarkers>();
  ASSERT_NE(markers, nullptr);
  const eng::Rect view = engine.Find("Main Camera")->GetComponent<eng::Camera>()->viewRect();
  game::EnemyController& boss = Spawn(27, view.x + view.w + 3 - player->transform().position().x);
  engine.RunFor(1.0f);
  markers->Refresh();
  ASSERT_EQ(markers->markers().size(), 1u);
  const auto& m = markers->markers()[0];
  EXPECT_TRUE(m.pointsRight && m.boss);
  EXPECT_TRUE(view.Contains(m.at)) << "drawn inside the view";
  EXPECT_GT(m.at.x, view.x + view.w - 1) << "at its right edge";

  boss.transform().setPosition({view.x + view.w / 2, boss.transform().position().y});
  markers->Refresh();
  EXPECT_TRUE(markers->markers().empty()) << "in view, no marker";
  Spawn(3, -(player->transform().position().x - view.x) - 3);  // a swordsman behind the left edge
  markers->Refresh();
  EXPECT_TRUE(markers->markers().empty()) << "only what shoots is marked";
  Spawn(16, -(player->transform().position().x - view.x) - 3);  // an archer there
  markers->Refresh();
  ASSERT_EQ(markers->markers().size(), 1u);
  EXPECT_FALSE(markers->markers()[0].pointsRight);
}

}  // namespace
