/*
 * Reads the services settings from text made of "key = value" lines. ParseServicesConfig splits
 * the text into lines and hands each pair to Apply, which finds the key in one of three tables and
 * writes the field it names. A refused line leaves the settings as they were and becomes a
 * ConfigProblem, and parsing goes on. LoadServicesConfig adds the file reading and turns problems
 * into log warnings, so its caller gets a config in either case.
 */
#include "engine/services/services_config.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/user_files.h"

namespace eng {
namespace {

// Each row ties a key to a member of ServicesConfig, so another setting of a known kind needs only
// a row in its table.
struct TextKey {
  std::string_view key;
  std::string ServicesConfig::*field;
};
struct SwitchKey {
  std::string_view key;
  bool ServicesConfig::*field;
};
struct SecondsKey {
  std::string_view key;
  float ServicesConfig::*field;
  float least;  // inclusive
  float most;   // inclusive
};

constexpr TextKey kTextKeys[] = {
    {"rewarded_app_id",    &ServicesConfig::rewardedAppId},
    {"rewarded_unit_id",   &ServicesConfig::rewardedUnitId},
    {"fallback_game_id",   &ServicesConfig::fallbackGameId},
    {"fallback_placement", &ServicesConfig::fallbackPlacement},
    {"social_app_link",    &ServicesConfig::socialAppLink},
    {"social_web_url",     &ServicesConfig::socialWebUrl},
    {"rating_link",        &ServicesConfig::ratingLink},
};
constexpr SwitchKey kSwitchKeys[] = {
    {"network_available",    &ServicesConfig::networkAvailable},
    {"local_rewarded_fill",  &ServicesConfig::localRewardedFill},
    {"local_fallback_ready", &ServicesConfig::localFallbackReady},
};
// A load may take 0 seconds, but a video needs at least 0.1.
constexpr SecondsKey kSecondsKeys[] = {
    {"local_load_seconds",  &ServicesConfig::localLoadSeconds,  0.0f, 60.0f},
    {"local_video_seconds", &ServicesConfig::localVideoSeconds, 0.1f, 600.0f},
};

// Returns a view into the same text, with nothing copied. Dropping '\r' lets files with Windows
// line ends parse.
std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// The words are matched in lower case only, so "True" is refused; `out` is then left untouched.
bool ParseSwitch(std::string_view v, bool& out) {
  if (v == "true" || v == "1" || v == "yes" || v == "on") return out = true, true;
  if (v == "false" || v == "0" || v == "no" || v == "off") return out = false, true;
  return false;
}

// Returns the reason the value was refused, or empty when it was applied.
std::string Apply(std::string_view key, std::string_view value, ServicesConfig& config) {
  for (const TextKey& k : kTextKeys) {
    if (k.key != key) continue;
    // Takes off one surrounding pair of quotes. The size test keeps a lone quote from counting as
    // both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (value.empty()) return "empty value";
    // The cast matters where char is signed: bytes of UTF-8 letters would be negative there and be
    // refused as control characters.
    for (char c : value)
      if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return "spaces or control characters in the value";
    config.*k.field = std::string(value);
    return {};
  }
  for (const SwitchKey& k : kSwitchKeys) {
    if (k.key != key) continue;
    bool b = false;
    if (!ParseSwitch(value, b)) return "expected true or false";
    config.*k.field = b;
    return {};
  }
  for (const SecondsKey& k : kSecondsKeys) {
    if (k.key != key) continue;
    float f = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), f);
    // The number must use up the whole value, so "5s" is refused. from_chars also accepts "inf"
    // and "nan", and a NaN would slip through the range test below because both comparisons are
    // false.
    if (ec != std::errc{} || end != value.data() + value.size() || !std::isfinite(f)) return "expected seconds";
    if (f < k.least || f > k.most) return log::Concat("seconds out of ", k.least, "..", k.most);
    config.*k.field = f;
    return {};
  }
  return "unknown key";
}

}  // namespace

// Lines apply in order, so the last valid one wins when a key is repeated. Problems hold copies of
// their lines and don't depend on `text` afterwards.
std::vector<ConfigProblem> ParseServicesConfig(std::string_view text, ServicesConfig& config) {
  std::vector<ConfigProblem> problems;
  int number = 0;
  while (!text.empty()) {
    const std::size_t eol = text.find('\n');
    const std::string_view raw = text.substr(0, eol);
    // The last line may lack a newline; the rest then becomes empty and ends the loop.
    text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
    // Counted before blank lines and comments are skipped, so the number matches the line in the
    // file.
    ++number;
    const std::string_view line = Trim(raw);
    // A '#' starts a comment only at the front of a line; after a value it is part of that value.
    if (line.empty() || line.front() == '#') continue;
    // Splits at the first '=', so a link may contain more of them: "rating_link = a?b=c" gives the
    // value "a?b=c".
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      problems.push_back({number, std::string(line), "expected key = value"});
      continue;
    }
    const std::string_view key = Trim(line.substr(0, eq));
    const std::string_view value = Trim(line.substr(eq + 1));
    if (key.empty()) {
      problems.push_back({number, std::string(line), "missing key"});
      continue;
    }
    std::string reason = Apply(key, value, config);
    if (!reason.empty()) problems.push_back({number, std::string(line), std::move(reason)});
  }
  return problems;
}

std::string DefaultServicesConfigPath() {
  const std::string folder = UserFolder("XDG_CONFIG_HOME", ".config");
  // With no folder the path stays empty, rather than pointing at "/wavebreaker/services" in the
  // root.
  return folder.empty() ? std::string() : folder + "/wavebreaker/services";
}

ServicesConfig LoadServicesConfig(const std::string& path) {
  ServicesConfig config;
  const SettingsFileText file = ReadSettingsFile(path);
  // A missing file is normal and logged only at debug level; a file with a reading problem earns a
  // warning. Both give the defaults.
  if (!file.found) {
    log::Debug("services config ", path, " not found; using the defaults");
    return config;
  }
  if (!file.problem.empty()) {
    log::Warn(file.problem, "; using the default services");
    return config;
  }
  for (const ConfigProblem& p : ParseServicesConfig(file.text, config))
    log::Warn(path, ":", p.line, ": ignored \"", p.text, "\": ", p.reason);
  return config;
}

}  // namespace eng
