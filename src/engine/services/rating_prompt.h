#pragma once
// The rating prompt: asks the player to rate the game, or opens the store's rating page, when the
// network is available. UserAttemptToRate is raised when the player goes to rate, or answers
// that they never want to be asked: either way the game stops asking.

#include <functional>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/handle.h"

namespace eng {

class Engine;
class GameObject;
struct ServicesConfig;

class RatingPrompt {
 public:
  virtual ~RatingPrompt() = default;
  /// The prompt after a win: shows itself when the network is available, else does nothing.
  virtual void PromptWhenNetworkAvailable() = 0;
  /// The menu's rate button: opens the store's rating page when the network is available.
  virtual void OpenRatingPageWhenNetworkAvailable() = 0;

  /// Raised when the player goes to rate the game (or asks never to be asked again).
  Event<> UserAttemptToRate;
};

/// Without a store. The prompt is drawn by the game over everything: "RATE" opens the configured
/// rating link (`ratingLink`), "LATER" closes it, "NEVER" closes it for good; a page opens only
/// on the player's own press. A link the system cannot open is said on screen.
class LocalRatingPrompt final : public RatingPrompt {
 public:
  using OpenLinkFn = std::function<bool(std::string_view)>;
  /// Says a short line to the player (the popup dialog).
  using NoticeFn = std::function<void(std::string_view)>;
  /// `config` must outlive the prompt; it is read at each request.
  LocalRatingPrompt(Engine& engine, const ServicesConfig& config, OpenLinkFn openLink, NoticeFn notice);
  ~LocalRatingPrompt() override;
  LocalRatingPrompt(const LocalRatingPrompt&) = delete;
  LocalRatingPrompt& operator=(const LocalRatingPrompt&) = delete;

  void PromptWhenNetworkAvailable() override;
  void OpenRatingPageWhenNetworkAvailable() override;

  /// The prompt's object while it shows (named "RatingPrompt", buttons "RateNow", "RateLater",
  /// "RateNever"), else null.
  GameObject* shown() const;

 private:
  void GoToRate();
  void EnsureView();
  void Close();

  Engine& engine_;
  const ServicesConfig& config_;
  OpenLinkFn openLink_;
  NoticeFn notice_;
  Handle<GameObject> view_;
};

}  // namespace eng
