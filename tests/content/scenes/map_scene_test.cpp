// The stage map: regions, switch and endless entry by progress, both campaigns, every tutorial
// phase's hand, colliders and weapon, the stage windows' locks, highlight, opening and closing,
// and the gift buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "content/scenes/locked_look.h"
#include "content/scenes/menu_scene_fixture.h"
#include "game/menus/hand_controller.h"
#include "game/menus/map_controller.h"
#include "game/menus/stage_window.h"
#include "engine/ui/sprite_renderer.h"

namespace menus_test {
namespace {

using game::MapController;
using game::StageWindow;

// Sets progress in the static GM fields, loads the map scene, taps its objects, runs simulated
// time and reads back scene objects, GM and the recording services. GM must be filled in before
// Map(), since the load steps one frame in which the components start and take up that progress.
// Window() picks the campaign's window, and Open() adds the tap and the wait that bring its stages
// up. GM, the engine's time and the services' counters outlive a scene load, so tests that loop
// over cases set them again per pass. A reference taken from one load belongs to that scene and
// should be fetched again after the next.
class MapSceneTest : public MenuSceneTest {
 protected:
  MapController& Map() {
    Load("SelectMap");
    return Controller<MapController>("MapController");
  }
  // Counts the buttons' own active flags, not whether their parents are shown, so the result does
  // not depend on which campaign's map is on screen.
  static int Shown(const std::array<eng::Handle<eng::GameObject>, 5>& buttons) {
    int n = 0;
    for (const auto& b : buttons) n += b->activeSelf() ? 1 : 0;
    return n;
  }
  StageWindow& Window(MapController& map, bool hard) {
    return *(hard ? map.WindowsStageHard : map.WindowsStage)->GetComponent<StageWindow>();
  }
  /// Opens region `region` of the campaign on screen and waits for the window to settle.
  StageWindow& Open(MapController& map, int region, bool hard = false) {
    // Hard regions have buttons of their own: region 1 is "btn-select-map-1" in the normal
    // campaign and "btn-select-map-hard-1" in the hard one. `hard` must agree with the campaign on
    // screen, because the button has to be found active.
    Tap(Named((std::string(hard ? "btn-select-map-hard-" : "btn-select-map-") + std::to_string(region)).c_str()));
    // The stage buttons are still hidden 1.0 s after the tap and shown by 1.35 s, so 1.4 s is just
    // past the opening. A shorter wait would leave nothing to tap.
    Run(1.4f);
    return Window(map, hard);
  }
};

TEST_F(MapSceneTest, RegionsSwitchAndEndlessFollowTheNormalProgress) {
  struct Case {
    int keyStage, regionsAfterFirst;
    bool switchShown, endlessShown;
  };
  // The first region has no entry in MapLevel, so the count is (keyStage - 1) / 10 in whole
  // numbers: 11 gives 1, 21 gives 2, and both 51 and 60 give 5. The switch is expected at 11 and
  // the endless entry at 21.
  constexpr Case kCases[] = {{1, 0, false, false}, {11, 1, true, false}, {21, 2, true, true},
                             {51, 5, true, true},  {60, 5, true, true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keyStage);
    GM::key_stage = c.keyStage;
    GM::Tutorial = 5;
    MapController& map = Map();
    EXPECT_TRUE(Named("btn-select-map-1").activeInHierarchy());
    EXPECT_EQ(Shown(map.MapLevel), c.regionsAfterFirst);
    EXPECT_EQ(map.switchMap->activeSelf(), c.switchShown);
    EXPECT_EQ(map.EndlessTong->activeSelf(), c.endlessShown);
    if (c.endlessShown) {
      Run(0.5f);  // a quarter turn clockwise (and a frame of 3 degrees)
      EXPECT_NEAR(map.Endless->transform().rotation(), -90, 4);
    }
    // One map load asks for one reward video. The services object lives on across loads, so its
    // counter goes back to zero or the next case would read 2.
    EXPECT_EQ(services->requests, 1);
    services->requests = 0;
  }
}

TEST_F(MapSceneTest, HardRegionsFollowTheHardProgressAndTheSwitchTogglesTheCampaign) {
  GM::key_stage = 60;
  GM::Tutorial = 5;
  for (int hardProgress : {1, 11, 31, 51}) {
    SCOPED_TRACE(hardProgress);
    GM::key_stageHard = hardProgress;
    GM::isHard = true;
    MapController& map = Map();
    EXPECT_TRUE(map.MapHard->activeSelf());
    EXPECT_FALSE(map.MapEasy->activeSelf());
    // The label shown is that of the campaign the switch leads to: Easytext while the hard map is
    // up, Hardtext while the normal one is.
    EXPECT_TRUE(map.Easytext->activeSelf());
    EXPECT_FALSE(map.Hardtext->activeSelf());
    // Whole-number division as for the normal campaign: 1 gives 0, 11 gives 1, 31 gives 3 and 51
    // gives 5, again without counting the first region.
    EXPECT_EQ(Shown(map.MapLevelHard), hardProgress > 50 ? 5 : (hardProgress - 1) / 10);
  }
  // Writing the flag directly does not redraw the map on screen, so the scene is loaded again. The
  // two taps that follow need no load: the same controller swaps its maps in place.
  GM::isHard = false;
  MapController& map = Map();
  Tap(*map.switchMap);
  EXPECT_TRUE(GM::isHard);
  EXPECT_TRUE(map.MapHard->activeSelf());
  EXPECT_TRUE(map.Easytext->activeSelf());
  Tap(*map.switchMap);
  EXPECT_FALSE(GM::isHard);
  EXPECT_TRUE(map.MapEasy->activeSelf());
  EXPECT_FALSE(map.MapHard->activeSelf());
  EXPECT_TRUE(map.Hardtext->activeSelf());
  EXPECT_FALSE(map.Easytext->activeSelf());
}

TEST_F(MapSceneTest, EveryTutorialPhasePointsItsHandLocksItsButtonsAndSetsTheWeapon) {
  struct Case {
    int tutorial, coins;
    bool hand;
    eng::Vec2 spot;
    float bobTo;
    bool region1, shop, menu;
    int weapon, swordLevel;  // indexVukhi and levelUpgrade[4] after the map starts
  };
  // Phase 3 appears twice because coins decide it: with 8999 there is no hand and the three
  // buttons stay live, while with 9000 the hand points at the shop and locks the other two.
  const Case kCases[] = {
      {0, 22000, true, {2.5f, 3.5f}, 3.2f, true, false, false, 4, 5},
      {1, 22000, true, {5.0f, -1.0f}, -0.7f, false, true, false, 0, -1},
      {2, 22000, true, {2.5f, 3.5f}, 3.2f, true, false, false, 7, 5},
      {3, 8999, false, {}, 0, true, true, true, 7, 5},
      {3, 9000, true, {5.0f, -1.0f}, -0.7f, false, true, false, 7, 5},
      {4, 50000, false, {}, 0, true, true, true, 7, 5},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE("Tutorial " + std::to_string(c.tutorial) + " coins " + std::to_string(c.coins));
    GM::Tutorial = c.tutorial;
    GM::TotalCoin = c.coins;
    // Weapon 7 and sword level 5 are markers that show whether the map wrote to them. Phase 0
    // turns the 7 into 4, phase 1 turns the pair into 0 and -1, and the remaining phases must
    // leave both as they were.
    GM::indexVukhi = 7;
    GM::levelUpgrade[4] = 5;
    MapController& map = Map();
    EXPECT_EQ(static_cast<bool>(map.abc), c.hand);
    if (c.hand) {
      eng::GameObject& hand = *map.abc;
      // The bob moves the hand vertically, so x can be compared exactly straight after the load,
      // while y is checked at the far end of the bob.
      EXPECT_NEAR(hand.transform().position().x, c.spot.x, 1e-4f);
      EXPECT_NEAR(hand.transform().rotation(), 130, 1e-3f);
      engine.time().setTimeScale(0);  // the bob runs on real time
      Run(0.5f);
      // Half a second takes the hand 0.3 units from its spot: from 3.5 down to 3.2 over the
      // region, and from -1.0 up to -0.7 over the shop.
      EXPECT_NEAR(hand.transform().position().y, c.bobTo, 0.05f);
      engine.time().setTimeScale(1);
    }
    EXPECT_EQ(Clickable(Named("btn-select-map-1")), c.region1);
    EXPECT_EQ(Clickable(Named("btn-go-shop")), c.shop);
    EXPECT_EQ(Clickable(Named("btn-return-menu")), c.menu);
    engine.Step(1 / 60.0f);  // the look follows the lock on the next frame
    for (auto [name, live] : {std::pair{"btn-select-map-1", c.region1}, {"btn-go-shop", c.shop}, {"btn-return-menu", c.menu}})
      EXPECT_FLOAT_EQ(Named(name).GetComponent<eng::SpriteRenderer>()->alpha(),
                      live ? 1.0f : content::LockedLook::kLockedAlpha)
          << name;
    EXPECT_EQ(GM::indexVukhi, c.weapon);
    EXPECT_EQ(GM::levelUpgrade[4], c.swordLevel);
  }
}

TEST_F(MapSceneTest, LessonZeroLeadsTheHandToStageOneAndLocksTheWayBack) {
  GM::Tutorial = 0;
  MapController& map = Map();
  // A copy of the handle, not a reference to map.abc. It tests false once the first hand is
  // destroyed, even after map.abc has been given the second hand.
  eng::Handle<eng::GameObject> first = map.abc;
  Tap(Named("btn-select-map-1"));
  Run(0.1f);
  EXPECT_FALSE(first);
  // Now 1.35 s after the tap, when the second hand must exist. The locks are checked another 0.2 s
  // later.
  Run(1.25f);
  ASSERT_TRUE(map.abc);
  EXPECT_NEAR(map.abc->transform().position().x, -2.65f, 1e-4f);
  Run(0.2f);  // the window has opened
  EXPECT_FALSE(Clickable(Named("btn-back")));
  EXPECT_TRUE(Clickable(Named("btn-stage-1")));
  EXPECT_FALSE(Clickable(*Window(map, false).GiftCode));
  EXPECT_EQ(GM::map, 1);
}

TEST_F(MapSceneTest, LessonTwoForcesStageTwoAndEndsWhenItIsChosen) {
  GM::Tutorial = 2;
  // Progress 2 would open stages 1 and 2 alike, so a dead stage 1 below can come only from the
  // lesson's own lock.
  GM::key_stage = 2;
  MapController& map = Map();
  Open(map, 1);
  ASSERT_TRUE(map.abc);
  EXPECT_NEAR(map.abc->transform().position().x, -1.26f, 1e-4f);
  EXPECT_FALSE(Clickable(Named("btn-back")));
  EXPECT_FALSE(Clickable(Named("btn-stage-1")));
  ASSERT_TRUE(Clickable(Named("btn-stage-2")));
  Tap(Named("btn-stage-2"));
  EXPECT_EQ(GM::stage, 2);
  // The tap itself ends the lesson: phase 3 is stored before another frame runs, and the loading
  // screen follows within 0.05 s.
  EXPECT_EQ(GM::Tutorial, 3);
  Run(0.05f);
  EXPECT_EQ(Scene(), "Loading");
}

TEST_F(MapSceneTest, TheWindowUnlocksStagesUpToTheProgressAndHighlightsTheNewest) {
  for (int progress : {1, 12, 60}) {
    SCOPED_TRACE(progress);
    GM::Tutorial = 5;
    GM::key_stage = progress;
    MapController& map = Map();
    StageWindow& w = Open(map, 1);
    // One window holds the buttons of all 60 stages, so the loop covers them although just region
    // 1 was opened. With progress 12, stages 1 to 12 are clickable, 13 to 60 carry the ColorStage
    // cover, and the highlight sits on 12 alone.
    for (int n = 1; n <= 60; ++n) {
      const std::size_t i = static_cast<std::size_t>(n - 1);
      EXPECT_EQ(Clickable(*w.LockStage[i]), n <= progress) << n;
      EXPECT_EQ(w.ColorStage[i]->activeSelf(), n > progress) << n;
      EXPECT_EQ(w.EffselectMap[i]->activeSelf(), n == progress) << n;
    }
  }
}

TEST_F(MapSceneTest, StageButtonsShowOnlyOnceTheWindowHasOpenedAndAStageStartsTheLoadingScreen) {
  GM::Tutorial = 5;
  GM::key_stage = 25;
  GM::isHard = false;
  MapController& map = Map();
  // Tapped directly instead of through Open(), whose 1.4 s wait would skip the moment when the
  // window is up but its stage buttons are not.
  Tap(Named("btn-select-map-3"));
  StageWindow& w = Window(map, false);
  Run(1.0f);
  EXPECT_TRUE(w.gameObject().activeSelf());
  EXPECT_FALSE(w.stage[2]->activeSelf());
  // Taken after the tap, so a click from the region button is already in it and the extra one
  // belongs to the end of the opening.
  const int clicksBefore = Clicks();
  Run(0.35f);
  EXPECT_TRUE(w.stage[2]->activeSelf());
  EXPECT_EQ(Clicks(), clicksBefore + 1);
  // The groups count from zero, so region 3 is stage[2]. The other five must stay hidden.
  for (std::size_t r = 0; r < 6; ++r) {
    if (r != 2) {
      EXPECT_FALSE(w.stage[r]->activeSelf()) << r;
    }
  }
  Tap(Named("btn-stage-23"));
  EXPECT_EQ(GM::stage, 23);
  EXPECT_FALSE(GM::isHard);
  Run(0.05f);
  EXPECT_EQ(Scene(), "Loading");
}

TEST_F(MapSceneTest, ClosingAWindowClicksAtThePressAndAgainWhenThePanelHasLeft) {
  GM::Tutorial = 5;
  MapController& map = Map();
  StageWindow& w = Open(map, 1);
  const int before = Clicks();
  Tap(Named("btn-back"));
  EXPECT_EQ(Clicks(), before + 1);
  // The stage group goes at the press, while the window object stays active until the panel has
  // left, between 1.2 and 1.3 s later.
  EXPECT_FALSE(w.stage[0]->activeSelf());
  Run(1.2f);
  EXPECT_TRUE(w.gameObject().activeSelf());
  Run(0.1f);
  EXPECT_EQ(Clicks(), before + 2);
  EXPECT_FALSE(w.gameObject().activeSelf());
  EXPECT_NEAR(w.table_stage->transform().localPosition().y, 0, 1e-5f);
  // Opened again, it slides in from below once more.
  Tap(Named("btn-select-map-1"));
  // No frame has run since the tap, so this reads the start position itself. Closing had put the
  // panel back at local height 0, and opening must move it down again before it slides.
  EXPECT_NEAR(w.table_stage->transform().position().y, StageWindow::kPanelFromY, 1e-4f);
  Run(1.3f);
  EXPECT_NEAR(w.table_stage->transform().localPosition().y, 0, 1e-4f);
  EXPECT_TRUE(w.stage[0]->activeSelf());
}

TEST_F(MapSceneTest, TheNormalGiftButtonNeedsALoadedVideoAndWatchingHidesTheGiftWindow) {
  GM::Tutorial = 5;
  GM::key_stage = 60;
  for (bool loaded : {false, true}) {
    SCOPED_TRACE(loaded);
    services->videoLoaded = loaded;
    // The services object is shared by both passes, so the count must start from zero for the
    // single show expected below.
    services->shows = 0;
    MapController& map = Map();
    StageWindow& w = Open(map, 1);
    EXPECT_EQ(w.GiftCode->activeSelf(), loaded);
    if (!loaded) continue;
    Run(3.0f);
    // The button grows into place, and 3 s more is enough for it to reach full size.
    EXPECT_NEAR(w.GiftCode->transform().localScale().x, 1, 1e-3f);
    Tap(*w.GiftCode);
    EXPECT_TRUE(w.systemGift->activeSelf());
    Run(0.05f);  // the gift window draws its gift when it first shows: one picture
    int pictures = 0;
    for (int i = 0; i < 5; ++i)
      if (w.systemGift->FindChild("bonus" + std::to_string(i))->activeSelf()) ++pictures;
    EXPECT_EQ(pictures, 1);
    Tap(Named("btn-watch"));
    // The recording ShowAds just counts, with no video and no callback, so both hidden objects
    // below result from the press and not from the end of a video.
    EXPECT_EQ(services->shows, 1);
    EXPECT_FALSE(w.systemGift->activeSelf());
    EXPECT_FALSE(w.GiftCode->activeSelf());
  }
}

TEST_F(MapSceneTest, TheHardGiftButtonGrowsWithoutAVideoAndNoThanksHidesItAll) {
  GM::Tutorial = 5;
  GM::key_stage = 60;
  // The two campaigns get different progress, 60 and 5, so the lock check below fails if the hard
  // window reads the normal campaign's value.
  GM::key_stageHard = 5;
  GM::isHard = true;
  services->videoLoaded = false;
  MapController& map = Map();
  StageWindow& w = Open(map, 1, true);
  EXPECT_TRUE(w.GiftCode->activeSelf());
  Run(3.0f);
  EXPECT_NEAR(w.GiftCode->transform().localScale().x, 1, 1e-3f);
  for (int n = 1; n <= 60; ++n) EXPECT_EQ(Clickable(*w.LockStage[static_cast<std::size_t>(n - 1)]), n <= 5) << n;
  Tap(*w.GiftCode);
  Tap(Named("btn-nothanks"));
  EXPECT_FALSE(w.systemGift->activeSelf());
  EXPECT_FALSE(w.GiftCode->activeSelf());
  EXPECT_EQ(services->shows, 0);
}

TEST_F(MapSceneTest, ShopAndMenuLeaveAfterAFifthOfASecondAndTheMapRestoresTimeScale) {
  GM::Tutorial = 5;
  // The time scale belongs to the engine and survives scene loads, so a game paused elsewhere
  // would arrive here frozen. The map's start has to set it to 1.
  engine.time().setTimeScale(0);
  Map();
  EXPECT_FLOAT_EQ(engine.time().timeScale(), 1);
  Tap(Named("btn-go-shop"));
  Run(0.15f);
  EXPECT_EQ(Scene(), "SelectMap");
  Run(0.1f);
  EXPECT_EQ(Scene(), "shop");
  Map();
  Tap(Named("btn-return-menu"));
  Run(0.25f);
  EXPECT_EQ(Scene(), "Menu");
}

TEST_F(MapSceneTest, CountersShowCoinsAndPotions) {
  GM::Tutorial = 5;
  GM::TotalCoin = 12345;
  GM::numberHealth = 4;
  GM::numberBigHealth = 2;
  MapController& map = Map();
  Run(0.05f);
  EXPECT_EQ(map.texhMeshTotalCoin->text, "12345");
  EXPECT_EQ(map.texhMeshHealth->text, "4");
  EXPECT_EQ(map.texhMeshHealthMax->text, "2");
  // GM is written with no call to the map, so the new text shows that the counters are read again
  // while the scene runs.
  GM::TotalCoin = 99;
  Run(0.05f);
  EXPECT_EQ(map.texhMeshTotalCoin->text, "99");
}

}  // namespace
}  // namespace menus_test
