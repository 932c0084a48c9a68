// The scene graph (splash, menu, loading into the battle; names in any case) and the main menu:
// music mute from the save, the settings panel, the start button's lock, the switches, rate and
// the social page.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/scenes/menu_scene_fixture.h"
#include "support/press_at.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/ui/config.h"
#include "engine/ui/screen_shake.h"
#include "game/menus/menu_controller.h"
#include "game/menus/scene_names.h"
#include "game/menus/shake_switch.h"
#include "engine/services/services.h"

namespace menus_test {
namespace {

using game::MenuController;

// Load already advances one 1/60 s frame, so the checks fall at about 1.92 s and 2.07 s, on either
// side of the two-second change.
TEST_F(MenuSceneTest, SplashLeadsToTheMenuAfterTwoSecondsAndLoadingToTheBattleAfterFiveAndAHalf) {
  Load("LoadingSpash");
  Run(1.9f);
  EXPECT_EQ(Scene(), "LoadingSpash");
  Run(0.15f);
  EXPECT_EQ(Scene(), "Menu");

  // Loading the scene directly starts its own wait: with the first frame the checks land at about
  // 5.42 s and 5.57 s, around the 5.5 s delay.
  Load("Loading");
  Run(5.4f);
  EXPECT_EQ(Scene(), "Loading");
  Run(0.15f);
  EXPECT_EQ(Scene(), "Gameplay");
}

TEST_F(MenuSceneTest, SceneNamesMatchInEitherCaseAndEveryRoadOfTheGraphLeadsToAKnownScene) {
  for (const char* name : {"loadingspash", "MENU", "selectMap", "LOADING", "Menu"}) {
    SCOPED_TRACE(name);
    Load(name);
    EXPECT_EQ(engine.scenes().CanonicalName(name), Scene());
  }
  EXPECT_EQ(engine.scenes().CanonicalName("GamePlay"), "Gameplay");  // the panels' spelling
  // Both ends of a road must be registered. The battle counts as known because the fixture
  // registers an empty scene under its name.
  for (const game::scenes::SceneRoute& road : game::scenes::kSceneGraph) {
    SCOPED_TRACE(std::string(road.from) + " -> " + std::string(road.to));
    EXPECT_TRUE(engine.scenes().Has(road.from));
    EXPECT_TRUE(engine.scenes().Has(road.to));
  }
  ASSERT_NE(game::scenes::FindRoute("loading", "GAMEPLAY"), nullptr);
  EXPECT_FLOAT_EQ(game::scenes::FindRoute("loading", "GAMEPLAY")->delay, 5.5f);
  EXPECT_EQ(game::scenes::FindRoute("Menu", "Loading"), nullptr);  // only the map leads to the loading screen
}

TEST_F(MenuSceneTest, LoadingFigurePlaysItsEntranceOnceThenLoops) {
  Load("Loading");
  auto& figure = *Named("StickLoading").GetComponent<eng::SkeletonAnimation>();
  ASSERT_TRUE(figure.hasSkeleton());
  EXPECT_EQ(figure.animationName(), "animation2");
  Run(1.6f);  // the entrance is 1.4 s
  EXPECT_EQ(figure.animationName(), "animation");
  EXPECT_TRUE(figure.state().loop());
}

TEST_F(MenuSceneTest, MusicFollowsTheSavedSettingAsSoonAsTheMenuStarts) {
  for (int saved : {0, 1}) {
    SCOPED_TRACE(saved);
    // The setting goes in before the load, because the menu applies it when it starts. With 0
    // saved the source begins unmuted and must end muted, so a menu that did nothing would fail
    // both rounds.
    GM::key_music = saved;
    music->setMute(saved == 1);  // the opposite of what the menu must leave
    Load("Menu");
    auto& menu = Controller<MenuController>("MenuController");
    EXPECT_EQ(music->mute(), saved == 0);
    EXPECT_EQ(menu.sound_music[2]->activeSelf(), saved == 1);
    EXPECT_EQ(menu.sound_music[3]->activeSelf(), saved == 0);
  }
}

TEST_F(MenuSceneTest, ThreePressesLeaveTheSettingsOpenAndAFourthClosesThem) {
  Load("Menu");
  auto& menu = Controller<MenuController>("MenuController");
  // The heights are read afresh on each call, in the order of kOpenHeights, since the loop below
  // compares them index by index.
  auto heights = [&] {
    return std::array<float, 5>{menu.btnMusic->transform().localPosition().y,
                                menu.btnSound->transform().localPosition().y,
                                menu.btnRank->transform().localPosition().y,
                                menu.btnShake->transform().localPosition().y,
                                menu.btnOptions->transform().localPosition().y};
  };
  for (int press = 1; press <= 4; ++press) {
    SCOPED_TRACE(press);
    Tap(Named("btnSetting"));
    Run(0.3f);
    // The counter keeps rising and its parity decides the state: presses 1 and 3 leave the buttons
    // at kOpenHeights, 2 and 4 bring them back to 0.
    const bool open = press % 2 == 1;
    EXPECT_EQ(menu.a, press);
    const auto h = heights();
    for (std::size_t i = 0; i < h.size(); ++i)
      EXPECT_NEAR(h[i], open ? MenuController::kOpenHeights[i] : 0.0f, 1e-4f) << i;
  }
}

TEST_F(MenuSceneTest, TheStartButtonIsDeadForTheFirstTwoAndAHalfSeconds) {
  Load("Menu");
  eng::GameObject& start = Named("StartGame");
  Run(2.35f);
  EXPECT_FALSE(Clickable(start));
  // This tap comes at about 2.37 s, while the lock still holds. The 0.3 s that follow run past the
  // unlock and past the scene change a live tap would cause, so a press that was merely delayed
  // would show up too.
  Tap(start);
  Run(0.3f);
  EXPECT_EQ(Scene(), "Menu");
  EXPECT_EQ(Clicks(), 0);

  ASSERT_TRUE(Clickable(start));  // 2.65 s in
  Tap(start);
  EXPECT_EQ(Clicks(), 1);
  // The click is immediate but the scene change is not: the menu is still there 0.15 s after the
  // tap and gone by 0.25 s.
  Run(0.15f);
  EXPECT_EQ(Scene(), "Menu");
  Run(0.1f);
  EXPECT_EQ(Scene(), "SelectMap");
}

TEST_F(MenuSceneTest, SoundOffClicksButSoundOnAgainIsSilentAndMusicSwitchesMute) {
  Load("Menu");
  auto& menu = Controller<MenuController>("MenuController");
  // Tap presses where an object is drawn, so the panel is opened and given time to settle before
  // its switches are tapped.
  Tap(Named("btnSetting"));
  Run(0.3f);
  Tap(*menu.sound_music[0]);
  EXPECT_EQ(GM::key_sound, 0);
  EXPECT_EQ(Clicks(), 1);
  EXPECT_FALSE(menu.sound_music[0]->activeSelf());
  EXPECT_TRUE(menu.sound_music[1]->activeSelf());
  Tap(*menu.sound_music[1]);
  EXPECT_EQ(GM::key_sound, 1);
  EXPECT_EQ(Clicks(), 1);  // key_sound was still 0 when the click was asked for

  // Entry 2 turns the music off and entry 3 turns it on again; the source's mute is the inverse of
  // key_music.
  Tap(*menu.sound_music[2]);
  EXPECT_EQ(GM::key_music, 0);
  EXPECT_TRUE(music->mute());
  Tap(*menu.sound_music[3]);
  EXPECT_EQ(GM::key_music, 1);
  EXPECT_FALSE(music->mute());
}

TEST_F(MenuSceneTest, RateOpensTheRatingPageAndTheSocialButtonOpensThePageWithoutAClick) {
  Load("Menu");
  Tap(Named("btnRate"));
  EXPECT_EQ(services->ratingPages, 1);
  EXPECT_EQ(GM::rate, 1);
  EXPECT_EQ(Clicks(), 1);
  Tap(Named("btnFacebook"));
  EXPECT_EQ(services->socialPages, 1);
  // Clicks are counted over the whole test, so the 1 here is still the rate button's.
  EXPECT_EQ(Clicks(), 1);
}

TEST_F(MenuSceneTest, TheMenuLendsTheSwordForTheFirstBattleAndTakesTheCrossbowBackInLessonOne) {
  GM::Tutorial = 0;
  Load("Menu");
  EXPECT_EQ(GM::levelUpgrade[4], 5);
  GM::Tutorial = 1;
  // Starting from 2 means the -1 below can only come from the menu's second start.
  GM::levelUpgrade[6] = 2;
  Load("Menu");
  EXPECT_EQ(GM::levelUpgrade[6], -1);
}

}  // namespace
}  // namespace menus_test

namespace menus_test {
namespace {

TEST_F(MenuSceneTest, TheSocialPageOpensItsAppLinkThenTheWebAddressWhenNoAppTookOver) {
  auto opener = std::make_unique<eng::RecordingLinkOpener>();
  // The reference is taken before the opener is moved away; it stays valid because the services
  // then own the same object.
  eng::RecordingLinkOpener& links = *opener;
  eng::Services& outside = eng::Services::Of(engine);
  outside.SetLinkOpener(std::move(opener));
  // The plain MenuServices is used instead of the fixture's recorder, which would only count the
  // call.
  game::MenuServices real(engine);
  real.OpenSocialPage();  // the recording opener returns at once: no app took the screen
  ASSERT_EQ(links.opened.size(), 2u);
  EXPECT_EQ(links.opened[0], outside.config().socialAppLink);
  EXPECT_EQ(links.opened[1], outside.config().socialWebUrl);
}

// No app and no browser took the page: the like button's press is answered on screen.
TEST_F(MenuSceneTest, ALikePageThatCannotOpenIsSaidOnScreen) {
  auto opener = std::make_unique<eng::RecordingLinkOpener>();
  // Refusal has to be set before the move, which leaves this pointer empty.
  opener->accept = false;
  eng::Services& outside = eng::Services::Of(engine);
  outside.SetLinkOpener(std::move(opener));
  // With this flag the recorder still counts the press but also passes it on to the real link
  // opening.
  services->openRealSocialPage = true;
  Load("Menu");
  ASSERT_TRUE(test_support::Pressed(engine, engine.Find("btnFacebook")));
  // The cast is unchecked, so it relies on the engine's popup being a GamePopupDialog.
  auto& popup = static_cast<eng::GamePopupDialog&>(outside.popup());
  ASSERT_NE(popup.current(), nullptr);
  EXPECT_EQ(popup.current()->message, "could not open the page");
}

}  // namespace
}  // namespace menus_test
