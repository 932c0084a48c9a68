// Every text of every screen, in the states a player meets, read off the drawn frame: its glyphs
// inside the screen and inside the panel, pill or button they sit on, not drawn over, and at
// least 4.5 : 1 against what lies behind them (the WCAG ratio for normal text; a locked button's under
// the veil that dims it is exempt, as WCAG exempts inactive controls). The counters
// carry the widest values they can show. The frames go to test-output/legibility/ to be looked at.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <string>

#include "support/press_at.h"
#include "support/shop_fingers.h"
#include "content/game_content.h"
#include "content/scenes/shop_scene.h"
#include "engine/core/engine.h"
#include "engine/services/services.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/button_input.h"
#include "engine/ui/clickable.h"
#include "engine/ui/clickable_layout.h"
#include "game/battle/game_play_controller.h"
#include "content/scenes/system_lose_template.h"
#include "game/enemies/enemy_controller.h"
#include "game/player/player_controller.h"
#include "game/state/game_manager.h"
#include "app/legibility/frame_probe.h"

namespace {

using GM = game::GameManager;

const std::filesystem::path kDir = std::filesystem::path(WB_TEST_OUTPUT_DIR) / "legibility";
constexpr float kMinContrast = 4.5f;
constexpr float kMaxHidden = 0.02f;
constexpr float kSlack = 1;  // pixels: anti-aliasing may touch a border

/// A screen in one of its states: the game state before the scene loads, then what happens
/// before the frame is looked at.
struct State {
  std::string name;
  const char* scene;
  std::function<void()> setUp;
  std::function<void(eng::Engine&)> play;
};

/// The widest numbers a counter shows: coins (prices go to 550000, savings past a million),
/// potions up to 99.
constexpr int kCoinValues[] = {0, 22000, 550000, 9999999};

void Rich(int coins) {
  GM::TotalCoin = coins;
  GM::TotalgoldStage = coins;
  GM::numberHealth = 99;
  GM::numberBigHealth = 99;
}

void Veteran(int coins) {
  GM::Tutorial = 5;
  GM::key_stage = 35;
  GM::key_stageHard = 24;
  GM::levelUpgrade = {2, 5, 0, 3, -1, -1, -1, -1, -1, -1};
  GM::indexVukhi = 1;
  Rich(coins);
}

void Press(eng::Engine& e, const char* name) { ASSERT_TRUE(test_support::Pressed(e, e.Find(name))) << name; }

std::function<void(eng::Engine&)> Wait(float seconds) {
  return [seconds](eng::Engine& e) { e.RunFor(seconds); };
}

using test_support::ItemRow;
using test_support::ShopButton;
using test_support::ShopTarget;
using test_support::WeaponRow;

/// The shop's buttons tapped at their pixels in turn, each once the last press has played out.
std::function<void(eng::Engine&)> Taps(std::vector<ShopTarget> targets) {
  return [targets](eng::Engine& e) {
    e.RunFor(0.1f);
    for (const ShopTarget& target : targets) {
      ASSERT_TRUE(test_support::TapShop(e, target));
      e.RunFor(0.6f);
    }
    e.RunFor(0.2f);
  };
}

std::string Describe(const legibility::SeenText& t) {
  return "\"" + t.text + "\" (" + t.where + ") ink " + std::to_string(int(t.ink.x)) + "," + std::to_string(int(t.ink.y)) +
         " " + std::to_string(int(t.ink.w)) + "x" + std::to_string(int(t.ink.h)) + " on " + t.ownerName + " " +
         std::to_string(int(t.owner.x)) + "," + std::to_string(int(t.owner.y)) + " " + std::to_string(int(t.owner.w)) +
         "x" + std::to_string(int(t.owner.h));
}

bool Inside(const eng::Rect& in, const eng::Rect& out) {
  return in.x >= out.x - kSlack && in.y >= out.y - kSlack && in.x + in.w <= out.x + out.w + kSlack &&
         in.y + in.h <= out.y + out.h + kSlack;
}

/// Plays `state` and reads the texts of its frame, which it also writes out as a PNG.
std::vector<legibility::SeenText> Observe(const State& state, eng::Rect& screen) {
  std::vector<legibility::SeenText> texts;
  eng::MemoryStore store;
  eng::KeyValueStore::SetDefault(&store);
  GM::ResetToInitialValues();
  {
    eng::Engine engine;
    content::RegisterContent(engine);
    content::CreatePersistentObjects(engine);
    if (state.setUp) state.setUp();
    EXPECT_TRUE(engine.LoadSceneNow(state.scene));
    engine.Step(1 / 60.0f);
    if (state.play) state.play(engine);
    engine.Step(1 / 60.0f);
    legibility::FrameProbe probe;
    EXPECT_EQ(probe.error(), "");
    texts = probe.Look(engine);
    std::filesystem::create_directories(kDir);
    probe.SavePng((kDir / (state.name + ".png")).string());
    screen = {0, 0, probe.size().x, probe.size().y};
  }
  eng::KeyValueStore::SetDefault(nullptr);
  GM::ResetToInitialValues();
  return texts;
}

/// The texts a player reads: in front, at rest.
std::vector<std::string> Readable(const std::vector<legibility::SeenText>& texts) {
  std::vector<std::string> out;
  for (const legibility::SeenText& t : texts)
    if (t.foreground && !t.replaced) out.push_back(t.text);
  return out;
}

/// Checks every text a player reads; returns how many there are.
int CheckTexts(const std::vector<legibility::SeenText>& texts, const eng::Rect& screen) {
  int read = 0;
  for (const legibility::SeenText& t : texts) {
    if (!t.foreground || t.replaced) continue;
    ++read;
    EXPECT_EQ(t.crowdedBy, "") << "crowded: " << Describe(t);
    EXPECT_GT(t.ink.w, 0) << "drawn but not seen: " << Describe(t);
    EXPECT_TRUE(Inside(t.ink, screen)) << "off the screen: " << Describe(t);
    EXPECT_TRUE(Inside(t.ink, t.owner)) << "runs out of what it sits on: " << Describe(t);
    // A locked row or tab is dimmed on purpose, its veil over its text: the contrast floor is
    // for the controls a player can use, as WCAG exempts inactive ones. Where it sits is still
    // checked.
    if (t.underLockedVeil) continue;
    EXPECT_GE(t.contrast, kMinContrast) << "too faint: " << Describe(t);
    EXPECT_LE(t.hidden, kMaxHidden) << "drawn over: " << Describe(t);
  }
  return read;
}

void Look(const State& state) {
  SCOPED_TRACE(state.name);
  eng::Rect screen;
  EXPECT_GT(CheckTexts(Observe(state, screen), screen), 0) << "no text read";
}

/// Each state once with every coin value.
void LookRich(const State& state) {
  for (int coins : kCoinValues) {
    State rich = state;
    rich.name += "_" + std::to_string(coins);
    rich.setUp = [coins, setUp = state.setUp] {
      Veteran(coins);
      if (setUp) setUp();
    };
    Look(rich);
  }
}

// [SECTION] The menus --------------------------------------------------------------------------

TEST(Legibility, SplashMenuAndLoading) {
  Look({"splash", "LoadingSpash", {}, Wait(1.2f)});
  Look({"menu", "Menu", {}, Wait(3.0f)});
  Look({"menu_settings", "Menu", {}, [](eng::Engine& e) {
          e.RunFor(2.8f);
          Press(e, "btnSetting");
          e.RunFor(0.5f);
        }});
  Look({"loading", "Loading", [] { GM::stage = 17; }, Wait(2.6f)});
}

TEST(Legibility, MapAndItsWindows) {
  LookRich({"map", "SelectMap", {}, Wait(0.8f)});
  LookRich({"map_hard", "SelectMap", [] { GM::isHard = true; }, Wait(0.8f)});
  Look({"map_window", "SelectMap", [] { Veteran(22580); GM::key_stage = 17; }, [](eng::Engine& e) {
          e.RunFor(2.5f);
          Press(e, "btn-select-map-2");
          e.RunFor(3.3f);
        }});
  Look({"map_window_hard", "SelectMap", [] { Veteran(22580); GM::isHard = true; }, [](eng::Engine& e) {
          e.RunFor(0.2f);
          Press(e, "btn-select-map-hard-3");
          e.RunFor(3.3f);
        }});
  Look({"map_gift", "SelectMap", [] { Veteran(22580); }, [](eng::Engine& e) {
          e.RunFor(2.5f);
          Press(e, "btn-select-map-4");
          e.RunFor(3.3f);
          Press(e, "Gift");
          e.RunFor(0.3f);
        }});
}

std::function<void(eng::Engine&)> Video(float seconds) {
  return [seconds](eng::Engine& e) {
    e.RunFor(2.5f);  // the local network's video has loaded
    Press(e, "btn-select-map-4");
    e.RunFor(3.3f);
    Press(e, "Gift");
    e.RunFor(0.3f);
    Press(e, "btn-watch");
    e.RunFor(seconds);
  };
}

TEST(Legibility, VideoScreen) {
  const auto state = [] { Veteran(22580); };
  Look({"video_playing", "SelectMap", state, Video(2.0f)});
  Look({"video_watched", "SelectMap", state, Video(6.0f)});  // the gift's popup over its end
  Look({"video_thanks", "SelectMap", state, [](eng::Engine& e) {
          Video(6.0f)(e);
          Press(e, "PopupButton");
          e.RunFor(0.2f);
        }});
}

TEST(Legibility, MapLessons) {
  Look({"map_lesson_region", "SelectMap", [] { GM::Tutorial = 0; }, Wait(0.7f)});
  Look({"map_lesson_stage", "SelectMap", [] { GM::Tutorial = 0; }, [](eng::Engine& e) {
          e.RunFor(0.2f);
          Press(e, "btn-select-map-1");
          e.RunFor(2.0f);
        }});
  Look({"map_lesson_stage2", "SelectMap", [] { GM::Tutorial = 2; GM::key_stage = 2; }, [](eng::Engine& e) {
          e.RunFor(0.2f);
          Press(e, "btn-select-map-1");
          e.RunFor(2.0f);
        }});
  Look({"map_lesson_shop", "SelectMap", [] { GM::Tutorial = 1; GM::key_stage = 2; }, Wait(0.7f)});
}

// [SECTION] The shop ---------------------------------------------------------------------------

const char* const kShop = content::kShopScene.data();

TEST(Legibility, ShopTabsAndDialogs) {
  LookRich({"shop_weapons", kShop, {}, Wait(0.3f)});
  LookRich({"shop_items", kShop, [] { GM::Dog = 1; }, Taps({ShopButton("downitem"), ItemRow(1)})});
  LookRich({"shop_upgrade_dialog", kShop, {}, Taps({ShopButton("Upgradebtn")})});
  LookRich({"shop_item_dialog", kShop, {}, Taps({ShopButton("downitem"), ItemRow(2), ShopButton("content-item3")})});
}

TEST(Legibility, ShopLessons) {
  Look({"shop_lesson_upgrade", kShop, [] { GM::Tutorial = 1; }, Wait(0.6f)});
  Look({"shop_lesson_upgrade_dialog", kShop, [] { GM::Tutorial = 1; },
        Taps({ShopButton("Upgradebtn")})});
  Look({"shop_lesson_buy", kShop, [] { GM::Tutorial = 3; GM::TotalCoin = 9000; }, Wait(0.6f)});
  Look({"shop_lesson_buy_row", kShop, [] { GM::Tutorial = 3; GM::TotalCoin = 9000; },
        Taps({WeaponRow(1)})});
  Look({"shop_lesson_close", kShop, [] { GM::Tutorial = 1; },
        Taps({ShopButton("Upgradebtn"), ShopButton("btnUpgrade")})});
  Look({"shop_lesson_back", kShop, [] { GM::Tutorial = 1; },
        Taps({ShopButton("Upgradebtn"), ShopButton("btnUpgrade"), ShopButton("btnClose")})});
  Look({"shop_lesson_equip", kShop, [] { GM::Tutorial = 3; GM::TotalCoin = 9000; },
        Taps({WeaponRow(1), ShopButton("btnBuyWeapon")})});
}

// [SECTION] The lessons' hands ------------------------------------------------------------------

// A hand points at its button from beside it: over its whole bob its fingertip reaches the
// button and covers no more of it than a fingertip does, it lies on no other button or row, and
// it hides no text. Its fingertip may reach over the button's rim, never onto the middle half
// of it, where its picture or caption is.
constexpr float kReach = 6;          // pixels between the hand's ink and its button at the nearest
constexpr float kFingertip = 0.02f;  // share of the button's middle the hand may cover
constexpr float kBrush = 0.02f;      // share of another button it may touch (anti-aliased edges)

struct Lesson {
  State state;
  std::string target;  // a part of the pointed-at clickable's path
};

float Gap(const eng::Rect& a, const eng::Rect& b) {
  const float dx = std::max({0.0f, b.x - (a.x + a.w), a.x - (b.x + b.w)});
  const float dy = std::max({0.0f, b.y - (a.y + a.h), a.y - (b.y + b.h)});
  return std::max(dx, dy);
}

void LookAtHand(const Lesson& lesson) {
  SCOPED_TRACE(lesson.state.name);
  eng::MemoryStore store;
  eng::KeyValueStore::SetDefault(&store);
  GM::ResetToInitialValues();
  {
    eng::Engine engine;
    content::RegisterContent(engine);
    content::CreatePersistentObjects(engine);
    if (lesson.state.setUp) lesson.state.setUp();
    ASSERT_TRUE(engine.LoadSceneNow(lesson.state.scene));
    engine.Step(1 / 60.0f);
    if (lesson.state.play) lesson.state.play(engine);
    legibility::FrameProbe probe;
    ASSERT_EQ(probe.error(), "");
    probe.Watch("HandTutorial");
    const eng::Rect screen{0, 0, probe.size().x, probe.size().y};
    float nearest = 1e9f, onTarget = 0;
    std::string target = "none", crowded;
    float crowding = 0;
    constexpr int kFrames = 8;  // over a second: both ends of any bob
    for (int f = 0; f < kFrames; ++f) {
      engine.RunFor(1.0f / kFrames);
      CheckTexts(probe.Look(engine), screen);
      const eng::Rect ink = probe.Ink("HandTutorial");
      ASSERT_GT(ink.w, 0) << "no hand shown";
      for (const eng::ClickableBox& box : eng::LayoutClickables(engine, probe.size())) {
        const float covered = probe.Covered(box.pixels);
        if (box.path.find(lesson.target) != std::string::npos) {
          target = box.path;
          nearest = std::min(nearest, Gap(ink, box.pixels));
          const eng::Rect& b = box.pixels;
          onTarget = std::max(onTarget, probe.Covered({b.x + b.w / 4, b.y + b.h / 4, b.w / 2, b.h / 2}));
        } else if (box.pixels.w * box.pixels.h < screen.w * screen.h / 4 && covered > crowding &&
                   probe.InFront(std::regex_replace(box.path, std::regex("\\[[0-9]+\\]"), ""))) {
          crowding = covered, crowded = box.path;
        }
      }
      if (f == kFrames / 2) probe.SavePng((kDir / ("hand_" + lesson.state.name + ".png")).string());
    }
    EXPECT_LE(nearest, kReach) << "points past " << target;
    EXPECT_LE(onTarget, kFingertip) << "covers " << target;
    EXPECT_LE(crowding, kBrush) << "lies on " << crowded;
  }
  eng::KeyValueStore::SetDefault(nullptr);
  GM::ResetToInitialValues();
}

TEST(Legibility, HandsPointFromBeside) {
  const auto upgradeLesson = [] { GM::Tutorial = 1; };
  const auto buyLesson = [] { GM::Tutorial = 3; GM::TotalCoin = 9000; };
  const Lesson lessons[] = {
      {{"shop_upgrade", kShop, upgradeLesson, Wait(0.3f)}, "Upgradebtn"},
      {{"shop_dialog_upgrade", kShop, upgradeLesson, Taps({ShopButton("Upgradebtn")})},
       "btnUpgrade"},
      {{"shop_close", kShop, upgradeLesson, Taps({ShopButton("Upgradebtn"), ShopButton("btnUpgrade")})},
       "SystemUpgrade/btnClose"},
      {{"shop_back", kShop, upgradeLesson,
        Taps({ShopButton("Upgradebtn"), ShopButton("btnUpgrade"), ShopButton("btnClose")})},
       "btn-back"},
      {{"shop_staff_row", kShop, buyLesson, Wait(0.3f)}, "content-item2[1]"},
      {{"shop_buy", kShop, buyLesson, Taps({WeaponRow(1)})},
       "btnBuyWeapon"},
      {{"shop_equip", kShop, buyLesson, Taps({WeaponRow(1), ShopButton("btnBuyWeapon")})},
       "btnQuipWeapon"},
      {{"map_region", "SelectMap", [] { GM::Tutorial = 0; }, Wait(0.5f)}, "btn-select-map-1"},
      {{"map_stage1", "SelectMap", [] { GM::Tutorial = 0; }, [](eng::Engine& e) {
          e.RunFor(0.2f);
          Press(e, "btn-select-map-1");
          e.RunFor(2.0f);
        }},
       "btn-stage-1"},
      {{"map_stage2", "SelectMap", [] { GM::Tutorial = 2; GM::key_stage = 2; }, [](eng::Engine& e) {
          e.RunFor(0.2f);
          Press(e, "btn-select-map-1");
          e.RunFor(2.0f);
        }},
       "btn-stage-2"},
      {{"map_shop", "SelectMap", [] { GM::Tutorial = 1; GM::key_stage = 2; }, Wait(0.5f)}, "btn-go-shop"},
  };
  for (const Lesson& lesson : lessons) LookAtHand(lesson);
}

// [SECTION] The battle -------------------------------------------------------------------------

std::function<void(eng::Engine&)> Pause() {
  return [](eng::Engine& e) {
    e.RunFor(0.5f);
    Press(e, "Pause");
    e.RunFor(1.0f);
  };
}

/// Strikes down every enemy the waves bring, through the fighter's own blows' damage path, until
/// the spawner declares the stage cleared.
void ClearTheWaves(eng::Engine& e) {
  constexpr float kStep = 0.1f, kLimit = 120;
  for (float t = 0; t < kLimit && !GM::isWin; t += kStep) {
    std::vector<game::EnemyController*> live;
    for (const auto& h : GM::AllEnemy)
      if (eng::GameObject* o = h.get())
        if (auto* enemy = o->GetComponent<game::EnemyController>(); enemy && !enemy->isdeath) live.push_back(enemy);
    for (game::EnemyController* enemy : live) enemy->Hit_Player(1000000000, false, 0);
    e.RunFor(kStep);
  }
  ASSERT_TRUE(GM::isWin) << "the waves never ended";
}

/// The first battle's lesson played on the keys, each step once the last has played out: its last
/// step sends the waves.
void PlayTheLesson(eng::Engine& e) {
  struct Step {
    const char* key;
    float playsOut;
  };
  for (const Step& step : {Step{"J", 1.0f}, Step{"K", 2.0f}, Step{"L", 2.5f}, Step{"Space", 0.1f}}) {
    eng::ButtonInput::Get(e).KeyDown(step.key);
    eng::ButtonInput::Get(e).KeyUp(step.key);
    e.RunFor(step.playsOut);
  }
  ASSERT_EQ(GM::number_tutorial, 6) << "the lesson stopped short";
}

/// The fighter takes a deadly blow through the enemies' damage path.
void Fall(eng::Engine& e) {
  e.FindWithTag("Player")->GetComponent<game::PlayerController>()->Hit_Enemy(1000000);
  ASSERT_NE(e.Find(content::kSystemLosePath), nullptr) << "no loss panel";
}

/// The battle won or lost with the widest tallies: what it picked up is the state's coins.
std::function<void(eng::Engine&)> End(bool win) {
  return [win](eng::Engine& e) {
    e.RunFor(0.5f);
    const auto widest = [coins = GM::TotalCoin] {
      GM::TotalCoin = GM::TotalgoldStage = coins;
      GM::numberKill = 250;
    };
    if (win) {
      ClearTheWaves(e);
      widest();  // the panel writes its tallies when it comes
    } else {
      widest();  // the panel writes its tallies as it opens
      Fall(e);
    }
    e.RunFor(win ? 6.0f : 1.0f);
  };
}

void Stage3() { GM::stage = 3; }

TEST(Legibility, BattleHudAndPanels) {
  LookRich({"battle", "GamePlay", Stage3, Wait(1.0f)});
  LookRich({"battle_pause", "GamePlay", Stage3, Pause()});
  LookRich({"battle_win", "GamePlay", Stage3, End(true)});
  LookRich({"battle_loss", "GamePlay", Stage3, End(false)});
}

TEST(Legibility, ThePanelsSayWhatTheyShow) {
  using ::testing::IsSupersetOf;
  eng::Rect screen;
  // Past the lessons: in the first lesson battle the pause button is locked and no wave comes
  // before its last step.
  const auto pastTheLessons = [] { Stage3(); GM::Tutorial = 5; };
  EXPECT_THAT(Readable(Observe({"words_pause", "GamePlay", pastTheLessons, Pause()}, screen)),
              IsSupersetOf({"PAUSED", "SOUND", "MUSIC"}));
  EXPECT_THAT(Readable(Observe({"words_win", "GamePlay", pastTheLessons, End(true)}, screen)),
              IsSupersetOf({"STAGE CLEARED", "KILLS", "COINS", "REWARD"}));
  EXPECT_THAT(Readable(Observe({"words_loss", "GamePlay", pastTheLessons, End(false)}, screen)),
              IsSupersetOf({"STAGE FAILED", "KILLS", "COINS"}));
  // The fists' column is a share added to the fighter's damage, not damage of their own.
  EXPECT_THAT(Readable(Observe({"words_shop", content::kShopScene.data(), [] { Veteran(0); }, Wait(0.3f)}, screen)),
              IsSupersetOf({"BONUS", "25%"}));
}

TEST(Legibility, BattleLessons) {
  Look({"battle_lesson", "GamePlay", [] { GM::Tutorial = 0; GM::stage = 1; }, Wait(1.5f)});
  // The map lends the sword for the lesson battle, and its steps want the sword's skills.
  Look({"battle_lesson_win", "GamePlay", [] { GM::Tutorial = 0; GM::stage = 1; GM::indexVukhi = 4; },
        [](eng::Engine& e) {
          e.RunFor(0.5f);
          PlayTheLesson(e);
          ClearTheWaves(e);
          e.RunFor(6.0f);
        }});
}

}  // namespace
