#pragma once
// What the battle asks of the advert layer and the rating prompt, behind one small seam: by
// default the advert controller's interstitial hooks and the engine's rating prompt; tests and
// tools provide their own with engine.Provide<BattleServices>(...) before the battle loads.

#include "engine/core/engine.h"
#include "engine/core/event.h"

namespace game {

class BattleServices : public eng::EngineService {
 public:
  explicit BattleServices(eng::Engine& engine) : engine_(engine) {}

  /// The services of `engine`: the provided ones, or the default made on first use.
  static BattleServices& Get(eng::Engine& engine);

  /// Interstitial hook at the start of each battle (AdsVideoController::RequestInterstitial).
  virtual void RequestInterstitial();
  /// Interstitial hook after a win (AdsVideoController::ShowAdFull).
  virtual void ShowAdFull();
  /// Asks the rating prompt to show itself when the network is available.
  virtual void PromptRating();
  /// Raised when the user goes to rate the game: the rating prompt's event.
  virtual eng::Event<>& UserAttemptToRate();

 protected:
  eng::Engine& engine_;
};

}  // namespace game
