// The fighter in the real battle scene: every scene reference wired, the HUD buttons reaching its
// handlers (walking held and released, skills locked with their labels, potions), and a death
// opening the loss panel once.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

#include "content/real_battle_fixture.h"

#include "content/game_content.h"
#include "content/player/fighter_effect.h"
#include "content/scenes/gameplay_scene.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/canvas.h"
#include "engine/core/engine.h"
#include "engine/core/painter.h"
#include "engine/anim/skeleton_data.h"
#include "engine/core/random.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/clickable.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/text_label.h"
#include "game/battle/effect_pool.h"
#include "game/player/player_controller.h"
#include "game/player/player_zed_controller.h"
#include "game/state/game_manager.h"

namespace {

using GM = game::GameManager;

// Plays the fighter inside the loaded battle scene, entering through the HUD buttons or by calling
// its handlers directly. SetUp picks the weapon and its level, then opens stage 3 with the spawner
// left running. A button press occupies one pointer slot until Release, which is how holding and
// letting go are told apart. The last test follows effects through the shared pool, where finished
// copies are hidden and reused instead of destroyed.
class FighterInBattle : public content_test::RealBattleTest {
 protected:
  void SetUp() override {
    RealBattleTest::SetUp();
    // Set between the two calls on purpose: the base SetUp resets the game state, and OpenBattle
    // builds the fighter from it.
    GM::indexVukhi = 9;
    GM::levelUpgrade[9] = 1;
    // A fatal ASSERT inside OpenBattle returns from that function only. This wrapper stops SetUp
    // too, so no test starts with a null fighter.
    ASSERT_NO_FATAL_FAILURE(OpenBattle(3, 3, false));
  }
  // The path is relative to the HUD and may go through several levels, as in
  // "Skill1/CountdownSkill1". The child has to exist, because the result is dereferenced.
  eng::GameObject& Hud(const char* path) { return *engine.Find("HUD")->FindChild(path); }
  // Fails the test if the button refuses the press, so a locked button has to be tried through
  // PressObject directly.
  void Press(const char* path) { ASSERT_TRUE(eng::PointerInput::Get(engine).PressObject(eng::PointerInput::kFirstButtonSlot, Hud(path))); }
  void Release() { eng::PointerInput::Get(engine).ReleaseSlot(eng::PointerInput::kFirstButtonSlot); }
  void Run(float seconds) { engine.RunFor(seconds); }
};

TEST_F(FighterInBattle, EverySceneReferenceIsWired) {
  for (const auto& label : player->texhMeshNumberCountdown) EXPECT_TRUE(label);
  EXPECT_TRUE(player->bloodPlayer && player->target);
  EXPECT_TRUE(player->Boxskill1 && player->Boxskill2 && player->BoxSlide && player->BoxHealth && player->BoxBigHealth);
  for (const auto& hand : player->HandTutorial) EXPECT_TRUE(hand);
  EXPECT_TRUE(player->bieutuongAttack && player->bieutuongThu);
  for (const eng::Template* t : {player->Effskill2Cloud, player->Effskill1Cloud, player->Bullet1Cross, player->Bullet2Cross,
                                 player->Effskill22Cross, player->Effskill1Cross, player->Effskill2Cross,
                                 player->Effskill2Katana, player->Effskill2Claw, player->Effskill2Pike, player->Effatk5Zed,
                                 player->Effskill1Zed, player->EffOfBuffHealth, player->EffOfLevelUp, player->tangAttack,
                                 player->tangDefense})
    EXPECT_NE(t, nullptr);
  ASSERT_TRUE(player->PlayerPhanThan);
  EXPECT_NE(player->PlayerPhanThan->GetComponent<game::PlayerZedController>(), nullptr);
  EXPECT_TRUE(player->skeletonAnimationHead);
  ASSERT_TRUE(player->Tinker) << "the fairy";
  EXPECT_TRUE(player->Tinker->activeSelf()) << "owned from the first start, so shown";
  EXPECT_TRUE(player->AttackZed) << "the zed's shot point from its body";
  EXPECT_EQ(player->damagePlayer, (60000 + 25) * 1);
  // Worked out, damage is 60025 and full health is 200500 * 1.15 = 230575, for weapon 9 at level
  // 1.
  EXPECT_FLOAT_EQ(player->HealthMaxPlayer, (200000 + 500) * 1.15f);
}

TEST_F(FighterInBattle, TheHudButtonsReachTheFighter) {
  Run(0.5f);  // standing on the ground
  const float x = player->transform().position().x;
  Press("Right");
  Run(0.5f);
  // More than 1.2 units in half a second means the held button keeps him walking at over 2.4 units
  // per second; a single nudge would not get that far.
  EXPECT_GT(player->transform().position().x, x + 1.2f);
  EXPECT_EQ(player->skeletonAnimationHead->animationName(), "walk");
  Release();
  Run(0.1f);
  // The value of `go` once no direction is held; the walk clip gives way to idle with it.
  EXPECT_EQ(player->go, -1);
  EXPECT_EQ(player->skeletonAnimationHead->animationName(), "idle");

  Press("Skill1");
  Release();
  // No frame runs between the press and these checks, so the skill flag, the lock and the label
  // must all be set by the press itself.
  EXPECT_TRUE(player->skill1);
  eng::GameObject& box = Hud("Skill1");
  EXPECT_FALSE(box.GetComponent<eng::Clickable>()->colliderEnabled);
  EXPECT_EQ(Hud("Skill1/CountdownSkill1").GetComponent<eng::TextLabel>()->text, "19");
  EXPECT_FALSE(eng::PointerInput::Get(engine).PressObject(eng::PointerInput::kFirstButtonSlot, box)) << "locked";

  Run(2);
  // Hurts him first, so that the potion has lost health to restore.
  player->Hit_Enemy(5000);
  Press("HelpHealth");
  Release();
  // The count is 3 after the state reset, so one press uses exactly one potion.
  EXPECT_EQ(GM::numberHealth, 2);
}

TEST_F(FighterInBattle, DeathOpensTheLossPanelOnce) {
  // Each blow is far above his full health of 230575. The second lands on an already dead fighter
  // before any frame has run, the case that could open a second panel.
  player->Hit_Enemy(10000000);
  player->Hit_Enemy(10000000);
  engine.Step(1 / 60.0f);
  int panels = 0;
  // Adds 1 for each matching panel and leaves out those already being destroyed, which can still
  // be listed.
  for (eng::GameObject* o : engine.objects()) panels += o->name() == "systemLose" && !o->isDestroying();
  EXPECT_EQ(panels, 1);
  EXPECT_TRUE(player->PlayerisDeath);
}

}  // namespace

namespace {

/// Shown copies of the fighter's effect `name`.
std::vector<eng::GameObject*> Shown(eng::Engine& engine, std::string_view name) {
  std::vector<eng::GameObject*> out;
  // Hidden pool copies stay in the engine's object list, so the active check is what separates a
  // shown effect from a waiting one.
  for (eng::GameObject* o : engine.objects())
    if (o->name() == name && o->activeInHierarchy() && !o->isDestroying()) out.push_back(o);
  return out;
}

// The weapon's shots and the pickups' effects are built at the start, hidden in the battle's
// pool: a move shows one, its time over it is hidden again, and the next use shows a copy again,
// playing from its start, without building anything.
TEST_F(FighterInBattle, TheWeaponsShotsAreWarmedAtTheStartAndShownAgainFromTheirStart) {
  auto& pool = game::EffectPool::Get(engine);
  ASSERT_EQ(pool.copies(*player->Effatk5Zed), 4);
  ASSERT_EQ(pool.copies(*player->EffOfLevelUp), 1);
  EXPECT_EQ(pool.copies(*player->Effskill2Katana), 0) << "another weapon's";
  // Three rounds, so that later ones reuse copies that have already played.
  for (int use = 0; use < 3; ++use) {
    SCOPED_TRACE(use);
    player->attack5Zed();
    const auto slashes = Shown(engine, "Effatk5Zed");
    ASSERT_EQ(slashes.size(), 1u);
    auto* rig = slashes[0]->GetComponent<eng::SkeletonAnimation>();
    ASSERT_NE(rig, nullptr);
    // Read before any frame runs. A reused copy that was not rewound would still hold the time of
    // its previous showing.
    EXPECT_EQ(rig->animationTime(), 0.0f);
    player->countDownBlood();
    const auto rings = Shown(engine, "EffOfLevelUp");
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_EQ(rings[0]->GetComponent<content::FighterEffect>()->age, 0.0f);
    Run(0.2f);
    EXPECT_GT(rig->animationTime(), 0.1f);
    // With the 0.2 s above, both effects have 1.2 s in which to finish and be hidden before the
    // next round.
    Run(1.0f);
    EXPECT_TRUE(Shown(engine, "Effatk5Zed").empty());
    EXPECT_TRUE(Shown(engine, "EffOfLevelUp").empty());
  }
  // The same count as before the first use, so three rounds were served from the warmed copies.
  EXPECT_EQ(pool.copies(*player->Effatk5Zed), 4) << "none built";
  EXPECT_EQ(pool.copies(*player->EffOfLevelUp), 1);
}

}  // namespace

namespace {

/// The colour of every vertex a drawing sends, in order.
class VertexColours final : public eng::Canvas {
 public:
  eng::Vec2 size() const override { return {1280, 720}; }
  void Triangles(std::span<const eng::Vertex> vertices) override {
    for (const eng::Vertex& v : vertices) colours.push_back(v.color);
  }
  void Text(std::string_view, eng::Vec2, float, eng::Color, eng::TextAlign, bool, float) override {}
  eng::Vec2 MeasureText(std::string_view, float, bool) override { return {}; }
  std::vector<eng::Color> colours;
};

std::vector<eng::Color> Drawn(eng::SkeletonAnimation& rig) {
  VertexColours canvas;
  {
    eng::Painter painter(canvas, eng::Affine::Translation({}));  // sends its batch when it ends
    rig.Draw(painter);
  }
  return canvas.colours;
}

// Side by side, the clone reads as a shadow of the fighter, never as a second fighter: where the
// fighter is dark the clone is a see-through violet, in every clip and both facings.
TEST_F(FighterInBattle, TheCloneIsDrawnAsAShadowOfTheFighter) {
  Press("Skill2");
  Release();
  Run(1.0f);
  ASSERT_TRUE(player->PlayerPhanThan && player->PlayerPhanThan->activeSelf());
  auto* clone = player->PlayerPhanThan->GetComponent<eng::SkeletonAnimation>();
  eng::SkeletonAnimation* fighter = player->skeletonAnimationHead.get();
  ASSERT_TRUE(clone && fighter);
  fighter->setGhosting(false);
  fighter->rim.width = 0;  // the body's shapes alone, as the clone draws them
  Run(1.0f);
  for (const auto& clip : clone->skeletonData()->clips) {
    for (bool flip : {false, true}) {
      SCOPED_TRACE(clip.name + (flip ? " facing left" : " facing right"));
      for (eng::SkeletonAnimation* rig : {clone, fighter}) {
        rig->SetAnimation(0, clip.name, true, true);
        rig->setFlipX(flip);
        rig->flash = 0;
        rig->Advance(0.1f);
      }
      const auto shadow = Drawn(*clone), body = Drawn(*fighter);
      ASSERT_EQ(shadow.size(), body.size()) << "the same pose";
      int dark = 0;
      for (std::size_t i = 0; i < body.size(); ++i) {
        const eng::Color b = body[i], c = shadow[i];
        if (b.a < 0.9f || b.r + b.g + b.b > 0.6f) continue;  // only the fighter's dark body
        ++dark;
        ASSERT_LT(c.a, 0.75f) << "see-through, vertex " << i;
        ASSERT_GT(c.b, 0.3f) << "washed violet, vertex " << i;
        ASSERT_GT(c.b, c.g + 0.1f) << "vertex " << i;
      }
      EXPECT_GT(dark, 100);
    }
  }
}

}  // namespace
