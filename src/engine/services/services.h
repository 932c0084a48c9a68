#pragma once
// The engine's outside services in one place: the settings, the system language, opening a
// link, the popup dialog, the rating prompt and the two advert networks.
//
// Services::Of(engine) installs the local implementations on first use (no network, no window
// needed), so headless runs and tests always find a working set. The platform swaps in its own
// (SDL_OpenURL for links) with the Set functions, before the first scene loads: a replaced
// service drops whatever was subscribed to it.

#include <memory>

#include "engine/core/engine.h"
#include "engine/services/fallback_video_network.h"
#include "engine/services/link_opener.h"
#include "engine/services/popup_dialog.h"
#include "engine/services/rating_prompt.h"
#include "engine/services/rewarded_video_network.h"
#include "engine/services/services_config.h"
#include "engine/services/system_language.h"

namespace eng {

class Services final : public EngineService {
 public:
  Services(Engine& engine, ServicesConfig config);
  ~Services() override;

  /// The engine's services; the local set, with default settings, when none were installed.
  static Services& Of(Engine& engine);
  /// Installs a fresh local set with `config` (replacing any earlier one) and returns it.
  static Services& Install(Engine& engine, ServicesConfig config);

  ServicesConfig& config() { return config_; }
  SystemLanguage& language() { return language_; }
  LinkOpener& links() { return *links_; }
  PopupDialog& popup() { return *popup_; }
  RatingPrompt& rating() { return *rating_; }
  RewardedVideoNetwork& rewardedVideoNetwork() { return *rewarded_; }
  FallbackVideoNetwork& fallbackVideoNetwork() { return *fallback_; }

  /// The makers' social page: its app link, then its web address when no app took the link
  /// (see OpenAppLinkThenWeb). `clock` measures how long the app link's request blocked.
  LinkOutcome OpenSocialPage(const SecondsClock& clock = MonotonicSeconds);

  void SetLinkOpener(std::unique_ptr<LinkOpener> opener);
  void SetPopup(std::unique_ptr<PopupDialog> popup);
  void SetRatingPrompt(std::unique_ptr<RatingPrompt> prompt);
  void SetRewardedVideoNetwork(std::unique_ptr<RewardedVideoNetwork> network);
  void SetFallbackVideoNetwork(std::unique_ptr<FallbackVideoNetwork> network);

 private:
  ServicesConfig config_;
  SystemLanguage language_;
  std::unique_ptr<LinkOpener> links_;
  std::unique_ptr<PopupDialog> popup_;
  std::unique_ptr<RatingPrompt> rating_;
  std::unique_ptr<RewardedVideoNetwork> rewarded_;
  std::unique_ptr<FallbackVideoNetwork> fallback_;
};

/// Opens links without a system: logs each one and accepts it when it is well formed. The local
/// stand-in, so that a headless run never starts a browser.
class LoggingLinkOpener final : public LinkOpener {
 public:
  bool OpenLink(std::string_view url) override;
};

}  // namespace eng
