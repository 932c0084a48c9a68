/*
 * Forwards the menus' requests to the static advert controller or the engine's services, keeping
 * no state but the engine reference.
 */
#include "game/menus/menu_services.h"

#include <memory>

#include "engine/services/services.h"
#include "game/ads/ads_video_controller.h"

namespace game {

MenuServices& MenuServices::Get(eng::Engine& engine) {
  if (auto* s = engine.Service<MenuServices>()) return *s;
  // Ownership passes to the engine, so callers hold only a reference and later calls find this
  // same object.
  return engine.Provide(std::make_unique<MenuServices>(engine));
}

void MenuServices::RequestRewardBasedVideo() { AdsVideoController::RequestRewardBasedVideo(); }
void MenuServices::ShowAds() { AdsVideoController::ShowAds(); }
bool MenuServices::IsRewardBasedVideoLoaded() { return AdsVideoController::IsRewardBasedVideoLoaded(); }
void MenuServices::OpenRatingPage() { eng::Services::Of(engine_).rating().OpenRatingPageWhenNetworkAvailable(); }
void MenuServices::OpenSocialPage() { eng::Services::Of(engine_).OpenSocialPage(); }

}  // namespace game
