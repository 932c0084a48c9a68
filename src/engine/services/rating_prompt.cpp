#include "engine/services/rating_prompt.h"

#include "engine/core/log.h"
#include "engine/services/services_config.h"

namespace eng {

LocalRatingPrompt::LocalRatingPrompt(const ServicesConfig& config, OpenLinkFn openLink)
    : config_(config), openLink_(std::move(openLink)) {}

void LocalRatingPrompt::GoToRate() {
  if (!config_.networkAvailable) return;
  if (!openLink_(config_.ratingLink)) log::Warn("could not open the rating page ", config_.ratingLink);
  // The player chose to rate even when the system could not show the page.
  UserAttemptToRate.Raise();
}

}  // namespace eng
