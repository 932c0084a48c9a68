/*
 * Owns the settings and one implementation of each outside service, and hands them out by
 * reference. Of() looks the set up in the engine and installs a default one when there is none.
 * The constructor fills every slot with a local implementation, which the Set functions can
 * replace one at a time.
 */
#include "engine/services/services.h"

#include "engine/core/log.h"
#include "engine/services/local_fallback_video_network.h"
#include "engine/services/local_rewarded_video_network.h"

namespace eng {

// config_ is declared first, and so built first, because the services below are given a reference
// to it. The two rating callbacks look up links() and popup() when they run, so they reach a
// replacement set later.
Services::Services(Engine& engine, ServicesConfig config)
    : config_(std::move(config)),
      links_(std::make_unique<LoggingLinkOpener>()),
      popup_(std::make_unique<GamePopupDialog>(engine)),
      rating_(std::make_unique<LocalRatingPrompt>(
          engine, config_, [this](std::string_view url) { return links().OpenLink(url); },
          [this](std::string_view line) { popup().Show({"SORRY", std::string(line), "OK"}); })),
      rewarded_(std::make_unique<LocalRewardedVideoNetwork>(engine, config_)),
      fallback_(std::make_unique<LocalFallbackVideoNetwork>(engine, config_)) {}

Services::~Services() = default;

Services& Services::Of(Engine& engine) {
  if (Services* s = engine.Service<Services>()) return *s;
  return Install(engine, ServicesConfig{});
}

Services& Services::Install(Engine& engine, ServicesConfig config) {
  return engine.Provide(std::make_unique<Services>(engine, std::move(config)));
}

LinkOutcome Services::OpenSocialPage(const SecondsClock& clock) {
  return OpenAppLinkThenWeb(links(), config_.socialAppLink, config_.socialWebUrl, clock);
}

// A null replacement keeps the service in place: every accessor always has one to hand out.
void Services::SetLinkOpener(std::unique_ptr<LinkOpener> opener) {
  // Replacing destroys the old opener, so a reference taken earlier from links() must not be kept
  // across this call. The same holds for the other Set functions.
  if (opener) links_ = std::move(opener);
}
void Services::SetPopup(std::unique_ptr<PopupDialog> popup) {
  if (popup) popup_ = std::move(popup);
}
void Services::SetRatingPrompt(std::unique_ptr<RatingPrompt> prompt) {
  if (prompt) rating_ = std::move(prompt);
}
void Services::SetRewardedVideoNetwork(std::unique_ptr<RewardedVideoNetwork> network) {
  if (network) rewarded_ = std::move(network);
}
void Services::SetFallbackVideoNetwork(std::unique_ptr<FallbackVideoNetwork> network) {
  if (network) fallback_ = std::move(network);
}

bool LoggingLinkOpener::OpenLink(std::string_view url) {
  // Both outcomes are logged. A false result is what makes the rating prompt show its notice.
  const bool ok = IsOpenableLink(url);
  log::Info(ok ? "open link " : "refused link ", url);
  return ok;
}

}  // namespace eng
