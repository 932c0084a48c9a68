// The battle scene loaded headless: its objects, tags and anchors, the HUD wiring, the tutorial's
// locked buttons, the panels' buttons and keys, the pause panel's switches, and the loss panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/art/register_sprites.h"
#include "content/scenes/gameplay_scene.h"
#include "content/scenes/options_scene.h"
#include "content/scenes/system_lose_template.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/physics/physics_world.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/button_input.h"
#include "engine/ui/clickable.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/screen_focus.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/sprite_renderer.h"
#include "content/scenes/locked_look.h"
#include "engine/ui/text_label.h"
#include "engine/ui/view.h"
#include "game/audio/audio_controller.h"
#include "game/battle/effect_ofsystem_pause.h"
#include "game/battle/game_play_controller.h"
#include "game/battle/spawn_enemy.h"
#include "game/battle/system_lose.h"
#include "game/enemies/enemy_controller.h"
#include "game/player/player_controller.h"
#include "game/state/game_manager.h"
#include "support/menu_keys.h"
#include "support/press_at.h"

namespace {

using GM = game::GameManager;
// One frame at 60 Hz. Tests step by it when they need exactly one update, and pass it to RunFor as
// the slice when they wait for panels.
constexpr float kFrame = 1 / 60.0f;

class GamePlaySceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GM::ResetToInitialValues();
    // Here 5 means the tutorial is behind the player. Tests of the first battle put it back to 0
    // before Load, and that is what locks their buttons.
    GM::Tutorial = 5;
    eng::KeyValueStore::SetDefault(&store);
    eng::Random::Seed(3);
    // Each factory makes an empty object named after its own path, so a test can tell which
    // background was picked by reading the child's name. The number is captured by value because
    // the factory runs long after the loop variable is gone.
    for (int n = 0; n <= 5; ++n)
      engine.resources().Register("BG/" + std::to_string(n), [n](eng::Engine& e) -> eng::GameObject& {
        return e.CreateObject("BG/" + std::to_string(n));
      });
    for (int n = 0; n <= 2; ++n)
      engine.resources().Register("Weather/" + std::to_string(n), [n](eng::Engine& e) -> eng::GameObject& {
        return e.CreateObject("Weather/" + std::to_string(n));
      });
    for (int id = 0; id <= 30; ++id)
      engine.resources().Register("Enemy/" + std::to_string(id), [id](eng::Engine& e) -> eng::GameObject& {
        eng::GameObject& o = e.CreateObject("Enemy/" + std::to_string(id));
        o.AddComponent<game::EnemyController>().typeOfEnemy = id;
        return o;
      });
    content::RegisterGamePlayScene(engine);
    // The map is reduced to a single object named Map. Finding it is how the tests below know that
    // a button led out of the battle.
    engine.scenes().Register("SelectMap", [](eng::Engine& e) { e.CreateObject("Map"); });
  }
  // The GM state is static and would leak into the next test, so it is reset on both sides. The
  // default store is cleared here because it points at a member of this fixture, which is
  // destroyed right after.
  void TearDown() override {
    eng::KeyValueStore::SetDefault(nullptr);
    GM::ResetToInitialValues();
  }
  // Sets the stage before loading, since the scene reads it while it is built, and runs one frame
  // so the objects have started. A failed assertion leaves this helper but not the calling test.
  void Load(int stage) {
    GM::stage = stage;
    ASSERT_TRUE(engine.LoadSceneNow("GamePlay"));
    engine.Step(kFrame);
    // This pointer belongs to the scene just loaded. After a replay or a next stage it is stale,
    // which is why those tests look the controller up again by name.
    controller = engine.Find("GamePlayController")->GetComponent<game::GamePlayController>();
  }
  // A button's lock is its collider flag: false means locked. The name must belong to an active
  // object, since the result of Find is used unchecked.
  bool ColliderOn(std::string_view name) const {
    return engine.Find(name)->GetComponent<eng::Clickable>()->colliderEnabled;
  }
  /// Taps the HUD point `units` with the mouse.
  void Tap(eng::Vec2 units) {
    auto& pointer = eng::PointerInput::Get(engine);
    // Pointer input takes canvas positions while buttons stand in HUD units, so the point goes
    // through a view centred on the origin. Callers can then pass a button's transform position
    // directly.
    const eng::Affine view = eng::ViewTransform({0, 0}, 10, pointer.canvasSize());
    // Press and release come in the same slot with no frame between them. Checks straight after a
    // tap therefore see what the input events did by themselves, before any update.
    pointer.Press(0, view.Apply(units));
    pointer.Release(0);
  }

  // Members are destroyed in reverse order, so the store goes before the engine. TearDown has
  // already taken the store out of use as the default by then.
  eng::Engine engine;
  eng::MemoryStore store;
  game::GamePlayController* controller = nullptr;
};

// Walks through the freshly loaded scene: solid ground and walls, cameras and tagged objects, the
// HUD buttons, and the references that tie the spawner, the attack button and the controller
// together.
TEST_F(GamePlaySceneTest, HoldsTheGroundWallsCamerasAnchorsAndTheNamedButtons) {
  Load(12);
  eng::GameObject* ground = engine.FindWithTag("Platform");
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->transform().position().y, content::kGroundTop);
  std::vector<eng::GameObject*> walls;
  engine.FindGameObjectsWithTag("TheEnd", walls);
  ASSERT_EQ(walls.size(), 2u);
  // The order matters here: the first wall found has to be the left one and the second the right
  // one.
  EXPECT_LT(walls[0]->transform().position().x, -5);
  EXPECT_GT(walls[1]->transform().position().x, 18.5f);

  // Solid: a fall from above lands on the top line, and a walk ends just outside the range.
  const eng::PhysicsWorld& physics = eng::PhysicsWorld::Get(engine);
  // Starts at height 4 above the walking range and looks 20 units down. The hit must be the tagged
  // ground object itself, not some other collider lying above it.
  const auto down = physics.Raycast({3, 4}, {0, -1}, 20);
  ASSERT_TRUE(down);
  EXPECT_EQ(down->gameObject.get(), ground);
  EXPECT_NEAR(down->point.y, content::kGroundTop, 1e-3f);
  // One ray goes left from x = 0 and one right from x = 10, both at y = -1, the height of a
  // walking body. Each must meet a wall beyond the range from -5 to 18.5.
  for (auto [from, dir] : {std::pair{eng::Vec2{0, -1}, eng::Vec2{-1, 0}}, std::pair{eng::Vec2{10, -1}, eng::Vec2{1, 0}}}) {
    const auto hit = physics.Raycast(from, dir, 30);
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit->gameObject->CompareTag("TheEnd"));
    EXPECT_TRUE(hit->point.x < -5 || hit->point.x > 18.5f) << hit->point.x;
  }
  ASSERT_NE(engine.FindWithTag("TotalGold"), nullptr);
  ASSERT_NE(engine.FindWithTag("Audio"), nullptr);
  EXPECT_NE(eng::FindCamera(engine, eng::DrawSpace::World), nullptr);
  EXPECT_NE(eng::FindCamera(engine, eng::DrawSpace::Hud), nullptr);

  for (std::string_view name : {"Attack", "Skill1", "Skill2", "HelpHealth", "Pause", "Slide", "HelpBigHealth", "Left",
                                "Right", "Speed"}) {
    eng::GameObject* b = engine.Find(name);
    ASSERT_NE(b, nullptr) << name;
    EXPECT_NE(b->GetComponent<eng::Clickable>(), nullptr) << name;
  }
  // Find passes over inactive objects, so a null result here means hidden rather than absent. The
  // win tests find the same replay button once its panel is shown.
  EXPECT_EQ(engine.Find("replay"), nullptr) << "on the hidden win panel";
  EXPECT_EQ(engine.Find("CountdownSkill1"), nullptr) << "cooldown labels start hidden";

  // The fighter's seams: the spawner and the attack button reach it.
  eng::GameObject* player = engine.FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  auto* fighter = player->GetComponent<game::PlayerController>();
  EXPECT_EQ(engine.Find("SpawnEnemy")->GetComponent<game::SpawnEnemy>()->Player.get(), fighter);
  // The tap goes through pointer input instead of setting the flag, so it proves the whole way
  // from the HUD button to the fighter. No frame has passed when the flag is read.
  Tap(engine.Find("Attack")->transform().position());
  EXPECT_TRUE(fighter->attack);

  // The controller's wiring at work.
  EXPECT_EQ(controller->texhMeshStage->text, "12");
  // Exactly one background may hang under its anchor. Its name is the path it was registered under
  // in SetUp, so stage 12 is seen to choose number 1.
  ASSERT_EQ(controller->pointBg->children().size(), 1u);
  EXPECT_EQ(controller->pointBg->children().front()->name(), "BG/1");
  EXPECT_EQ(controller->AudioClipClip.size(), 3u);
  auto* bar = engine.Find("ExpBar")->GetComponent<eng::SpriteRenderer>();
  EXPECT_EQ(bar->clip, (eng::Rect{-1, 0, 1, 1}));
  // The coin and potion labels are read after one more frame. Their values are those of the reset
  // game state, as nothing has been earned or spent yet.
  engine.Step(kFrame);
  EXPECT_EQ(engine.Find("TotalCoin")->GetComponent<eng::TextLabel>()->text, "22000");
  EXPECT_EQ(engine.Find("numberHealth")->GetComponent<eng::TextLabel>()->text, "3");
}

// With the tutorial at 0 the scene must come up with five buttons locked and Attack free. The
// weapon is set before Load as well, because the skill button takes its picture from it.
TEST_F(GamePlaySceneTest, TheFirstBattleLocksItsButtonsAndKeysFollowTheLock) {
  GM::Tutorial = 0;
  GM::indexVukhi = 4;
  Load(1);
  for (std::string_view locked : {"Skill1", "Skill2", "HelpHealth", "Pause", "Slide"}) EXPECT_FALSE(ColliderOn(locked));
  EXPECT_TRUE(ColliderOn("Attack"));
  EXPECT_EQ(engine.Find("Skill1")->GetComponent<eng::SpriteRenderer>()->sprite, "BT_skill1_kiem");
  // Esc stands for the pause button and has to respect its lock. If the key went around it, time
  // would stop and the scale would no longer be 1.
  eng::ButtonInput::Get(engine).KeyDown("Escape");
  eng::ButtonInput::Get(engine).KeyUp("Escape");
  EXPECT_EQ(engine.time().timeScale(), 1) << "the locked pause button stays locked for Esc";

  // A locked button looks locked, and lights up on the frame after the lesson unlocks it.
  auto alpha = [&](std::string_view name) { return engine.Find(name)->GetComponent<eng::SpriteRenderer>()->alpha(); };
  engine.Step(kFrame);
  for (std::string_view locked : {"Skill1", "Skill2", "HelpHealth", "Pause", "Slide"})
    EXPECT_FLOAT_EQ(alpha(locked), content::LockedLook::kLockedAlpha) << locked;
  // A control: this button is not among the locked ones, so dimming the whole HUD would fail here.
  EXPECT_FLOAT_EQ(alpha("HelpBigHealth"), 1.0f);
  // Unlocking is nothing more than switching the collider back on. The look reads that flag on its
  // own update, hence the frame before the alpha is checked again.
  engine.Find("Skill1")->GetComponent<eng::Clickable>()->colliderEnabled = true;
  engine.Step(kFrame);
  EXPECT_FLOAT_EQ(alpha("Skill1"), 1.0f);
}

// Runs the same pause through both inputs, the key and the taps, and checks that leaving the pause
// restores the chosen speed rather than a fixed 1.
TEST_F(GamePlaySceneTest, EscPausesAndContinuesAndThePauseButtonAndSpeedButtonTakeTaps) {
  Load(3);
  auto& keys = eng::ButtonInput::Get(engine);
  keys.KeyDown("Escape");
  keys.KeyUp("Escape");
  // The stop is immediate: no frame runs between the key and this check, nor between the key and
  // the panel being there.
  EXPECT_EQ(engine.time().timeScale(), 0);
  ASSERT_NE(engine.Find("systemPause"), nullptr);
  // The two sound icons are separate objects of which one is active at a time. After a reset the
  // sound is on, so SoundOff is hidden and cannot be found.
  EXPECT_NE(engine.Find("SoundOn"), nullptr);
  EXPECT_EQ(engine.Find("SoundOff"), nullptr);
  // The panel opens on real time while the game stands still.
  engine.RunFor(0.8f, kFrame);
  EXPECT_EQ(engine.Find("systemPause")->FindChild("tab_center")->transform().localScale().y, 1);
  keys.KeyDown("Escape");
  keys.KeyUp("Escape");
  EXPECT_EQ(engine.time().timeScale(), 1);
  EXPECT_EQ(engine.Find("systemPause"), nullptr);

  Tap(engine.Find("Speed")->transform().position());
  // The fast speed is 1.3 although its sprite is called x2, so the number and the picture are
  // checked separately.
  EXPECT_EQ(engine.time().timeScale(), 1.3f);
  EXPECT_EQ(engine.Find("Speed")->GetComponent<eng::SpriteRenderer>()->sprite, "x2");
  Tap(engine.Find("Pause")->transform().position());
  EXPECT_EQ(engine.time().timeScale(), 0);
  // A tap on the panel's background does not reach the attack button under it... nor anything.
  Tap({0, 2});
  EXPECT_EQ(engine.time().timeScale(), 0);
  Tap(engine.Find("Continue")->transform().position());
  EXPECT_EQ(engine.time().timeScale(), 1.3f) << "the speed the button shows";
}

// Kill and coin totals are planted before the win, so the labels can be compared with known
// numbers. The win is called directly on the spawner, which saves fighting through the waves.
TEST_F(GamePlaySceneTest, TheWinPanelFillsItsLabelsAndItsButtonsLeave) {
  Load(1);
  GM::numberKill = 18;
  GM::TotalgoldStage = 60;
  engine.Find("SpawnEnemy")->GetComponent<game::SpawnEnemy>()->CheckWinStage();
  // The panel does not come at once: the win has a stretch of its own first, and 5.1 seconds is
  // enough to get past it.
  engine.RunFor(5.1f, kFrame);
  ASSERT_NE(engine.Find("systemWin"), nullptr);
  EXPECT_EQ(engine.Find("WinKill")->GetComponent<eng::TextLabel>()->text, "18");
  EXPECT_EQ(engine.Find("WinCoin")->GetComponent<eng::TextLabel>()->text, "60");
  EXPECT_EQ(engine.Find("WinReward")->GetComponent<eng::TextLabel>()->text, "500");
  eng::ButtonInput::Get(engine).KeyDown("Return");  // Enter takes the next stage
  // Leaving a battle is given two frames before the new scene is checked. Afterwards the
  // controller is looked up again, as the one from Load went with the old scene.
  engine.Step(kFrame);
  engine.Step(kFrame);
  EXPECT_EQ(GM::stage, 2);
  EXPECT_EQ(engine.Find("GamePlayController")->GetComponent<game::GamePlayController>()->localStage, 2);
}

// The first win leads through the map: Next is locked and dim beside replay, and Enter goes to
// the map the hand points at (stage 2 would wait for the map's lesson step and send no enemy).
TEST_F(GamePlaySceneTest, TheFirstWinLocksNextAndEnterGoesToTheMap) {
  // This must come before Load, like the other state the scene is built from. It overrides the 5
  // that SetUp put there.
  GM::Tutorial = 0;
  Load(1);
  engine.Find("SpawnEnemy")->GetComponent<game::SpawnEnemy>()->CheckWinStage();
  engine.RunFor(5.1f, kFrame);
  ASSERT_NE(engine.Find("systemWin"), nullptr);
  for (const char* locked : {"Next", "replay"}) {
    EXPECT_FALSE(ColliderOn(locked)) << locked;
    EXPECT_EQ(engine.Find(locked)->GetComponent<eng::SpriteRenderer>()->tint.a, content::LockedLook::kLockedAlpha)
        << locked;
  }
  EXPECT_TRUE(engine.Find("systemWin")->FindChild("inTab_center/HandTutorial")->activeSelf());
  Tap(engine.Find("Next")->transform().position());
  engine.Step(kFrame);
  EXPECT_EQ(engine.scenes().activeSceneName(), "GamePlay");
  // The same key takes the next stage on a normal win. With Next locked it must fall through to
  // the map.
  eng::ButtonInput::Get(engine).KeyDown("Return");
  engine.Step(kFrame);
  engine.Step(kFrame);
  EXPECT_NE(engine.Find("Map"), nullptr) << "Enter takes the map";
}

// A press on a locked button is answered: the refusal cue and a shake, the button back in its
// place after, and nothing under it pressed. Keys too.
TEST_F(GamePlaySceneTest, ALockedButtonShakesAndSaysNo) {
  GM::Tutorial = 0;
  Load(1);
  eng::GameObject* pause = engine.Find("Pause");
  ASSERT_FALSE(ColliderOn("Pause"));
  // Counts refusal cues sounding at this moment by the name of their audio object. Objects already
  // being destroyed or hidden are left out, since both can still be in the engine's list.
  auto refusals = [&] {
    int n = 0;
    for (const eng::GameObject* o : engine.objects())
      if (o->name() == "Audio: Refuse" && !o->isDestroying() && o->activeInHierarchy()) ++n;
    return n;
  };
  // Remembers where the other lockable buttons stand before the tap, so a shake that reaches more
  // than the pressed button shows up. Requiring more than ten keeps the later loop from passing on
  // an empty list.
  std::vector<std::pair<eng::GameObject*, eng::Vec2>> others;
  for (eng::GameObject* o : engine.objects())
    if (o != pause && o->GetComponent<content::LockedLook>()) others.emplace_back(o, o->transform().localPosition());
  ASSERT_GT(others.size(), 10u);
  // The whole screen answers refusals through one subscriber, not one per button.
  EXPECT_EQ(eng::PointerInput::Get(engine).refused().subscriberCount(), 1u);
  // The resting place is taken before the tap, because the shake moves this very value.
  const eng::Vec2 home = pause->transform().localPosition();
  Tap(pause->transform().position());
  engine.Step(kFrame);
  engine.Step(kFrame);
  EXPECT_NE(pause->transform().localPosition().x, home.x) << "no shake";
  EXPECT_EQ(refusals(), 1);
  for (auto [o, at] : others) EXPECT_EQ(o->transform().localPosition().x, at.x) << o->name() << " shook too";
  // Time still running means the press on the locked button did not pause the battle.
  EXPECT_EQ(engine.time().timeScale(), 1);
  // Half a second outlasts the shake. The position is then compared with a small tolerance, as the
  // way back is computed in floats.
  engine.RunFor(0.5f);
  EXPECT_NEAR(pause->transform().localPosition().x, home.x, 1e-3f);
  // The key takes the same refusal path as the pointer. It is tried only after the button has come
  // to rest, so the offset checked next can come from nothing but this press.
  eng::ButtonInput::Get(engine).KeyDown("Escape");
  eng::ButtonInput::Get(engine).KeyUp("Escape");
  engine.Step(kFrame);
  EXPECT_NE(pause->transform().localPosition().x, home.x) << "Esc refused without a shake";
  EXPECT_EQ(engine.Find("systemPause"), nullptr);
}

// Looking away mid-battle pauses it behind the panel; coming back does not resume it, only
// Continue does, at the speed the speed button shows.
TEST_F(GamePlaySceneTest, FocusLossOpensThePausePanelAndOnlyContinueResumesAtTheShownSpeed) {
  // The fast speed is chosen first so that a resume at plain 1 would be noticed.
  Load(3);
  Tap(engine.Find("Speed")->transform().position());
  ASSERT_EQ(engine.time().timeScale(), 1.3f);
  engine.NotifyApplicationPause(true);
  EXPECT_NE(engine.Find("systemPause"), nullptr);
  EXPECT_EQ(engine.time().timeScale(), 0);
  engine.NotifyApplicationPause(false);
  // Runs on after the return to show that nothing resumes late. It also gives the panel time to
  // open, so that Continue stands where it will be tapped.
  engine.RunFor(0.8f, kFrame);
  EXPECT_NE(engine.Find("systemPause"), nullptr);
  EXPECT_EQ(engine.time().timeScale(), 0);
  engine.NotifyApplicationPause(true);  // a second look away changes nothing
  Tap(engine.Find("Continue")->transform().position());
  EXPECT_EQ(engine.Find("systemPause"), nullptr);
  EXPECT_EQ(engine.time().timeScale(), 1.3f);
  EXPECT_EQ(engine.Find("Speed")->GetComponent<eng::SpriteRenderer>()->sprite, "x2");

  // On the win's way to its panel there is nothing to pause.
  engine.Find("SpawnEnemy")->GetComponent<game::SpawnEnemy>()->CheckWinStage();
  // The win has begun but its panel is not up yet. A pause panel opened now would get in the way
  // of the win, so the looking away is ignored.
  engine.NotifyApplicationPause(true);
  EXPECT_EQ(engine.Find("systemPause"), nullptr);
}

// Follows a loss from the call on the controller to the replay: where the panel is attached, what
// it shows, what has been saved, and the new battle it starts.
TEST_F(GamePlaySceneTest, TheLossPanelComesUnderPointMidShowsTheBattleAndReplays) {
  Load(4);
  GM::numberKill = 7;
  GM::TotalgoldStage = 35;
  controller->Lose();
  engine.RunFor(0.8f, kFrame);
  eng::GameObject* panel = engine.Find(content::kSystemLosePath);
  ASSERT_NE(panel, nullptr);
  // The panel is found by its path but has to hang under the controller's middle anchor, which
  // decides where on the screen it appears.
  EXPECT_EQ(panel->parent(), controller->pointMid.get());
  EXPECT_EQ(panel->FindChild("inTab_center/Kill")->GetComponent<eng::TextLabel>()->text, "7");
  EXPECT_EQ(panel->FindChild("inTab_center/Coin")->GetComponent<eng::TextLabel>()->text, "35");
  // The loss must already have written the coins to the store. A missing key would fail as well,
  // since GetInt gives an empty optional for it.
  EXPECT_EQ(store.GetInt("TotalCoin"), GM::TotalCoin);
  // Full height marks the end of the opening. Until then the buttons on the panel are not yet in
  // their final places.
  EXPECT_EQ(panel->FindChild("inTab_center")->transform().localScale().y, 1);
  Tap(engine.Find("LoseReplay")->transform().position());
  engine.Step(kFrame);
  engine.Step(kFrame);
  EXPECT_EQ(engine.Find(content::kSystemLosePath), nullptr);
  EXPECT_EQ(engine.Find("GamePlayController")->GetComponent<game::GamePlayController>()->localStage, 4);
}

// --- The result panels played on the keys --------------------------------------------------------

class ResultPanelFocusTest : public GamePlaySceneTest {
 protected:
  void Key(const char* name) { test_support::PressKey(engine, name); }
  // Each result panel carries its own focus object as a child. The reference is good only while
  // that panel lives, and the panel must be open, since nothing is checked on the way.
  eng::ScreenFocus& Focus(const char* panel) {
    return *engine.Find(panel)->FindChild("ScreenFocus")->GetComponent<eng::ScreenFocus>();
  }
  /// Wins the stage as the last kill does and waits for the panel to open.
  void Win() {
    engine.Find("SpawnEnemy")->GetComponent<game::SpawnEnemy>()->CheckWinStage();
    engine.RunFor(5.1f, kFrame);
    ASSERT_NE(engine.Find("systemWin"), nullptr);
  }
};

// Trace: Down lands on the first button, WinMap, instead of moving past it. Two steps right reach
// Next, one step left returns to replay, and Enter presses that.
TEST_F(ResultPanelFocusTest, TheWinPanelWalksMapReplayNextAndEnterPressesTheFocusedOne) {
  Load(1);
  Win();
  eng::ScreenFocus& focus = Focus("systemWin");
  EXPECT_EQ(test_support::FocusOrder(focus), (std::vector<std::string>{"WinMap", "replay", "Next"}));
  Key("Down");
  EXPECT_EQ(test_support::FocusedName(focus), "WinMap");
  Key("Right");
  Key("Right");
  EXPECT_EQ(test_support::FocusedName(focus), "Next");
  Key("Left");
  EXPECT_EQ(test_support::FocusedName(focus), "replay");
  Key("Return");  // replay, not the Next that Enter takes with nothing focused
  engine.Step(kFrame);
  EXPECT_EQ(engine.Find("systemWin"), nullptr);
  // Had Enter fallen back to its default, the stage would be 2 here, so this tells replay and Next
  // apart.
  EXPECT_EQ(GM::stage, 1);
  // The replay built the battle anew: the controller of the won one is gone.
  EXPECT_EQ(engine.Find("GamePlayController")->GetComponent<game::GamePlayController>()->localStage, 1);
}

// The first win's Replay and Next are locked: the focus never lands on them, so Enter cannot
// press them through it.
TEST_F(ResultPanelFocusTest, TheFirstWinsLockedButtonsTakeNoFocusAndNoPress) {
  GM::Tutorial = 0;
  Load(1);
  Win();
  eng::ScreenFocus& focus = Focus("systemWin");
  // Kept so that the arrow walk below can be shown to move the focus without starting another
  // stage.
  const int stageWon = GM::stage;
  EXPECT_EQ(test_support::FocusOrder(focus), (std::vector<std::string>{"WinMap"}));
  // Tries what the arrows can reach, which is a stronger check than the list of candidates. The
  // lines after it make sure that the walk itself pressed nothing.
  EXPECT_EQ(test_support::ReachedByArrows(engine, focus), (std::set<std::string>{"WinMap"}));
  EXPECT_NE(engine.Find("systemWin"), nullptr);
  EXPECT_EQ(GM::stage, stageWon);
  EXPECT_EQ(controller->localStage, 1);
  Key("Return");
  engine.Step(kFrame);
  EXPECT_NE(engine.Find("Map"), nullptr) << "Enter presses the map, the one button in reach";
}

TEST_F(ResultPanelFocusTest, TheLossPanelWalksMapAndReplayAndEnterPressesTheFocusedOne) {
  for (const char* pressed : {"LoseReplay", "LoseMap"}) {
    SCOPED_TRACE(pressed);
    // Both passes share one engine, so the second loads its battle over the one the first pass
    // left behind. Load also renews the controller that Lose is called on.
    Load(4);
    controller->Lose();
    engine.RunFor(0.8f, kFrame);
    ASSERT_NE(engine.Find(content::kSystemLosePath), nullptr);
    eng::ScreenFocus& focus = *engine.Find(content::kSystemLosePath)->FindChild("ScreenFocus")->GetComponent<eng::ScreenFocus>();
    EXPECT_EQ(test_support::FocusOrder(focus), (std::vector<std::string>{"LoseMap", "LoseReplay"}));
    EXPECT_EQ(test_support::ReachedByArrows(engine, focus), (std::set<std::string>{"LoseMap", "LoseReplay"}));
    while (test_support::FocusedName(focus) != pressed) Key("Right");
    // The loop above steps right until the wanted button has the focus, so Enter is known to act
    // on it and not on a default.
    Key("Return");
    engine.Step(kFrame);
    if (std::string_view(pressed) == "LoseMap") {
      EXPECT_NE(engine.Find("Map"), nullptr);
    } else {
      EXPECT_EQ(engine.Find(content::kSystemLosePath), nullptr);
      EXPECT_EQ(engine.Find("GamePlayController")->GetComponent<game::GamePlayController>()->localStage, 4);
    }
  }
}

TEST_F(GamePlaySceneTest, ArrowsWalkInTheFightAndMoveTheFocusOnThePausePanelWhichOpensTheOptions) {
  // The shared SetUp registers the battle and the map alone. The options panel opened below needs
  // its own registration before it can be shown.
  content::RegisterOptionsScene(engine);
  Load(3);
  auto& keys = eng::ButtonInput::Get(engine);
  keys.KeyDown("Left");
  EXPECT_TRUE(keys.IsHeld(eng::InputAction::Left)) << "no panel: the arrows walk";
  keys.KeyUp("Left");
  keys.KeyDown("Escape");
  keys.KeyUp("Escape");
  engine.RunFor(0.8f, kFrame);  // the panel opens
  auto& focus = *engine.Find("systemPause")->FindChild("ScreenFocus")->GetComponent<eng::ScreenFocus>();
  std::vector<std::string> order;
  // The candidates come in reading order: the options first, then the two switches, then the
  // bottom row from left to right.
  for (const eng::ClickableBox& b : focus.Candidates()) order.push_back(b.name);
  EXPECT_EQ(order, (std::vector<std::string>{"PauseOptions", "SoundOn", "MusicOn", "PauseMap", "PauseRestart",
                                             "Continue"}));
  // The first arrow on a fresh panel only brings the focus in, on the first candidate, whichever
  // way it points.
  keys.KeyDown("Left");
  keys.KeyUp("Left");
  EXPECT_FALSE(keys.IsHeld(eng::InputAction::Left));
  ASSERT_NE(focus.focused(), nullptr);
  EXPECT_EQ(focus.focused()->name(), "PauseOptions");
  keys.KeyDown("Return");
  keys.KeyUp("Return");
  engine.Step(kFrame);
  ASSERT_NE(engine.Find(content::kOptionsPanelPath), nullptr);
  // Esc closes the topmost panel. The pause lies under the options and must survive it, which the
  // time scale of 0 confirms.
  keys.KeyDown("Escape");  // leaves the options, not the pause
  keys.KeyUp("Escape");
  engine.Step(kFrame);
  EXPECT_EQ(engine.Find(content::kOptionsPanelPath), nullptr);
  EXPECT_EQ(engine.time().timeScale(), 0);
  // From PauseOptions the two downs already arrive at Continue, passing the row of switches. The
  // focus was kept while the options lay over the panel.
  for (const char* k : {"Down", "Down", "Right"}) {  // the last finds nothing that way: stays
    keys.KeyDown(k);
    keys.KeyUp(k);
  }
  EXPECT_EQ(focus.focused()->name(), "Continue");
  keys.KeyDown("Return");
  keys.KeyUp("Return");
  EXPECT_EQ(engine.time().timeScale(), 1);
}

TEST_F(GamePlaySceneTest, APadPulledOutMidFightPausesTheBattleButNotAPanelOrAnEndedBattle) {
  Load(3);
  auto& buttons = eng::ButtonInput::Get(engine);
  // No matching button-up follows. Unplugging has to release the held direction itself, or the
  // fighter would go on walking after the pause.
  buttons.PadButtonDown("dpright");  // walking on the pad when it goes
  buttons.PadUnplugged();
  EXPECT_FALSE(buttons.IsHeld(eng::InputAction::Right));
  EXPECT_EQ(engine.time().timeScale(), 0);
  ASSERT_NE(engine.Find("systemPause"), nullptr);
  buttons.PadUnplugged();  // a second pad going changes nothing: still paused, not continued
  EXPECT_NE(engine.Find("systemPause"), nullptr);
  engine.RunFor(0.8f, kFrame);  // the panel opens
  Tap(engine.Find("Continue")->transform().position());
  EXPECT_EQ(engine.time().timeScale(), 1);

  // The battle is over from this call on, so a pad lost shortly afterwards must not put a pause on
  // top of it.
  controller->Lose();
  engine.RunFor(0.2f, kFrame);
  buttons.PadUnplugged();
  EXPECT_EQ(engine.Find("systemPause"), nullptr) << "no pause over the loss panel";
}

// --- The pause panel, pressed where it is drawn ----------------------------------------------------

class PausePanelTest : public GamePlaySceneTest {
 protected:
  ::testing::AssertionResult Press(std::string_view name) { return test_support::Pressed(engine, engine.Find(name)); }
  /// Pauses with the button and waits for the panel to open, as its buttons are only where they
  /// are drawn once it has.
  ::testing::AssertionResult OpenPause() {
    // A failed press is handed back as it is, so the test that asked for the pause reports why the
    // button could not be pressed.
    if (auto pressed = Press("Pause"); !pressed) return pressed;
    engine.RunFor(0.8f, kFrame);
    if (!engine.Find("systemPause")) return ::testing::AssertionFailure() << "no pause panel";
    return ::testing::AssertionSuccess();
  }
  // Call this with the pause panel open: a closed one is not found, and the result is used
  // unchecked.
  game::EffectOfsystemPause& Panel() {
    return *engine.Find("systemPause")->GetComponent<game::EffectOfsystemPause>();
  }
  /// Which of SoundOn, SoundOff, MusicOn, MusicOff the panel shows.
  std::array<bool, 4> Shown() {
    std::array<bool, 4> shown{};
    // The index order of the panel's array is the order the expected values are written in: sound
    // on, sound off, music on, music off.
    for (std::size_t i = 0; i < shown.size(); ++i) shown[i] = Panel().sound_music[i]->activeSelf();
    return shown;
  }
  /// Button clicks sounding now (a click's voice waits hidden once it is done).
  int Clicks() const {
    // Counts voices that are active now, not clicks made so far. Tests therefore compare with a
    // count taken just before their own press.
    int n = 0;
    for (const eng::GameObject* o : engine.objects())
      if (o->name() == "Audio: ButtonAllGame" && !o->isDestroying() && o->activeInHierarchy()) ++n;
    return n;
  }
  std::string SpeedShown() const { return engine.Find("Speed")->GetComponent<eng::SpriteRenderer>()->sprite; }
  float SpeedAlpha() const { return engine.Find("Speed")->GetComponent<eng::SpriteRenderer>()->alpha(); }
};

// Pauses once at the fast speed and once at the normal one. Continue has to return to whichever
// speed the switch shows.
TEST_F(PausePanelTest, PauseStopsTimeAndContinueResumesAtTheSpeedTheButtonShows) {
  Load(2);
  ASSERT_TRUE(Press("Speed"));
  ASSERT_EQ(engine.time().timeScale(), 1.3f);
  ASSERT_TRUE(OpenPause());
  EXPECT_EQ(engine.time().timeScale(), 0);
  EXPECT_FALSE(Press("Speed")) << "the panel's veil lies over the speed button";
  EXPECT_EQ(engine.time().timeScale(), 0);
  EXPECT_EQ(SpeedShown(), "x2");
  ASSERT_TRUE(Press("Continue"));
  EXPECT_EQ(engine.Find("systemPause"), nullptr);
  EXPECT_EQ(engine.time().timeScale(), 1.3f);
  EXPECT_EQ(SpeedShown(), "x2");
  // Back to normal, a pause and continue stay at normal.
  ASSERT_TRUE(Press("Speed"));
  EXPECT_EQ(engine.time().timeScale(), 1);
  EXPECT_EQ(SpeedShown(), "x1");
  ASSERT_TRUE(OpenPause());
  ASSERT_TRUE(Press("Continue"));
  EXPECT_EQ(engine.time().timeScale(), 1);
}

TEST_F(PausePanelTest, ThePanelShowsTheIconsOfTheCurrentSettings) {
  // One combination of the two settings and the four icons expected for it. In each pair exactly
  // one icon is shown: sound 0 with music 1 gives SoundOff and MusicOn.
  struct Case {
    int sound, music;
    std::array<bool, 4> shown;
  };
  const Case cases[] = {
      {1, 1, {true, false, true, false}},
      {0, 1, {false, true, true, false}},
      {1, 0, {true, false, false, true}},
      {0, 0, {false, true, false, true}},
  };
  Load(2);
  for (const Case& c : cases) {
    SCOPED_TRACE("sound " + std::to_string(c.sound) + " music " + std::to_string(c.music));
    // Changed elsewhere (the main menu) while the panel was closed.
    GM::key_sound = c.sound;
    GM::key_music = c.music;
    ASSERT_TRUE(OpenPause());
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(Panel().AudioC.get(), engine.FindWithTag("Audio"));
    // Closing the panel is part of the check: the next round changes the settings while it is
    // closed and expects the next opening to pick them up.
    ASSERT_TRUE(Press("Continue"));
  }
}

TEST_F(PausePanelTest, TurningSoundOffClicksAndTurningItOnIsSilent) {
  Load(2);
  ASSERT_TRUE(OpenPause());
  // Taken after the panel is open, so a click made by the pause button itself is already in the
  // count.
  const int before = Clicks();
  ASSERT_TRUE(Press("SoundOn"));
  EXPECT_EQ(GM::key_sound, 0);
  EXPECT_EQ(Shown(), (std::array<bool, 4>{false, true, true, false}));
  EXPECT_EQ(Clicks(), before + 1) << "the click sounds: key_sound was still 1";

  // The first click must still be sounding 0.1 seconds later, so an unchanged count means that
  // turning the sound on added none.
  engine.RunFor(0.1f, kFrame);
  ASSERT_TRUE(Press("SoundOff"));  // drawn where SoundOn was
  EXPECT_EQ(GM::key_sound, 1);
  EXPECT_EQ(Shown(), (std::array<bool, 4>{true, false, true, false}));
  EXPECT_EQ(Clicks(), before + 1) << "no click: key_sound was still 0";
}

TEST_F(PausePanelTest, TheMusicSwitchMutesAndUnmutesTheMusicSource) {
  Load(2);
  ASSERT_TRUE(OpenPause());
  auto* music = engine.FindWithTag("Audio")->GetComponent<game::AudioController>()->MusicBackground.get();
  ASSERT_NE(music, nullptr);
  const int before = Clicks();
  // May be empty if nothing has been saved yet. Comparing the optionals covers both cases: no key
  // written, and an old value left alone.
  const std::optional<int> saved = store.GetInt("key_music");

  ASSERT_TRUE(Press("MusicOn"));
  EXPECT_EQ(GM::key_music, 0);
  EXPECT_TRUE(music->mute());
  // Switched off, the music is muted but keeps playing, so switching it on again continues it
  // instead of starting it over.
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(Shown(), (std::array<bool, 4>{true, false, false, true}));
  EXPECT_EQ(Clicks(), before + 1);
  EXPECT_EQ(store.GetInt("key_music"), saved) << "saved with the next SaveGame, not before";

  engine.RunFor(0.1f, kFrame);  // taps a moment apart: one click sounds once however fast they come
  ASSERT_TRUE(Press("MusicOff"));
  EXPECT_EQ(GM::key_music, 1);
  EXPECT_FALSE(music->mute());
  EXPECT_EQ(Shown(), (std::array<bool, 4>{true, false, true, false}));
  EXPECT_EQ(Clicks(), before + 2);
  EXPECT_EQ(store.GetInt("key_music"), saved);
}

// Paused, the veil takes the speed switch's presses, so it looks locked there, whoever paused.
TEST_F(PausePanelTest, TheSpeedSwitchLooksLockedWhilePausedAndLiveOnceTheFightGoesOn) {
  Load(2);
  ASSERT_TRUE(OpenPause());
  EXPECT_FALSE(Press("Speed"));
  EXPECT_FLOAT_EQ(SpeedAlpha(), content::LockedLook::kLockedAlpha) << "looks live, does nothing";
  ASSERT_TRUE(Press("Continue"));
  // The look follows the time scale on its update, so the switch becomes bright one frame after
  // Continue and not within the press.
  engine.Step(kFrame);
  EXPECT_FLOAT_EQ(SpeedAlpha(), 1.0f);
  ASSERT_TRUE(Press("Speed"));
  EXPECT_EQ(engine.time().timeScale(), 1.3f);

  engine.NotifyApplicationPause(true);
  engine.Step(kFrame);
  EXPECT_FLOAT_EQ(SpeedAlpha(), content::LockedLook::kLockedAlpha) << "paused by looking away";
  // The dimmed look is there after one frame, but Continue can be pressed only where it is drawn,
  // so the panel is given time to open first.
  engine.RunFor(0.8f, kFrame);
  ASSERT_TRUE(Press("Continue"));
  engine.Step(kFrame);
  EXPECT_FLOAT_EQ(SpeedAlpha(), 1.0f);
}

// Presses the switch from each starting speed, including the slow stretch after a win, where a
// press must change neither the speed nor the picture.
TEST_F(PausePanelTest, TheSpeedSwitchTogglesOnlyBetweenOneAndOnePointThree) {
  struct Case {
    const char* what;
    // How many times the switch is pressed before the press under test. One press leaves the
    // battle at 1.3, so the tested press is the one that brings it back to 1.
    int pressedBefore;
    bool winning;  // on the win's way to its panel, at its 0.5
    float after;
    const char* shown;
  };
  const Case cases[] = {
      {"normal -> fast", 0, false, 1.3f, "x2"},
      {"fast -> normal", 1, false, 1.0f, "x1"},
      {"win slow-down", 0, true, 0.5f, "x1"},
      {"win slow-down after fast", 1, true, 0.5f, "x2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh battle starts at normal speed, so the speed left by the previous case does not carry
    // over into this one.
    Load(2);
    for (int i = 0; i < c.pressedBefore; ++i) ASSERT_TRUE(Press("Speed"));
    if (c.winning) engine.Find("SpawnEnemy")->GetComponent<game::SpawnEnemy>()->CheckWinStage();
    // The press has to land even during the win: the button is reachable there and simply leaves
    // the 0.5 alone.
    ASSERT_TRUE(Press("Speed"));
    EXPECT_EQ(engine.time().timeScale(), c.after);
    EXPECT_EQ(SpeedShown(), c.shown);
    EXPECT_EQ(controller->localTimeScale, 1);
  }
}

// Every way out of a battle, pressed on its panel: the stage it starts, or the map.
TEST_F(PausePanelTest, ThePanelsButtonsReplayGoOnOrLeaveForTheMap) {
  enum class End { kWin, kLoss, kPause };
  // One way out: the button, the panel that carries it, the battle it leaves, and where it must
  // lead. The hard flag is checked again after a restart, which has to keep it.
  struct Case {
    const char* button;
    End end;
    int stage;
    bool hard;
    int stageAfter;  // 0: the map
  };
  const Case cases[] = {
      {"replay", End::kWin, 60, false, 60},     {"Next", End::kWin, 60, false, 61},  // after 60, endless
      {"WinMap", End::kWin, 5, false, 0},       {"PauseRestart", End::kPause, 8, true, 8},
      {"PauseMap", End::kPause, 8, false, 0},   {"LoseReplay", End::kLoss, 7, true, 7},
      {"LoseMap", End::kLoss, 2, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " at stage " + std::to_string(c.stage) + (c.hard ? " hard" : ""));
    GM::isHard = c.hard;
    GM::rate = 1;  // no rating prompt over the win panel
    Load(c.stage);
    switch (c.end) {
      case End::kWin:
        engine.Find("SpawnEnemy")->GetComponent<game::SpawnEnemy>()->CheckWinStage();
        // The 5.1 seconds that bring the panel plus the 0.8 that panels are given to open. Press
        // aims at where the button is drawn, so the shorter wait would not do.
        engine.RunFor(5.9f, kFrame);  // the panel comes and opens
        break;
      case End::kLoss:
        controller->Lose();
        engine.RunFor(0.8f, kFrame);
        break;
      case End::kPause:
        ASSERT_TRUE(OpenPause());
        break;
    }
    ASSERT_TRUE(Press(c.button));
    engine.Step(kFrame);
    engine.Step(kFrame);
    // The map has no battle to look at, so the remaining checks are skipped and the next case
    // loads its own battle from there.
    if (c.stageAfter == 0) {
      EXPECT_NE(engine.Find("Map"), nullptr);
      continue;
    }
    ASSERT_EQ(engine.scenes().activeSceneName(), "GamePlay");
    auto* battle = engine.Find("GamePlayController")->GetComponent<game::GamePlayController>();
    EXPECT_EQ(battle->localStage, c.stageAfter);
    // Stage 61 lies past the last numbered one and shows a word in place of its number.
    EXPECT_EQ(battle->texhMeshStage->text, c.stageAfter == 61 ? "Endless" : std::to_string(c.stageAfter));
    EXPECT_EQ(GM::isHard, c.hard);
    // The old battle was left at 0 from a pause or slowed down by a win. The new one must not
    // inherit either.
    EXPECT_EQ(engine.time().timeScale(), 1);
  }
}

}  // namespace

namespace {

TEST_F(GamePlaySceneTest, EverySpriteTheSceneShowsIsInItsListForTheArt) {
  Load(5);
  // The loss panel is created when the battle is lost, so without this call its sprites would not
  // be in the scene to be checked.
  controller->Lose();
  engine.Step(kFrame);
  std::vector<eng::SpriteRenderer*> sprites;
  // Starts from the parentless objects and descends, which visits each renderer once. The true
  // flag takes in inactive children, so hidden panels are covered too.
  for (eng::GameObject* o : engine.objects())
    if (!o->parent()) o->GetComponentsInChildren(sprites, true);
  // Guards the loop below, which would pass without checking anything if no sprites were
  // collected.
  ASSERT_GT(sprites.size(), 30u);
  for (const eng::SpriteRenderer* s : sprites) {
    const auto& list = content::kGamePlaySprites;
    EXPECT_NE(std::find(list.begin(), list.end(), s->sprite), list.end())
        << s->sprite << " on " << s->gameObject().name();
  }
}

}  // namespace

namespace {

// The other half of the check above: the scene's sprites must be in the list, and here the list
// must be in the art. It needs no scene, just an engine with the real sprites registered.
TEST(GamePlaySpritesTest, TheArtDrawsEverySpriteTheBattleNames) {
  eng::Engine engine;
  content::RegisterSprites(eng::SpriteAtlas::Get(engine));
  const auto& atlas = eng::SpriteAtlas::Get(engine);
  for (std::string_view name : content::kGamePlaySprites) EXPECT_TRUE(atlas.Has(name)) << name;
  // The skill pictures depend on the weapon carried, and a loaded battle shows one weapon's pair.
  // Going through both name tables covers the weapons that the scene test does not load.
  for (std::string_view name : game::GamePlayController::kNameSkill1) EXPECT_TRUE(atlas.Has(name)) << name;
  for (std::string_view name : game::GamePlayController::kNameSkill2) EXPECT_TRUE(atlas.Has(name)) << name;
}

}  // namespace
