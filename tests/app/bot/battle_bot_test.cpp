// The autoplay bot on a made-up battle: a fighter, the battle's named buttons, enemies, a bomb
// and coins. It may only press buttons, and only lit ones.
#include "app/bot/battle_bot.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/clickable.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/sprite_renderer.h"
#include "game/state/game_manager.h"

namespace {

using Walk = app::BattleBot::Walk;
using GM = game::GameManager;

// Builds the battle from bare objects with no scene. The buttons only count their clicks and
// nothing moves by itself, so a test plays the game's part: it moves the fighter, flips it and
// locks or lights buttons between calls to Think.
class BattleBotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GM::ResetToInitialValues();
    GM::Tutorial = 5;
    player = &engine.CreateObject("Player");
    player->setTag("Player");
    // Pause is among the buttons so that a test can show the bot leaves it alone.
    for (const char* name :
         {"Left", "Right", "Attack", "Skill1", "Skill2", "Slide", "HelpHealth", "HelpBigHealth", "Pause"}) {
      auto& c = engine.CreateObject(name).AddComponent<eng::Clickable>();
      c.onClick = [this](eng::GameObject& o) { ++clicks[o.name()]; };
    }
    bar = &engine.CreateObject("HealthBar").AddComponent<eng::SpriteRenderer>();
  }
  // GameManager's fields are static and would otherwise carry over into the next test.
  void TearDown() override { GM::ResetToInitialValues(); }

  // The tag doubles as the object's name, so Find("Coin") works on a spawned coin.
  eng::GameObject& Spawn(const char* tag, float x) {
    eng::GameObject& o = engine.CreateObject(tag);
    o.setTag(tag);
    o.transform().setPosition({x, 0});
    return o;
  }
  // A button counts as locked when its collider is off; turning the collider on again lights it.
  void Lock(const char* name) { engine.Find(name)->GetComponent<eng::Clickable>()->colliderEnabled = false; }
  bool Held(const char* name) { return eng::PointerInput::Get(engine).IsHeld(*engine.Find(name)); }
  void Face(bool right) { player->transform().setLocalScale({right ? 1.0f : -1.0f, 1}); }

  // The engine is declared before the bot, which is built from it, so it is constructed first and
  // destroyed last. The bot exists before SetUp creates the player and buttons.
  eng::Engine engine;
  eng::GameObject* player = nullptr;
  eng::SpriteRenderer* bar = nullptr;
  app::BattleBot bot{engine};
  std::map<std::string, int> clicks;
};

TEST_F(BattleBotTest, WalksToTheNearestEnemyAndHoldsTheWalkButton) {
  // From x = 0 the boss is 3 units away and the enemy 6, so the nearer one pulls the bot left.
  Spawn("Enemy", 6);
  Spawn("Boss", -3);
  bot.Think();
  EXPECT_EQ(bot.walking(), Walk::Left);
  EXPECT_TRUE(Held("Left"));
  bot.Think();  // holding, not tapping again
  EXPECT_EQ(clicks["Left"], 1);
  player->transform().setPosition({5.5f, 0});
  bot.Think();
  EXPECT_EQ(bot.walking(), Walk::None);  // the enemy at 6 is in reach now
  EXPECT_FALSE(Held("Left"));
}

TEST_F(BattleBotTest, InReachItFacesThenSpendsSkillsThenChainsTheCombo) {
  Spawn("Enemy", -0.8f);
  bot.Think();
  EXPECT_EQ(bot.walking(), Walk::Left);  // turns to it first
  Face(false);                            // a flipped body is not yet a turn ...
  bot.Think();
  EXPECT_EQ(bot.walking(), Walk::Left);
  EXPECT_EQ(clicks["Skill2"], 0);
  player->transform().setPosition({-0.05f, 0});  // ... the walk moving it is
  bot.Think();
  EXPECT_EQ(clicks["Skill2"], 1);
  Lock("Skill2");
  bot.Think();
  EXPECT_EQ(clicks["Skill1"], 1);
  Lock("Skill1");
  // Time for about five attacks; the bounds 4 and 6 allow one either way for where the count
  // starts.
  for (int i = 0; i < 5 * app::BattleBot::kAttackEvery; ++i) bot.Think();
  EXPECT_GE(clicks["Attack"], 4);
  EXPECT_LE(clicks["Attack"], 6);
  EXPECT_EQ(clicks["Skill1"] + clicks["Skill2"], 2);  // locked buttons stay unpressed
  EXPECT_EQ(clicks["Pause"], 0);
}

TEST_F(BattleBotTest, DrinksBelowAThirdOfItsHealthBar) {
  Spawn("Enemy", 8);
  bar->clip.x = -0.5f;  // half the bar
  bot.Think();
  EXPECT_EQ(clicks["HelpHealth"] + clicks["HelpBigHealth"], 0);
  // The part of the bar left is 1 + clip.x: -0.5 leaves 0.5, above a third, while -0.7 leaves 0.3,
  // below it.
  bar->clip.x = -0.7f;
  bot.Think();
  EXPECT_EQ(clicks["HelpHealth"], 1);
  Lock("HelpHealth");
  // Long enough for one further potion after the one just drunk, too short for two.
  for (int i = 0; i < 70; ++i) bot.Think();
  EXPECT_EQ(clicks["HelpBigHealth"], 1);  // the small one is out: the big one, once a second at most
}

TEST_F(BattleBotTest, SlidesAwayFromABombAndOutOfALaser) {
  Spawn("Enemy", 1.5f);
  eng::GameObject& bomb = Spawn("Bomb", 1.0f);
  GM::AllBoom.emplace_back(bomb);
  bot.Think();
  EXPECT_EQ(bot.walking(), Walk::Left);  // turn away first
  EXPECT_EQ(clicks["Slide"], 0);
  // The bomb is on the right, so a small move to the left shows the turn away is done and the
  // slide may follow.
  player->transform().setPosition({-0.1f, 0});
  bot.Think();
  EXPECT_EQ(clicks["Slide"], 1);
  GM::AllBoom.clear();

  Lock("Slide");
  bot.Think();
  EXPECT_EQ(clicks["Slide"], 1);  // locked: it fights on

  engine.Find("Slide")->GetComponent<eng::Clickable>()->colliderEnabled = true;
  Spawn("Boss", 4);
  // An object of this name is enough to stand for the laser; the bomb list is empty by now, so the
  // second slide answers the laser.
  engine.CreateObject("Enemy/Laze");
  bot.Think();
  EXPECT_EQ(clicks["Slide"], 2);
}

TEST_F(BattleBotTest, GathersCoinsOnAClearField) {
  Spawn("Coin", 4);
  bot.Think();
  EXPECT_EQ(bot.walking(), Walk::Right);
  // At 3.9 the coin is 0.1 away, close enough to stop walking.
  player->transform().setPosition({3.9f, 0});
  bot.Think();
  EXPECT_EQ(bot.walking(), Walk::None);
  engine.Destroy(*engine.Find("Coin"));
  engine.Step(1.0f / 60);
  Spawn("Coin", 19.5f);  // beyond the end wall: not worth walking into it
  bot.Think();
  EXPECT_EQ(bot.walking(), Walk::None);
}

TEST_F(BattleBotTest, AgainstAWallItTrustsTheBodysLook) {
  Spawn("Enemy", -0.5f);
  // The position never changes, so the bot cannot see a turn by movement as in the combo test. It
  // must hold its attacks while the body still looks right.
  for (int i = 0; i < 61; ++i) bot.Think();  // held left, never moved
  EXPECT_EQ(clicks["Attack"], 0);
  Face(false);
  bot.Think();
  bot.Think();
  EXPECT_GT(clicks["Skill2"] + clicks["Attack"], 0);
}

TEST_F(BattleBotTest, FightsAnEnemyBeyondTheGroundFromItsEdge) {
  Spawn("Enemy", 20);
  // The enemy is still 1.55 units off, yet the bot stands where it is and does not push on to the
  // right.
  player->transform().setPosition({18.45f, 0});
  bot.Think();
  EXPECT_EQ(bot.walking(), Walk::None);
}

TEST_F(BattleBotTest, WalksThroughTheFirstBattleLessonAsButtonsLight) {
  GM::Tutorial = 0;
  for (const char* name : {"Skill1", "Skill2", "Slide"}) Lock(name);
  // No enemy is spawned, so the presses come from the lesson alone. Exactly one click in 60 thinks
  // shows that a lit button is pressed once and not repeated while the next is still locked.
  for (int i = 0; i < 60; ++i) bot.Think();
  EXPECT_EQ(clicks["Attack"], 1);
  engine.Find("Skill1")->GetComponent<eng::Clickable>()->colliderEnabled = true;
  for (int i = 0; i < 60; ++i) bot.Think();
  EXPECT_EQ(clicks["Skill1"], 1);
  engine.Find("Slide")->GetComponent<eng::Clickable>()->colliderEnabled = true;
  for (int i = 0; i < 60; ++i) bot.Think();
  EXPECT_EQ(clicks["Slide"], 1);
}

TEST_F(BattleBotTest, StandsDownOnceTheBattleIsLost) {
  Spawn("Enemy", 5);
  bot.Think();
  EXPECT_EQ(bot.walking(), Walk::Right);
  bar->clip.x = -1;  // the bar is empty: no potion after the fall
  bot.Think();
  EXPECT_EQ(bot.walking(), Walk::None);
  EXPECT_EQ(clicks["HelpHealth"] + clicks["HelpBigHealth"], 0);
  // A tenth of the bar would normally call for a potion, so here it is the systemLose object that
  // holds the bot back.
  bar->clip.x = -0.9f;
  engine.CreateObject("systemLose");
  bot.Think();
  EXPECT_EQ(clicks["HelpHealth"] + clicks["HelpBigHealth"], 0);
}

}  // namespace
