// The local advert networks: loads, fill, readiness, and the drawn clip's reward, close and skip,
// all on the engine's real time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/painter.h"
#include "engine/services/local_fallback_video_network.h"
#include "engine/services/local_rewarded_video_network.h"
#include "engine/services/local_video_screen.h"
#include "engine/services/popup_dialog.h"
#include "engine/services/services_config.h"
#include "engine/ui/clickable.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/view.h"

namespace {

// Runs the local rewarded and fallback networks on an engine whose time moves only through RunFor,
// and counts the events and results they raise. A rewarded test loads, lets the load delay pass,
// shows, then runs the clip to its end or closes it early; a Show before the delay has passed puts
// no clip on screen. The screen tests draw the engine's drawables into a canvas that keeps the
// texts, and press the HUD through PointerInput. Both fixtures keep the config beside the network,
// so a test can change a setting midway.
constexpr float kFrame = 1.0f / 60.0f;

// Keeps the texts drawn, so a test can read what the screen shows.
class TextCanvas final : public eng::Canvas {
 public:
  eng::Vec2 size() const override { return {1280, 720}; }
  void Triangles(std::span<const eng::Vertex> v) override { triangles += v.size() / 3; }
  void Text(std::string_view utf8, eng::Vec2, float, eng::Color, eng::TextAlign, bool, float) override {
    texts.emplace_back(utf8);
  }
  // A fixed width of 0.55 of the height for each byte needs no font: "Skip" at height 20 measures
  // 44 by 20. A character of several bytes counts once for each byte.
  eng::Vec2 MeasureText(std::string_view utf8, float h, bool) override {
    return {0.55f * h * static_cast<float>(utf8.size()), h};
  }
  bool Shows(std::string_view s) const {
    for (const auto& t : texts)
      if (t == s) return true;
    return false;
  }
  std::vector<std::string> texts;
  std::size_t triangles = 0;
};

// Draws one frame of every active drawable and returns its texts in drawing order. At 72 pixels a
// unit the 720-pixel canvas is ten units high, the same view height PressHud uses. The painter's
// block ends before the texts are read, so nothing can still be waiting in it.
std::vector<std::string> DrawScreens(eng::Engine& engine) {
  TextCanvas canvas;
  {
    eng::Painter painter(canvas, eng::Affine::Scaling({72, -72}));
    for (eng::Drawable* d : engine.drawables())
      if (d->isActiveAndEnabled()) d->Draw(painter);
  }
  return canvas.texts;
}

// Matches a whole drawn text, not a part of one, so looking for "3" is not satisfied by "13".
bool Contains(const std::vector<std::string>& texts, std::string_view s) {
  return std::find(texts.begin(), texts.end(), s) != texts.end();
}

// The engine and config stand before the network because it is built from them and must be
// destroyed first. The subscribed callbacks capture the fixture and count every event of one test.
struct RewardedNetwork : ::testing::Test {
  eng::Engine engine;
  eng::ServicesConfig config = [] {
    eng::ServicesConfig c;
    c.localLoadSeconds = 0.5f;
    c.localVideoSeconds = 3.0f;
    return c;
  }();
  eng::LocalRewardedVideoNetwork network{engine, config};
  eng::RewardBasedVideo& video = network.RewardBasedVideoInstance();
  int loaded = 0, rewarded = 0, closed = 0;
  std::vector<std::string> failures;

  void SetUp() override {
    video.OnAdLoaded.Subscribe([this] { ++loaded; });
    video.OnAdFailedToLoad.Subscribe([this](std::string m) { failures.push_back(m); });
    video.OnAdRewarded.Subscribe([this] { ++rewarded; });
    video.OnAdClosed.Subscribe([this] { ++closed; });
    network.Initialize(config.rewardedAppId);
  }
  // Running 0.6 s passes the 0.5 s load delay. A failed ASSERT here leaves only this helper; the
  // calling test goes on.
  void LoadNow() {
    video.LoadAd({}, config.rewardedUnitId);
    engine.RunFor(0.6f);
    ASSERT_TRUE(video.IsLoaded());
  }
};

// The first 0.4 s falls short of the 0.5 s delay and the next 0.2 s passes it. The event and
// IsLoaded must change together.
TEST_F(RewardedNetwork, ALoadReportsAfterItsDelayAndAgainOnlyWhenAskedAgain) {
  video.LoadAd({}, config.rewardedUnitId);
  engine.RunFor(0.4f);
  EXPECT_EQ(loaded, 0);
  EXPECT_FALSE(video.IsLoaded());
  engine.RunFor(0.2f);
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(video.IsLoaded());
  video.LoadAd({}, config.rewardedUnitId);  // already loaded: nothing new
  engine.RunFor(1);
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(failures.empty());
}

// Each request gets its own 0.6 s, so the three messages arrive one by one in a known order. Fill
// is switched back on before the empty unit id, which leaves the id as the only cause of the
// second failure.
TEST_F(RewardedNetwork, NoFillAnEmptyUnitOrNoInitialiseFailWithAMessage) {
  config.localRewardedFill = false;
  video.LoadAd({}, config.rewardedUnitId);
  engine.RunFor(0.6f);
  config.localRewardedFill = true;
  video.LoadAd({}, "");
  engine.RunFor(0.6f);
  // An empty app id undoes the Initialize from SetUp, so even a good unit id now fails.
  network.Initialize("");
  video.LoadAd({}, config.rewardedUnitId);
  engine.RunFor(0.6f);
  EXPECT_EQ(failures, (std::vector<std::string>{"No fill", "Invalid request: no ad unit id", "Network not initialised"}));
  EXPECT_EQ(loaded, 0);
  EXPECT_FALSE(video.IsLoaded());
}

TEST_F(RewardedNetwork, WatchedToTheEndRewardsOnceThenClosesWhenThePlayerLeaves) {
  LoadNow();
  video.Show();
  EXPECT_FALSE(video.IsLoaded());  // the shown video is used up
  auto& player = network.video().player();
  EXPECT_EQ(player.secondsLeft(), 3);
  engine.RunFor(2.9f);
  EXPECT_EQ(rewarded, 0);
  // The countdown rounds up: after 2.9 s of a 3 s clip 0.1 s is left, shown as 1. It reaches zero
  // only when the clip is over.
  EXPECT_EQ(player.secondsLeft(), 1);
  // At 3.1 s the clip has ended. The reward comes at that moment and does not wait for Close.
  engine.RunFor(0.2f);
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(player.phase(), eng::LocalVideoPlayer::Phase::Ended);
  engine.RunFor(5);  // the end screen waits for the player
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(closed, 0);
  player.Close();
  // A second Close on a clip that has already gone must not raise OnAdClosed again.
  player.Close();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(player.onScreen());
}

TEST_F(RewardedNetwork, LeavingEarlyClosesWithoutAReward) {
  LoadNow();
  video.Show();
  engine.RunFor(1);
  network.video().player().Close();
  // Five more seconds would carry the clip past its end if closing had not stopped it.
  engine.RunFor(5);
  EXPECT_EQ(rewarded, 0);
  EXPECT_EQ(closed, 1);
}

TEST_F(RewardedNetwork, TheClipRunsOnRealTimeWhileTheGameIsPaused) {
  LoadNow();
  // Time stops only after the load is done, so the test covers the clip's clock and not the load
  // delay.
  engine.time().setTimeScale(0);
  video.Show();
  engine.RunFor(3.1f);
  EXPECT_EQ(rewarded, 1);
}

TEST_F(RewardedNetwork, ShowWithNothingLoadedDoesNothing) {
  video.Show();
  engine.RunFor(4);
  EXPECT_FALSE(network.video().player().onScreen());
  EXPECT_EQ(rewarded + closed, 0);
}

TEST_F(RewardedNetwork, TheScreenDrawsTheCountdownThenTheCloseButton) {
  LoadNow();
  EXPECT_FALSE(Contains(DrawScreens(engine), "Skip"));
  video.Show();
  engine.RunFor(0.5f);
  auto texts = DrawScreens(engine);
  // With 0.5 s played 2.5 s remain, rounded up to 3; at 1.5 s played the screen shows 2, and at
  // 3.5 s the clip is over.
  EXPECT_TRUE(Contains(texts, "3"));
  EXPECT_TRUE(Contains(texts, "Skip"));
  engine.RunFor(1.0f);
  EXPECT_TRUE(Contains(DrawScreens(engine), "2"));
  engine.RunFor(2.0f);
  texts = DrawScreens(engine);
  EXPECT_TRUE(Contains(texts, "Close"));
  EXPECT_TRUE(Contains(texts, "Thanks for watching!"));
  network.video().player().Close();
  EXPECT_TRUE(DrawScreens(engine).empty());
}

// Turns a point in HUD units, in a view ten units high, into the canvas position Press takes.
// Press and release with the same pointer at one place make a full click, and the tests expect its
// effect at once, with no frame run in between.
void PressHud(eng::Engine& engine, eng::Vec2 hud) {
  eng::PointerInput& input = eng::PointerInput::Get(engine);
  input.Press(0, eng::ViewTransform({}, 10, input.canvasSize()).Apply(hud));
  input.Release(0);
}
// The box is given by a corner and a size, so half the size leads to the middle. Reading the
// screen's own constant keeps the presses on the button if it is moved.
constexpr eng::Vec2 kCloseButtonCentre{eng::LocalVideoScreen::kCloseButton.x + eng::LocalVideoScreen::kCloseButton.w / 2,
                                       eng::LocalVideoScreen::kCloseButton.y + eng::LocalVideoScreen::kCloseButton.h / 2};

TEST_F(RewardedNetwork, ThePlayersButtonSkipsOrClosesAndTheScreenTakesEveryOtherPress) {
  int behind = 0;
  auto& mapButton = engine.CreateObject("Gift").AddComponent<eng::Clickable>();
  // The box is far larger than the ten-unit view is high, so a press at the centre lands on it
  // unless the advert screen takes it first.
  mapButton.SetBox({40, 30});
  mapButton.onClick = [&](eng::GameObject&) { ++behind; };

  LoadNow();
  video.Show();
  engine.RunFor(0.5f);
  PressHud(engine, {0, 0});
  EXPECT_EQ(behind, 0);
  EXPECT_TRUE(network.video().player().onScreen());
  PressHud(engine, kCloseButtonCentre);  // skip
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(rewarded, 0);
  EXPECT_EQ(engine.Find("AdvertScreen"), nullptr);

  LoadNow();
  video.Show();
  engine.RunFor(3.1f);
  PressHud(engine, kCloseButtonCentre);  // close after the end
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(closed, 2);
  // The same press now reaches the map button, which shows that the zero above was the advert
  // screen's doing and not a missed press.
  PressHud(engine, {0, 0});
  EXPECT_EQ(behind, 1);
}

// The congratulation popup the reward brings covers the whole screen; the clip's Close, drawn at
// the top-left beside its panel, still closes the clip with one press.
TEST_F(RewardedNetwork, OnePressClosesTheClipUnderTheCongratulationPopup) {
  eng::GamePopupDialog popup(engine);
  video.OnAdRewarded.Subscribe([&] { popup.Show({"Congratulations", "You got a gift", "OK"}); });
  LoadNow();
  video.Show();
  engine.RunFor(3.1f);
  // Without the popup on screen the press below would prove nothing about which of the two takes
  // it.
  ASSERT_NE(popup.current(), nullptr);
  PressHud(engine, kCloseButtonCentre);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(engine.Find("AdvertScreen"), nullptr);
  EXPECT_NE(popup.current(), nullptr) << "the popup stays for its own OK";
}

struct FallbackNetwork : ::testing::Test {
  eng::Engine engine;
  eng::ServicesConfig config = [] {
    eng::ServicesConfig c;
    c.localLoadSeconds = 0.5f;
    c.localVideoSeconds = 2.0f;
    return c;
  }();
  eng::LocalFallbackVideoNetwork network{engine, config};
  std::vector<eng::ShowResult> results;
  eng::FallbackVideoNetwork::ResultCallback record = [this](eng::ShowResult r) { results.push_back(r); };
};

TEST_F(FallbackNetwork, ThePlacementIsReadyAfterItsDelayAndOnlyByItsName) {
  EXPECT_FALSE(network.IsReady(config.fallbackPlacement));  // not initialised
  network.Initialize(config.fallbackGameId, false);
  EXPECT_FALSE(network.IsReady(config.fallbackPlacement));
  engine.RunFor(0.6f);
  EXPECT_TRUE(network.IsReady(config.fallbackPlacement));
  EXPECT_FALSE(network.IsReady("interstitial"));
  // Readiness follows the setting as it stands now, even for a placement whose delay has already
  // passed.
  config.localFallbackReady = false;
  EXPECT_FALSE(network.IsReady(config.fallbackPlacement));
}

TEST_F(FallbackNetwork, OneResultPerVideoFinishedSkippedOrFailed) {
  network.Initialize(config.fallbackGameId, false);
  // A Show before the placement is ready reports Failed; it is not kept back until the delay has
  // passed.
  network.Show(config.fallbackPlacement, record);  // not ready yet
  engine.RunFor(0.6f);
  network.Show(config.fallbackPlacement, record);
  EXPECT_FALSE(network.IsReady(config.fallbackPlacement));  // one video at a time
  // The 2 s clip has run out by now, yet only the earlier Failed is listed. Finished is added by
  // the Close that follows.
  engine.RunFor(2.1f);
  EXPECT_EQ(results, (std::vector<eng::ShowResult>{eng::ShowResult::Failed}));  // reported at the close
  network.player().Close();
  engine.RunFor(0.6f);
  network.Show(config.fallbackPlacement, record);
  engine.RunFor(1);
  // One second into a 2 s clip, Close means Skipped. The second Close adds no further result.
  network.player().Close();
  network.player().Close();
  EXPECT_EQ(results, (std::vector<eng::ShowResult>{eng::ShowResult::Failed, eng::ShowResult::Finished,
                                                    eng::ShowResult::Skipped}));
}

}  // namespace
