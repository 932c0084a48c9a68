/*
 * Forwards the menus' requests to the advert controller's static functions and to the engine's
 * services, keeping no state beyond the engine reference.
 */
#include "game/menus/menu_services.h"

#include <memory>

#include "engine/services/services.h"
#include "game/ads/ads_video_controller.h"

namespace game {

MenuServices& MenuServices::Get(eng::Engine& engine) {
  // An instance already registered wins, so a replacement has to be provided before the first call
  // here; otherwise the default is created and its ownership passes to the engine.
  if (auto* s = engine.Service<MenuServices>()) return *s;
  return engine.Provide(std::make_unique<MenuServices>(engine));
}

void MenuServices::RequestRewardBasedVideo() { AdsVideoController::RequestRewardBasedVideo(); }
void MenuServices::ShowAds() { AdsVideoController::ShowAds(); }
bool MenuServices::IsRewardBasedVideoLoaded() { return AdsVideoController::IsRewardBasedVideoLoaded(); }
void MenuServices::OpenRatingPage() { eng::Services::Of(engine_).rating().OpenRatingPageWhenNetworkAvailable(); }
void MenuServices::OpenSocialPage() {
  eng::Services& services = eng::Services::Of(engine_);
  // Neither the social app nor a browser took it: the press is answered, not lost.
  if (services.OpenSocialPage() == eng::LinkOutcome::Failed) services.popup().Show({"SORRY", "could not open the page", "OK"});
}

}  // namespace game
