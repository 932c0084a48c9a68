#pragma once
// What the menus ask of the outside world, behind one small seam: by default the advert
// controller (rewarded video for the map's gift) and the engine's services (rating page, the
// makers' social page). Tests provide their own with engine.Provide<MenuServices>(...) before the
// scene loads.

#include "engine/core/engine.h"

namespace game {

class MenuServices : public eng::EngineService {
 public:
  explicit MenuServices(eng::Engine& engine) : engine_(engine) {}

  /// The services of `engine`: the provided ones, or the default made on first use.
  static MenuServices& Get(eng::Engine& engine);

  /// Asks the advert layer to load a rewarded video (the map does at its start).
  virtual void RequestRewardBasedVideo();
  /// Shows a rewarded video from whichever network has one (the gift window's watch button).
  virtual void ShowAds();
  /// The first network's rewarded video is loaded: the normal stage window shows its gift button.
  virtual bool IsRewardBasedVideoLoaded();
  /// Opens the store's rating page when the network is available.
  virtual void OpenRatingPage();
  /// The makers' social page: its app link, then its web address if no app took over.
  virtual void OpenSocialPage();

 protected:
  eng::Engine& engine_;
};

}  // namespace game
