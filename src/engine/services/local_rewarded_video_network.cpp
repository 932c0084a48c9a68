/*
 * Simulates a rewarded-video network with a timer and a local clip. LoadAd settles the outcome at
 * once but keeps it in failure_; Advance, run from the engine's frame update, counts the wait down
 * and raises the loaded or failed event. Show uses up the loaded video and passes the clip to the
 * player, whose callbacks become OnAdRewarded and OnAdClosed.
 */
#include "engine/services/local_rewarded_video_network.h"

#include "engine/services/services_config.h"

namespace eng {

LocalRewardBasedVideo::LocalRewardBasedVideo(Engine& engine, const ServicesConfig& config)
    : config_(config), player_(engine) {}

void LocalRewardBasedVideo::LoadAd(const AdRequest& /*request*/, std::string_view unitId) {
  if (loading_ || loaded_) return;  // one video at a time, as the real network keeps it
  loading_ = true;
  loadLeft_ = config_.localLoadSeconds;
  if (!initialized_)
    failure_ = "Network not initialised";
  else if (unitId.empty())
    failure_ = "Invalid request: no ad unit id";
  else if (!config_.localRewardedFill)
    failure_ = "No fill";
  else
    failure_.clear();
  // With no load time the answer event is raised inside this call.
  if (loadLeft_ <= 0) Advance(0);
}

void LocalRewardBasedVideo::Show() {
  if (!loaded_ || player_.onScreen()) return;
  // Cleared first, so the next video can be loaded while this one plays.
  loaded_ = false;
  player_.Play(
      config_.localVideoSeconds, [this] { OnAdRewarded.Raise(); }, [this](bool) { OnAdClosed.Raise(); },
      "Rewarded video - local network");
}

void LocalRewardBasedVideo::Advance(float realSeconds) {
  player_.Advance(realSeconds);
  if (!loading_) return;
  loadLeft_ -= realSeconds;
  if (loadLeft_ > 0) return;
  // Cleared before the events, so a handler may call LoadAd again.
  loading_ = false;
  if (failure_.empty()) {
    loaded_ = true;
    OnAdLoaded.Raise();
  } else {
    OnAdFailedToLoad.Raise(std::exchange(failure_, {}));
  }
}

LocalRewardedVideoNetwork::LocalRewardedVideoNetwork(Engine& engine, const ServicesConfig& config)
    : engine_(engine), video_(engine, config) {
  engine_.AddSystem(this);
}

LocalRewardedVideoNetwork::~LocalRewardedVideoNetwork() { engine_.RemoveSystem(this); }

void LocalRewardedVideoNetwork::Initialize(std::string_view appId) { video_.setInitialized(!appId.empty()); }

}  // namespace eng
