#include "game/battle/battle_services.h"

#include <memory>

#include "engine/core/log.h"

namespace game {

BattleServices& BattleServices::Get(eng::Engine& engine) {
  if (auto* live = engine.Service<BattleServices>()) return *live;
  return engine.Provide<BattleServices>(std::make_unique<BattleServices>());
}

void BattleServices::RequestInterstitial() { eng::log::Debug("ads: RequestInterstitial (no advert layer)"); }

void BattleServices::ShowAdFull() { eng::log::Debug("ads: ShowAdFull (no advert layer)"); }

void BattleServices::PromptRating() { eng::log::Debug("rate: prompt (no rating service)"); }

}  // namespace game
