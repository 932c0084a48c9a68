/*
 * Supplies the battle's default services by forwarding to the advert controller and the engine's
 * rating prompt.
 */
#include "game/battle/battle_services.h"

#include <memory>

#include "engine/services/services.h"
#include "game/ads/ads_video_controller.h"

namespace game {

// The default is made only when the engine holds no such service, and is then handed to the
// engine, so later calls find it.
BattleServices& BattleServices::Get(eng::Engine& engine) {
  if (auto* live = engine.Service<BattleServices>()) return *live;
  return engine.Provide<BattleServices>(std::make_unique<BattleServices>(engine));
}

void BattleServices::RequestInterstitial() { AdsVideoController::RequestInterstitial(); }

void BattleServices::ShowAdFull() { AdsVideoController::ShowAdFull(); }

void BattleServices::PromptRating() { eng::Services::Of(engine_).rating().PromptWhenNetworkAvailable(); }

eng::Event<>& BattleServices::UserAttemptToRate() { return eng::Services::Of(engine_).rating().UserAttemptToRate; }

}  // namespace game
