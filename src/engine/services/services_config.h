#pragma once
// The identifiers and addresses of the outside services (advert networks, the makers' social
// page, the store's rating page), and the knobs of their local stand-ins.
//
// They are settings, read from `$XDG_CONFIG_HOME/wavebreaker/services` (default
// `~/.config/wavebreaker/services`), one `key = value` a line, `#` starting a comment. A line
// that cannot be read is reported and ignored; a key not in the file keeps its default. The
// defaults are placeholders of our own that no real network or store knows.

#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct ServicesConfig {
  // First advert network: rewarded videos with events.
  std::string rewardedAppId = "wavebreaker-local-app";
  std::string rewardedUnitId = "wavebreaker-local-rewarded-video";
  // Second advert network: the fallback with a ready test and a result callback.
  std::string fallbackGameId = "wavebreaker-local-game";
  std::string fallbackPlacement = "rewardedVideo";
  // The makers' social page: the link its own app handles, and the web address.
  std::string socialAppLink = "wavebreaker-social://page/wavebreaker";
  std::string socialWebUrl = "https://wavebreaker.example/community";
  // The store's rating page: none until the game is in a store (the rate buttons then say the
  // page could not open).
  std::string ratingLink;

  // Local stand-ins.
  bool networkAvailable = true;      // the rating prompt acts only when true
  bool localRewardedFill = true;     // the first network has videos to load
  bool localFallbackReady = true;    // the second network's placement is ready
  float localLoadSeconds = 1.0f;     // real seconds a load takes before it reports
  float localVideoSeconds = 5.0f;    // real seconds of the drawn clip
};

/// One line that could not be read, for the report.
struct ConfigProblem {
  int line = 0;  // 1-based
  std::string text;
  std::string reason;
};

/// Applies the `key = value` lines of `text` onto `config`; returns the lines it ignored.
std::vector<ConfigProblem> ParseServicesConfig(std::string_view text, ServicesConfig& config);

/// `$XDG_CONFIG_HOME/wavebreaker/services`, or `$HOME/.config/wavebreaker/services`; empty when
/// neither variable is set.
std::string DefaultServicesConfigPath();

/// The defaults overlaid with the file at `path` (a missing file leaves the defaults). Every
/// ignored line goes to the log as a warning with its file and line number.
ServicesConfig LoadServicesConfig(const std::string& path);

}  // namespace eng
