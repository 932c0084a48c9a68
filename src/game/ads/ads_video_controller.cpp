/*
 * Shows a rewarded video and pays at most one gift for each showing. ShowRewardedVideo takes the
 * main network when it has a video loaded and the fallback network otherwise. Either way it sets
 * rewardDue_ first, and a watched video ends in RewardWatchedVideo, which uses the flag up and
 * calls PayGift. Awake has to run before Start, because it settles which instance is the singleton
 * and fills in gameId.
 */
#include "game/ads/ads_video_controller.h"

#include <climits>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/services.h"
#include "game/state/game_manager.h"

namespace game {
namespace {

// Gift payout by kind and `key_stage`: the first row of the kind whose `upToStage` is not below
// the stage. The gift window shows the same ranges.
struct GiftRow {
  bool potions;
  int upToStage;
  AdsVideoController::GiftPayout payout;
};
// Rows of one kind must stay in rising `upToStage` order, because the first match wins. Coin stage
// 20 takes the 2000 row and stage 21 the 3000 row; potion stage 31 passes the rows for 20 and 30
// and takes {0, 0, 2}. The INT_MAX row ends each kind.
constexpr GiftRow kGiftTable[] = {
    {false, 10,      {1000, 0, 0}},
    {false, 20,      {2000, 0, 0}},
    {false, 30,      {3000, 0, 0}},
    {false, 40,      {4000, 0, 0}},
    {false, 50,      {5000, 0, 0}},
    {false, INT_MAX, {8000, 0, 0}},
    {true,  20,      {0, 2, 0}},
    {true,  30,      {0, 3, 0}},
    {true,  54,      {0, 0, 2}},
    {true,  INT_MAX, {0, 0, 3}},
};

struct CongratulationTexts {
  std::string_view title;
  std::string_view message;
  std::string_view button;
};
constexpr CongratulationTexts kVietnameseTexts{"Chúc mừng", "Chúc mừng bạn đã nhận quà thành công!", "Ok"};
constexpr CongratulationTexts kEnglishTexts{"Congratulations", "The Gift has been received successfully!", "Ok"};

// Gives null when no engine is current, so callers must check before using a service.
eng::Services* CurrentServices() {
  return eng::Engine::HasCurrent() ? &eng::Services::Of(eng::Engine::Current()) : nullptr;
}

}  // namespace

AdsVideoController::GiftPayout AdsVideoController::GiftFor(int bonusGift, int keyStage) {
  // Any non-zero value selects the potion rows, not just 1.
  const bool potions = bonusGift != 0;
  for (const GiftRow& row : kGiftTable)
    if (row.potions == potions && keyStage <= row.upToStage) return row.payout;
  // Reached only if a kind loses its INT_MAX row; the gift is then empty.
  return {};
}

void AdsVideoController::Awake() {
  // A second controller leaves the first in place and destroys its own object. The flag keeps its
  // Start from subscribing to the video events a second time.
  if (singleton && singleton.get() != this) {
    duplicate_ = true;
    engine().Destroy(gameObject());
    return;
  }
  singleton = this;
  engine().DontDestroyOnLoad(gameObject());
  if (gameId.empty()) gameId = eng::Services::Of(engine()).config().fallbackGameId;
}

void AdsVideoController::Start() {
  if (duplicate_) return;
  eng::Services& services = eng::Services::Of(engine());
  services.rewardedVideoNetwork().Initialize(services.config().rewardedAppId);

  eng::RewardBasedVideo& video = services.rewardedVideoNetwork().RewardBasedVideoInstance();
  rewardBasedVideo = video;
  // The handlers are attached before the first request below, so that its outcome is not missed.
  video.OnAdLoaded.Subscribe([this] { HandleRewardBasedVideoLoaded(); }, this);
  video.OnAdFailedToLoad.Subscribe([this](std::string message) { HandleRewardBasedVideoFailedToLoad(message); },
                                   this);
  video.OnAdRewarded.Subscribe([this] { HandleRewardBasedVideoRewarded(); }, this);
  video.OnAdClosed.Subscribe([this] { HandleRewardBasedVideoClosed(); }, this);
  RequestRewardBasedVideo();

  services.fallbackVideoNetwork().Initialize(gameId, /*testMode=*/false);
}

void AdsVideoController::OnDestroy() {
  // A duplicate being destroyed must not clear the pointer to the surviving controller.
  if (singleton.get() == this) singleton.Reset();
}

void AdsVideoController::RequestRewardBasedVideo() {
  eng::RewardBasedVideo* video = rewardBasedVideo.get();
  eng::Services* services = CurrentServices();
  // Before Start has set the video, a request does nothing.
  if (!video || !services) return;
  video->LoadAd(eng::AdRequest{}, services->config().rewardedUnitId);
}

void AdsVideoController::ShowAds() { ShowRewardedVideo(); }

void AdsVideoController::ShowRewardedVideo() {
  AdsVideoController* self = singleton.get();
  eng::Services* services = CurrentServices();
  if (!self || !services) return;
  if (eng::RewardBasedVideo* video = rewardBasedVideo.get(); video && video->IsLoaded()) {
    // Set before Show, so a reward reported during that call already finds the flag raised.
    self->rewardDue_ = true;
    video->Show();
    return;
  }
  eng::FallbackVideoNetwork& fallback = services->fallbackVideoNetwork();
  const std::string& placement = services->config().fallbackPlacement;
  if (!fallback.IsReady(placement)) return;  // nothing to show, and nothing said to the player
  self->rewardDue_ = true;
  // The callback holds a handle, not a bare pointer: if the controller is gone when the result
  // arrives, the result is dropped.
  fallback.Show(placement, [handle = eng::Handle<AdsVideoController>(self)](eng::ShowResult result) {
    if (AdsVideoController* c = handle.get()) c->AdCallbackhandler(result);
  });
}

void AdsVideoController::RequestInterstitial() {}

void AdsVideoController::ShowAdFull() {}

bool AdsVideoController::IsRewardBasedVideoLoaded() {
  eng::RewardBasedVideo* video = rewardBasedVideo.get();
  return video && video->IsLoaded();
}

void AdsVideoController::HandleRewardBasedVideoLoaded() {
  eng::log::Info("HandleRewardBasedVideoLoaded event received");
}

void AdsVideoController::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
  // No retry here: the next map visit or the next closed video asks again.
  eng::log::Info("HandleRewardBasedVideoFailedToLoad event received with message: ", message);
}

void AdsVideoController::HandleRewardBasedVideoRewarded() {
  RewardWatchedVideo();
  RequestRewardBasedVideo();
}

void AdsVideoController::HandleRewardBasedVideoClosed() { RequestRewardBasedVideo(); }

void AdsVideoController::AdCallbackhandler(eng::ShowResult result) {
  switch (result) {
    case eng::ShowResult::Finished:
      // This has to come before the flag is cleared below, or a finished video would pay nothing.
      RewardWatchedVideo();
      break;
    case eng::ShowResult::Skipped:
      eng::log::Info(kSkippedLine);
      break;
    case eng::ShowResult::Failed:
      break;
  }
  rewardDue_ = false;  // the result closes this video, whatever it was
  RequestRewardBasedVideo();
}

void AdsVideoController::RewardWatchedVideo() {
  // Reading and clearing in one step means a repeated reward event for the same showing pays
  // nothing more.
  if (!std::exchange(rewardDue_, false)) return;
  PayGift();
}

void AdsVideoController::PayGift() {
  eng::Services* services = CurrentServices();
  // Only the popup depends on the services; without them the gift is still paid.
  if (services) {
    const CongratulationTexts& texts = services->language().IsVietnamese() ? kVietnameseTexts : kEnglishTexts;
    services->popup().Show({std::string(texts.title), std::string(texts.message), std::string(texts.button)});
  }
  // Kind and stage are read when the gift is paid, not when the video was started, so a change to
  // either in between alters the payout.
  const GiftPayout payout = GiftFor(GameManager::BonusGift, GameManager::key_stage);
  GameManager::TotalCoin = SaturatingAdd(GameManager::TotalCoin, payout.coins);
  GameManager::numberHealth = SaturatingAdd(GameManager::numberHealth, payout.numberHealth);
  GameManager::numberBigHealth = SaturatingAdd(GameManager::numberBigHealth, payout.numberBigHealth);
}

}  // namespace game
