/*
 * Imitates a video network with a countdown and a local player. Initialize and Show restart
 * readyIn_, Update runs it down, and IsReady opens once it reaches zero.
 */
#include "engine/services/local_fallback_video_network.h"

#include "engine/services/services_config.h"

namespace eng {

LocalFallbackVideoNetwork::LocalFallbackVideoNetwork(Engine& engine, const ServicesConfig& config)
    : engine_(engine), config_(config), player_(engine) {
  engine_.AddSystem(this);
}

// Pairs with AddSystem in the constructor, so the engine keeps no pointer to a destroyed network.
LocalFallbackVideoNetwork::~LocalFallbackVideoNetwork() { engine_.RemoveSystem(this); }

void LocalFallbackVideoNetwork::Initialize(std::string_view gameId, bool testMode) {
  // An empty identifier leaves the network off: IsReady stays false and Show reports Failed.
  initialized_ = !gameId.empty();
  testMode_ = testMode;
  readyIn_ = config_.localLoadSeconds;
}

bool LocalFallbackVideoNetwork::IsReady(std::string_view placement) const {
  return initialized_ && config_.localFallbackReady && readyIn_ <= 0 && !player_.onScreen() &&
         placement == config_.fallbackPlacement;
}

void LocalFallbackVideoNetwork::Show(std::string_view placement, ResultCallback onResult) {
  if (!IsReady(placement)) {
    // Failure is reported inside this call, before Show returns.
    if (onResult) onResult(ShowResult::Failed);
    return;
  }
  readyIn_ = config_.localLoadSeconds;
  player_.Play(
      config_.localVideoSeconds, nullptr,
      [cb = std::move(onResult)](bool watched) {
        if (cb) cb(watched ? ShowResult::Finished : ShowResult::Skipped);
      },
      testMode_ ? "Fallback network - test mode" : "Fallback network");
}

void LocalFallbackVideoNetwork::Update(const Time& time) {
  const float dt = time.unscaledDeltaTime();
  player_.Advance(dt);
  // The countdown waits while a video is on screen, so the full load time follows it: 2 seconds
  // take four updates of 0.5.
  if (!player_.onScreen() && readyIn_ > 0) readyIn_ -= dt;
}

}  // namespace eng
