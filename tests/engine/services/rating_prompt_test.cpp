// The rating prompt: opens the configured rating link and raises its event, on the network only.
#include <gtest/gtest.h>

#include "engine/services/services.h"

namespace {

// Sends both rating requests through a recording link opener and counts UserAttemptToRate events,
// so links opened and events raised can be checked separately. SetUp hands the opener to the
// services, keeps a raw pointer to read it back, and subscribes before a test acts. The tests then
// vary one condition at a time: the network setting or whether the opener accepts.
struct RatingPromptTest : ::testing::Test {
  eng::Engine engine;
  eng::Services& services = eng::Services::Of(engine);
  eng::RecordingLinkOpener* links = nullptr;
  int attempts = 0;

  void SetUp() override {
    auto opener = std::make_unique<eng::RecordingLinkOpener>();
    // Taken before the move, because the unique_ptr is null afterwards.
    links = opener.get();
    services.SetLinkOpener(std::move(opener));
    services.config().ratingLink = "https://store.example/rate-wavebreaker";
    services.rating().UserAttemptToRate.Subscribe([this] { ++attempts; });
  }
};

TEST_F(RatingPromptTest, BothRequestsOpenTheRatingLinkAndRaiseTheEvent) {
  services.rating().PromptWhenNetworkAvailable();
  EXPECT_EQ(attempts, 1);
  services.rating().OpenRatingPageWhenNetworkAvailable();
  EXPECT_EQ(attempts, 2);
  EXPECT_EQ(links->opened,
            (std::vector<std::string>{"https://store.example/rate-wavebreaker", "https://store.example/rate-wavebreaker"}));
}

TEST_F(RatingPromptTest, WithoutTheNetworkNothingHappens) {
  services.config().networkAvailable = false;
  services.rating().PromptWhenNetworkAvailable();
  services.rating().OpenRatingPageWhenNetworkAvailable();
  EXPECT_EQ(attempts, 0);
  EXPECT_TRUE(links->opened.empty());
}

TEST_F(RatingPromptTest, ThePlayerStillCountsAsRatingWhenThePageCannotOpen) {
  links->accept = false;
  services.rating().PromptWhenNetworkAvailable();
  EXPECT_EQ(attempts, 1);
}

}  // namespace
