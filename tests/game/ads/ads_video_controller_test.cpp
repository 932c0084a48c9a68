// The advert layer: the gift payout table, both networks' paths (watched, closed, skipped, nothing
// ready), one payout per video, the dialog's language and the controller's single life.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/local_fallback_video_network.h"
#include "engine/services/local_rewarded_video_network.h"
#include "engine/services/services.h"
#include "game/ads/ads_video_controller.h"
#include "game/state/game_manager.h"

namespace {

using game::AdsVideoController;
using game::GameManager;

// Runs the advert controller against the local video networks in engine time and checks what
// reaches the player's counts, the popup and the log. Spawn steps one frame so the controller
// starts and sends its first request; ShowAds then plays the first network's video or, when that
// has none, the fallback's. Loading takes 0.5 seconds and a video 2, and the RunFor lengths are
// chosen to fall just before or after those moments. Payouts are read as the difference between
// two snapshots of GameManager's global counts.
constexpr const char* kLoadedLine = "HandleRewardBasedVideoLoaded event received";
// Only the start of the line: the network's reason follows it, as in the "No fill" check.
constexpr const char* kFailedLine = "HandleRewardBasedVideoFailedToLoad event received with message: ";

// A snapshot of the three counts a gift can raise. Tests compare differences, so the values a
// reset leaves behind don't matter.
struct Counts {
  int coins, health, bigHealth;
  static Counts Now() { return {GameManager::TotalCoin, GameManager::numberHealth, GameManager::numberBigHealth}; }
  Counts operator-(const Counts& o) const { return {coins - o.coins, health - o.health, bigHealth - o.bigHealth}; }
  bool operator==(const Counts&) const = default;
};
// Lets GoogleTest print readable counts when a comparison fails. It must stay in the same
// namespace as Counts to be found.
std::ostream& operator<<(std::ostream& os, const Counts& c) {
  return os << "{coins " << c.coins << ", health " << c.health << ", big " << c.bigHealth << "}";
}

class AdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // GameManager's fields are static and outlive the fixture, so without this one test's payouts
    // and stage would leak into the next.
    GameManager::ResetToInitialValues();
    eng::ServicesConfig config;
    config.localLoadSeconds = 0.5f;
    config.localVideoSeconds = 2.0f;
    services = &eng::Services::Install(engine, config);
    // Pins the dialog to English whatever the machine's locale; the language test clears this
    // again.
    services->language().SetOverride("en");
    // The services hand out base interfaces, while the tests need the local classes to close a
    // screen or read the popup's history. A cast that fails gives null, and the fatal assertion
    // below then keeps the test body from running.
    popup = dynamic_cast<eng::GamePopupDialog*>(&services->popup());
    rewarded = dynamic_cast<eng::LocalRewardedVideoNetwork*>(&services->rewardedVideoNetwork());
    fallback = dynamic_cast<eng::LocalFallbackVideoNetwork*>(&services->fallbackVideoNetwork());
    ASSERT_TRUE(popup && rewarded && fallback);
  }

  AdsVideoController& Spawn() {
    auto& c = engine.CreateObject("AdsVideoController").AddComponent<AdsVideoController>();
    engine.Step(1 / 60.f);  // Start: initialise both networks, first request
    return c;
  }
  eng::LocalVideoPlayer& firstScreen() { return rewarded->video().player(); }
  eng::LocalVideoPlayer& fallbackScreen() { return fallback->player(); }
  bool anyScreen() { return firstScreen().onScreen() || fallbackScreen().onScreen(); }
  static std::size_t CountOf(const std::string& text, const std::string& needle) {
    std::size_t n = 0;
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
  }

  eng::Engine engine;
  // This pointer and those below are borrowed from what Install set up; the fixture deletes none
  // of them.
  eng::Services* services = nullptr;
  eng::GamePopupDialog* popup = nullptr;
  eng::LocalRewardedVideoNetwork* rewarded = nullptr;
  eng::LocalFallbackVideoNetwork* fallback = nullptr;
};

TEST_F(AdsTest, GiftPayoutByKindAndUnlockedStage) {
  struct Case {
    int bonusGift, keyStage;
    Counts payout;
  };
  // Rows sit on both sides of each step. Coins step up at stages 11, 21, 31, 41 and 51. Potions go
  // from 2 to 3 at 21, change to 2 big ones at 31 and reach 3 big ones at 55, a stage where the
  // coin gift does not move.
  const Case cases[] = {
      {0, 1, {1000, 0, 0}},  {0, 10, {1000, 0, 0}}, {0, 11, {2000, 0, 0}}, {0, 20, {2000, 0, 0}},
      {0, 21, {3000, 0, 0}}, {0, 30, {3000, 0, 0}}, {0, 31, {4000, 0, 0}}, {0, 40, {4000, 0, 0}},
      {0, 41, {5000, 0, 0}}, {0, 50, {5000, 0, 0}}, {0, 51, {8000, 0, 0}}, {0, 54, {8000, 0, 0}},
      {0, 55, {8000, 0, 0}}, {0, 60, {8000, 0, 0}},
      {1, 1, {0, 2, 0}},     {1, 10, {0, 2, 0}},    {1, 11, {0, 2, 0}},    {1, 20, {0, 2, 0}},
      {1, 21, {0, 3, 0}},    {1, 30, {0, 3, 0}},    {1, 31, {0, 0, 2}},    {1, 40, {0, 0, 2}},
      {1, 50, {0, 0, 2}},    {1, 54, {0, 0, 2}},    {1, 55, {0, 0, 3}},    {1, 60, {0, 0, 3}},
      {2, 21, {0, 3, 0}},  // any kind but 0 is the potion gift
  };
  for (const Case& k : cases) {
    // Comes before the row's own values are set, so nothing carries over from the previous row and
    // the reset cannot overwrite them.
    GameManager::ResetToInitialValues();
    GameManager::BonusGift = k.bonusGift;
    GameManager::key_stage = k.keyStage;
    GameManager::key_stageHard = 60;  // the hard campaign's progress plays no part
    const Counts before = Counts::Now();
    // No controller is spawned here: the payout is a static call that needs only the installed
    // services and the global state.
    AdsVideoController::PayGift();
    EXPECT_EQ(Counts::Now() - before, k.payout) << "BonusGift " << k.bonusGift << ", key_stage " << k.keyStage;
  }
}

TEST_F(AdsTest, AWatchedVideoOfTheFirstNetworkPaysOnceAndTheNextIsRequested) {
  eng::log::Capture log;
  Spawn();
  // Only one frame has run, and the request needs 0.5 seconds.
  EXPECT_FALSE(AdsVideoController::IsRewardBasedVideoLoaded());
  engine.RunFor(0.6f);
  EXPECT_TRUE(log.Contains(kLoadedLine));
  ASSERT_TRUE(AdsVideoController::IsRewardBasedVideoLoaded());

  GameManager::key_stage = 11;  // BonusGift 0 in a fresh process: the coin gift
  const Counts before = Counts::Now();
  AdsVideoController::ShowAds();
  EXPECT_TRUE(firstScreen().onScreen());
  // Stops 0.1 seconds short of the video's end, so a payout made at the start or midway would
  // show; the next 0.2 seconds cross the end.
  engine.RunFor(1.9f);
  EXPECT_EQ(Counts::Now() - before, (Counts{0, 0, 0}));
  engine.RunFor(0.2f);
  EXPECT_EQ(Counts::Now() - before, (Counts{2000, 0, 0}));
  ASSERT_NE(popup->current(), nullptr);
  EXPECT_EQ(*popup->current(),
            (eng::PopupMessage{"Congratulations", "The Gift has been received successfully!", "Ok"}));

  // A network that reports the reward again pays nothing more.
  AdsVideoController::rewardBasedVideo->OnAdRewarded.Raise();
  EXPECT_EQ(Counts::Now() - before, (Counts{2000, 0, 0}));
  EXPECT_EQ(popup->history().size(), 1u);

  // The payout came while the video was still up; closing it afterwards must not pay or cancel
  // anything.
  firstScreen().Close();
  engine.RunFor(0.6f);
  EXPECT_TRUE(AdsVideoController::IsRewardBasedVideoLoaded());  // asked again after the reward
  // One line from the first request and one from the request after the reward.
  EXPECT_EQ(CountOf(log.text(), kLoadedLine), 2u);
}

TEST_F(AdsTest, ARewardWithNoVideoShownOrAVideoClosedEarlyPaysNothing) {
  Spawn();
  engine.RunFor(0.6f);
  const Counts before = Counts::Now();
  // A video is loaded but none has been shown, so this reward belongs to nothing.
  AdsVideoController::rewardBasedVideo->OnAdRewarded.Raise();
  AdsVideoController::ShowAds();
  engine.RunFor(1);
  firstScreen().Close();
  // Runs well past the moment the closed video would have ended, so a late reward would be caught.
  engine.RunFor(3);
  EXPECT_EQ(Counts::Now() - before, (Counts{0, 0, 0}));
  EXPECT_EQ(popup->current(), nullptr);
  EXPECT_TRUE(AdsVideoController::IsRewardBasedVideoLoaded());  // the close asked for the next
}

TEST_F(AdsTest, WithNoFillTheFallbackPaysWhenFinishedAndNothingWhenSkipped) {
  // Set before Spawn, because the first request goes out on the controller's first frame.
  services->config().localRewardedFill = false;
  eng::log::Capture log;
  Spawn();
  engine.RunFor(0.6f);
  EXPECT_TRUE(log.Contains(std::string(kFailedLine) + "No fill"));
  EXPECT_FALSE(AdsVideoController::IsRewardBasedVideoLoaded());

  GameManager::BonusGift = 1;
  // A potion gift at stage 31 is 2 big potions, so this payout can't be mistaken for the coin
  // gift.
  GameManager::key_stage = 31;
  const Counts before = Counts::Now();
  AdsVideoController::ShowAds();
  ASSERT_TRUE(fallbackScreen().onScreen());
  engine.RunFor(2.1f);
  EXPECT_EQ(Counts::Now() - before, (Counts{0, 0, 0}));  // the fallback reports when it goes away
  fallbackScreen().Close();
  // Checked without another step: the payout happens inside Close itself.
  EXPECT_EQ(Counts::Now() - before, (Counts{0, 0, 2}));
  EXPECT_EQ(popup->history().size(), 1u);
  engine.RunFor(0.6f);
  // One failure from the request at start, one from the request after the fallback's result.
  EXPECT_EQ(CountOf(log.text(), kFailedLine), 2u);  // the result asked the first network again
  EXPECT_FALSE(log.Contains(AdsVideoController::kSkippedLine));

  AdsVideoController::ShowAds();
  ASSERT_TRUE(fallbackScreen().onScreen());
  // Half of the 2 second video, so the close that follows counts as a skip.
  engine.RunFor(1);
  fallbackScreen().Close();
  // Still the 2 from the finished video; the skipped one added nothing and opened no second popup.
  EXPECT_EQ(Counts::Now() - before, (Counts{0, 0, 2}));
  EXPECT_EQ(popup->history().size(), 1u);
  EXPECT_EQ(CountOf(log.text(), std::string(AdsVideoController::kSkippedLine)), 1u);
  engine.RunFor(0.6f);
  // A skip also asks the first network again, which makes the third failure.
  EXPECT_EQ(CountOf(log.text(), kFailedLine), 3u);
}

TEST_F(AdsTest, WithNothingReadyNothingShowsAndNothingIsPaid) {
  services->config().localRewardedFill = false;
  services->config().localFallbackReady = false;
  Spawn();
  engine.RunFor(1);
  const Counts before = Counts::Now();
  AdsVideoController::ShowAds();
  EXPECT_FALSE(anyScreen());
  // Longer than a load and a whole video together, so one that started late would have shown up in
  // the counts.
  engine.RunFor(10);
  EXPECT_EQ(Counts::Now() - before, (Counts{0, 0, 0}));
  EXPECT_EQ(popup->current(), nullptr);
}

TEST_F(AdsTest, TheInterstitialHooksChangeNothingAndShowNothing) {
  Spawn();
  engine.RunFor(0.6f);
  const Counts before = Counts::Now();
  const int rate = GameManager::numberRate;
  // Captured only after the load has finished, so the empty log at the end speaks for the two
  // hooks alone.
  eng::log::Capture log;
  AdsVideoController::RequestInterstitial();
  AdsVideoController::ShowAdFull();
  engine.RunFor(3);
  EXPECT_EQ(Counts::Now() - before, (Counts{0, 0, 0}));
  EXPECT_EQ(GameManager::numberRate, rate);
  EXPECT_FALSE(anyScreen());
  EXPECT_EQ(popup->current(), nullptr);
  EXPECT_TRUE(AdsVideoController::IsRewardBasedVideoLoaded());  // the rewarded video is untouched
  EXPECT_TRUE(log.text().empty());
}

// Clears the locale variables for one test and puts them back on destruction, even when an
// assertion leaves the test early. The environment belongs to the whole process, so a changed LANG
// would otherwise reach later tests.
class LocaleGuard {
 public:
  LocaleGuard() {
    for (const char* n : kNames)
      if (const char* v = std::getenv(n)) saved_.emplace_back(n, v);
    // All three must go: LC_ALL and LC_MESSAGES outrank LANG, so one left set would hide the value
    // the test chooses. The values were copied into strings first, since unsetting can invalidate
    // what getenv returned.
    for (const char* n : kNames) unsetenv(n);
  }
  ~LocaleGuard() {
    // Unsets first, so a variable the test added but the caller never had does not stay behind.
    for (const char* n : kNames) unsetenv(n);
    for (auto& [n, v] : saved_) setenv(n.c_str(), v.c_str(), 1);
  }

 private:
  static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(AdsTest, TheDialogFollowsTheSystemLanguage) {
  LocaleGuard guard;
  // Drops the "en" from SetUp, which would otherwise decide all three dialogs.
  services->language().ClearOverride();
  setenv("LANG", "vi_VN.UTF-8", 1);
  AdsVideoController::PayGift();
  setenv("LANG", "en_US.UTF-8", 1);
  AdsVideoController::PayGift();
  setenv("LANG", "fr_FR.UTF-8", 1);
  AdsVideoController::PayGift();
  ASSERT_EQ(popup->history().size(), 3u);
  EXPECT_EQ(popup->history()[0], (eng::PopupMessage{"Chúc mừng", "Chúc mừng bạn đã nhận quà thành công!", "Ok"}));
  EXPECT_EQ(popup->history()[1],
            (eng::PopupMessage{"Congratulations", "The Gift has been received successfully!", "Ok"}));
  // French has no text of its own here and gets the English one.
  EXPECT_EQ(popup->history()[2], popup->history()[1]);
}

TEST_F(AdsTest, OneControllerSurvivesSceneLoadsAndASecondCopyDestroysItself) {
  for (const char* name : {"Menu", "SelectMap"})
    engine.scenes().Register(name, [](eng::Engine& e) {
      // Both scenes hold a controller, so each load builds a copy beside the one that survived.
      e.CreateObject("AdsVideoController").AddComponent<AdsVideoController>();
      e.CreateObject("Scenery");
    });
  engine.LoadSceneNow("Menu");
  engine.Step(1 / 60.f);
  AdsVideoController* first = AdsVideoController::singleton.get();
  ASSERT_NE(first, nullptr);
  engine.RunFor(0.6f);

  for (const char* next : {"SelectMap", "Menu"}) {
    engine.scenes().LoadScene(next);
    // Several frames, enough for the load to land and for the copy to destroy itself.
    engine.RunFor(0.1f);
    std::size_t controllers = 0;
    for (eng::GameObject* o : engine.objects())
      if (o->GetComponent<AdsVideoController>()) ++controllers;
    EXPECT_EQ(controllers, 1u) << next;
    EXPECT_EQ(AdsVideoController::singleton.get(), first) << next;
  }

  // Still one set of subscriptions: a watched video pays once.
  const Counts before = Counts::Now();
  AdsVideoController::ShowAds();
  engine.RunFor(2.1f);
  // 1000 coins is the gift for stages 1 to 10. No screen is closed here and the fallback pays only
  // on close, so the money came from the first network's video, still ready after two scene loads.
  EXPECT_EQ(Counts::Now() - before, (Counts{1000, 0, 0}));
}

}  // namespace
