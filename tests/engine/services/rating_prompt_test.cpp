// The rating prompt: drawn by the game after a win, a page opened only on the player's own press
// (RATE, or the menu's rate button), LATER and NEVER; nothing without the network; a page that
// cannot open said on screen.
#include <gtest/gtest.h>

#include "engine/services/services.h"
#include "support/press_at.h"

namespace {

struct RatingPromptTest : ::testing::Test {
  eng::Engine engine;
  eng::Services& services = eng::Services::Of(engine);
  eng::RecordingLinkOpener* links = nullptr;
  int attempts = 0;

  void SetUp() override {
    auto opener = std::make_unique<eng::RecordingLinkOpener>();
    links = opener.get();
    services.SetLinkOpener(std::move(opener));
    services.config().ratingLink = "https://store.example/rate-wavebreaker";
    services.rating().UserAttemptToRate.Subscribe([this] { ++attempts; });
  }
  eng::LocalRatingPrompt& prompt() { return static_cast<eng::LocalRatingPrompt&>(services.rating()); }
  /// A finger on the prompt's `answer`; false when the prompt is not there to take it.
  bool Answer(const char* answer) {
    eng::GameObject* shown = prompt().shown();
    eng::GameObject* button = shown ? shown->FindChild(answer) : nullptr;
    if (!button) return false;
    return test_support::PressAt(engine, *button) == button;
  }
};

TEST_F(RatingPromptTest, ThePromptOpensNoPageByItselfAndRateOpensTheRatingLink) {
  services.rating().PromptWhenNetworkAvailable();
  ASSERT_NE(prompt().shown(), nullptr);
  EXPECT_TRUE(links->opened.empty()) << "a page opened without a press";
  EXPECT_EQ(attempts, 0);
  ASSERT_TRUE(Answer("RateNow"));
  EXPECT_EQ(prompt().shown(), nullptr);
  EXPECT_EQ(attempts, 1);
  EXPECT_EQ(links->opened, (std::vector<std::string>{"https://store.example/rate-wavebreaker"}));
  // The menu's rate button is the player's own press: it opens the page at once.
  services.rating().OpenRatingPageWhenNetworkAvailable();
  EXPECT_EQ(attempts, 2);
  EXPECT_EQ(links->opened.size(), 2u);
}

TEST_F(RatingPromptTest, LaterAsksAgainNextTimeAndNeverStopsTheAsking) {
  services.rating().PromptWhenNetworkAvailable();
  ASSERT_TRUE(Answer("RateLater"));
  EXPECT_EQ(prompt().shown(), nullptr);
  EXPECT_EQ(attempts, 0);
  services.rating().PromptWhenNetworkAvailable();
  ASSERT_TRUE(Answer("RateNever"));
  EXPECT_EQ(attempts, 1) << "the game's sign to stop asking";
  EXPECT_TRUE(links->opened.empty());
}

TEST_F(RatingPromptTest, WithoutTheNetworkNothingHappens) {
  services.config().networkAvailable = false;
  services.rating().PromptWhenNetworkAvailable();
  services.rating().OpenRatingPageWhenNetworkAvailable();
  EXPECT_EQ(prompt().shown(), nullptr);
  EXPECT_EQ(attempts, 0);
  EXPECT_TRUE(links->opened.empty());
}

TEST_F(RatingPromptTest, APageThatCannotOpenIsSaidOnScreenAndStillCountsAsRating) {
  links->accept = false;
  services.rating().OpenRatingPageWhenNetworkAvailable();
  EXPECT_EQ(attempts, 1);
  auto& popup = static_cast<eng::GamePopupDialog&>(services.popup());
  ASSERT_NE(popup.current(), nullptr);
  EXPECT_EQ(popup.current()->message, "could not open the page");
}

}  // namespace
