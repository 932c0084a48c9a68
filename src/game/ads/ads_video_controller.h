#pragma once
// AdsVideoController: the advert layer. One per process, kept across scene loads; it loads and
// shows rewarded videos from the first advert network, falls back to the second network, and pays
// the stage map's gift when a video has been watched to the end. The interstitial hooks show
// nothing.

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/services/fallback_video_network.h"
#include "engine/services/rewarded_video_network.h"

namespace game {

class AdsVideoController : public eng::Component {
 public:
  /// The live controller; a second copy destroys itself.
  static inline eng::Handle<AdsVideoController> singleton;
  /// The first network's rewarded-video object, taken at start; absent until then.
  static inline eng::Handle<eng::RewardBasedVideo> rewardBasedVideo;

  /// The second network's game identifier; the settings' `fallbackGameId` unless the scene set it.
  std::string gameId;

  // --- Operations for any scene ------------------------------------------------------------
  /// Asks the first network to load a rewarded video (a default request for the rewarded unit).
  static void RequestRewardBasedVideo();
  /// The stage windows' watch-video button.
  static void ShowAds();
  /// Shows a rewarded video from whichever network has one ready; nothing when none has.
  static void ShowRewardedVideo();
  /// Interstitial hook at battle start; shows nothing.
  static void RequestInterstitial();
  /// Interstitial hook after a win or the fighter's death; shows nothing.
  static void ShowAdFull();
  /// The first network's video is loaded (the stage window shows its gift button then).
  static bool IsRewardBasedVideoLoaded();

  // --- The networks' reports -----------------------------------------------------------------
  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(const std::string& message);
  void HandleRewardBasedVideoRewarded();
  void HandleRewardBasedVideoClosed();
  /// The second network's result.
  void AdCallbackhandler(eng::ShowResult result);

  /// Shows the congratulation dialog in the system language and adds the gift's payout row to
  /// the state. Nothing is saved here; the next save takes it to the store.
  static void PayGift();

  /// One row of the gift payout: what is added to `TotalCoin`, `numberHealth`, `numberBigHealth`.
  struct GiftPayout {
    int coins = 0;
    int numberHealth = 0;
    int numberBigHealth = 0;
    bool operator==(const GiftPayout&) const = default;
  };
  /// The payout for the gift kind (`BonusGift`: 0 coins, any other value potions) at `keyStage`.
  static GiftPayout GiftFor(int bonusGift, int keyStage);

  static constexpr std::string_view kSkippedLine = "Ad skipped. Son, I am dissapointed in you";

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void RewardWatchedVideo();

  bool duplicate_ = false;
  // A video was shown and its reward is still to pay: a network that reports a reward twice, or
  // a reward for nothing shown, pays nothing more.
  bool rewardDue_ = false;
};

}  // namespace game
