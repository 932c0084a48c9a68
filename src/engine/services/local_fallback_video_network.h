#pragma once
// The second advert network without a network: after Initialize, and again after each video,
// the placement named `fallbackPlacement` becomes ready once `localLoadSeconds` of real time
// have passed, while `localFallbackReady` is on. A shown video is the local drawn clip; its
// result (finished, skipped) is reported when the player leaves it.

#include <string>

#include "engine/core/engine.h"
#include "engine/services/fallback_video_network.h"
#include "engine/services/local_video_player.h"

namespace eng {

struct ServicesConfig;

class LocalFallbackVideoNetwork final : public FallbackVideoNetwork, public EngineSystem {
 public:
  /// `config` must outlive the network; it is read at each test and show.
  LocalFallbackVideoNetwork(Engine& engine, const ServicesConfig& config);
  ~LocalFallbackVideoNetwork() override;

  void Initialize(std::string_view gameId, bool testMode) override;
  bool IsReady(std::string_view placement) const override;
  void Show(std::string_view placement, ResultCallback onResult) override;

  void Update(const Time& time) override;

  bool testMode() const { return testMode_; }
  LocalVideoPlayer& player() { return player_; }

 private:
  Engine& engine_;
  const ServicesConfig& config_;
  LocalVideoPlayer player_;
  bool initialized_ = false;
  bool testMode_ = false;
  float readyIn_ = 0;  // real seconds until the placement has a video again
};

}  // namespace eng
