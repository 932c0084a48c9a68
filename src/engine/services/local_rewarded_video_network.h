#pragma once
// The first advert network without a network: loads take `localLoadSeconds` of real time and
// succeed while `localRewardedFill` is on (else fail with "No fill"); a shown video is the local
// drawn clip, rewarded once when watched to the end, closed when the player leaves it.

#include <string>

#include "engine/core/engine.h"
#include "engine/services/local_video_player.h"
#include "engine/services/rewarded_video_network.h"

namespace eng {

struct ServicesConfig;

class LocalRewardBasedVideo final : public RewardBasedVideo {
 public:
  LocalRewardBasedVideo(Engine& engine, const ServicesConfig& config);

  void LoadAd(const AdRequest& request, std::string_view unitId) override;
  bool IsLoaded() const override { return loaded_; }
  void Show() override;

  /// Moves loads and the clip on by `realSeconds`.
  void Advance(float realSeconds);

  bool loading() const { return loading_; }
  LocalVideoPlayer& player() { return player_; }
  void setInitialized(bool initialized) { initialized_ = initialized; }

 private:
  const ServicesConfig& config_;
  LocalVideoPlayer player_;
  bool initialized_ = false;
  bool loading_ = false;
  bool loaded_ = false;
  float loadLeft_ = 0;
  std::string failure_;  // the message of a load that will fail, empty when it can succeed
};

class LocalRewardedVideoNetwork final : public RewardedVideoNetwork, public EngineSystem {
 public:
  /// `config` must outlive the network; it is read at each load and show.
  LocalRewardedVideoNetwork(Engine& engine, const ServicesConfig& config);
  ~LocalRewardedVideoNetwork() override;

  void Initialize(std::string_view appId) override;
  RewardBasedVideo& RewardBasedVideoInstance() override { return video_; }
  LocalRewardBasedVideo& video() { return video_; }

  void Update(const Time& time) override { video_.Advance(time.unscaledDeltaTime()); }

 private:
  Engine& engine_;
  LocalRewardBasedVideo video_;
};

}  // namespace eng
