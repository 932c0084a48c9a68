#pragma once
// The rating prompt: asks the player to rate the game, or opens the store's rating page, when the
// network is available. UserAttemptToRate is raised when the player goes to rate.

#include <functional>
#include <string_view>

#include "engine/core/event.h"

namespace eng {

struct ServicesConfig;

class RatingPrompt {
 public:
  virtual ~RatingPrompt() = default;
  /// The prompt after a win: shows itself when the network is available, else does nothing.
  virtual void PromptWhenNetworkAvailable() = 0;
  /// The menu's rate button: opens the store's rating page when the network is available.
  virtual void OpenRatingPageWhenNetworkAvailable() = 0;

  /// Raised when the player goes to rate the game.
  Event<> UserAttemptToRate;
};

/// Without a store: both requests open the configured rating link (`ratingLink`) and raise
/// UserAttemptToRate, while the configured network is available (`networkAvailable`).
class LocalRatingPrompt final : public RatingPrompt {
 public:
  using OpenLinkFn = std::function<bool(std::string_view)>;
  /// `config` must outlive the prompt; it is read at each request.
  LocalRatingPrompt(const ServicesConfig& config, OpenLinkFn openLink);

  void PromptWhenNetworkAvailable() override { GoToRate(); }
  void OpenRatingPageWhenNetworkAvailable() override { GoToRate(); }

 private:
  void GoToRate();

  const ServicesConfig& config_;
  OpenLinkFn openLink_;
};

}  // namespace eng
