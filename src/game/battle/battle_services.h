#pragma once
// What the battle asks of the advert layer and the rating prompt, behind one small seam. The
// default only writes debug lines; the game's start-up provides the real advert controller and
// rating prompt with engine.Provide<BattleServices>(...).

#include "engine/core/engine.h"
#include "engine/core/event.h"

namespace game {

class BattleServices : public eng::EngineService {
 public:
  /// The services of `engine`: the provided ones, or the logging default made on first use.
  static BattleServices& Get(eng::Engine& engine);

  /// Interstitial hook at the start of each battle: load the next interstitial.
  virtual void RequestInterstitial();
  /// Interstitial hook after a win: show the interstitial if one is loaded.
  virtual void ShowAdFull();
  /// Asks the rating prompt to show itself (or the store's rating page) when the network is up.
  virtual void PromptRating();

  /// Raised by the rating prompt when the user goes to rate the game.
  eng::Event<> UserAttemptToRate;
};

}  // namespace game
