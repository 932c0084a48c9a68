#pragma once
// The first advert network: rewarded videos with events.
//
// A video goes through: LoadAd -> OnAdLoaded (or OnAdFailedToLoad with the network's message)
// -> Show -> OnAdRewarded when watched to the end, exactly once -> OnAdClosed in every case.
// Events are raised on the game thread, during a frame or inside the call that caused them.

#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/handle.h"

namespace eng {

/// A default ad request: no targeting, no extras.
struct AdRequest {};

/// The network's rewarded-video object. An engine Object, so that callers can hold it by handle.
class RewardBasedVideo : public Object {
 public:
  /// Asks for a video for the rewarded-video unit `unitId`; answers with an event later.
  virtual void LoadAd(const AdRequest& request, std::string_view unitId) = 0;
  /// A loaded video is waiting to be shown.
  virtual bool IsLoaded() const = 0;
  /// Shows the loaded video; does nothing when none is loaded.
  virtual void Show() = 0;

  Event<> OnAdLoaded;
  Event<std::string> OnAdFailedToLoad;  // the network's message
  Event<> OnAdRewarded;
  Event<> OnAdClosed;
};

class RewardedVideoNetwork {
 public:
  virtual ~RewardedVideoNetwork() = default;
  /// Starts the network with the application identifier.
  virtual void Initialize(std::string_view appId) = 0;
  /// The network's one rewarded-video object.
  virtual RewardBasedVideo& RewardBasedVideoInstance() = 0;
};

}  // namespace eng
