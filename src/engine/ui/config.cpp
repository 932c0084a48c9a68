/*
 * Reads the settings text line by line into a Config that starts out with the defaults. Each line
 * loses its comment and outer blanks, is split at the first "=", and goes to Apply, which changes
 * one setting or explains in `why` what is wrong. A refused line leaves the Config as it was and
 * adds one entry to the problems, so parsing runs on to the end of the text. When a setting
 * appears twice, the later good line wins.
 */
#include "engine/ui/config.h"

#include <charconv>

#include "engine/core/user_files.h"
#include "engine/ui/key_names.h"

namespace eng {
namespace {

// Also keeps the index of each name read here below 8, well inside the 32-bit masks in which
// ButtonInput records the keys held for an action.
constexpr std::size_t kMaxBindingsPerAction = 8;

// Dropping '\r' lets files with Windows line endings parse. The result is a view into the caller's
// text and lives no longer than that.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// `out` is written only on success, so a bad volume keeps the earlier one.
bool ParseVolume(std::string_view value, int& out, std::string& why) {
  int v = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
  // The end check refuses trailing characters: "80%" stops at the "%". A number too large for int
  // fails through `ec` and gets the same message.
  if (ec != std::errc() || end != value.data() + value.size()) {
    why = "a volume is a whole number from 0 to 100, not \"" + std::string(value) + "\"";
    return false;
  }
  if (v < 0 || v > 100) {
    why = "volume " + std::to_string(v) + " is outside 0..100";
    return false;
  }
  out = v;
  return true;
}

// "J, Return" -> {"J", "Return"} in canonical spelling; fails on the first unknown name.
bool ParseNames(std::string_view value, bool pad, std::vector<std::string>& out, std::string& why) {
  out.clear();
  while (!value.empty()) {
    const std::size_t comma = value.find(',');
    const std::string_view item = Trim(value.substr(0, comma));
    value = comma == std::string_view::npos ? std::string_view{} : value.substr(comma + 1);
    // Empty items are passed over, so "J,,K" and "J," are accepted; a value of only commas ends at
    // the empty-list check below.
    if (item.empty()) continue;
    std::string name = pad ? CanonicalPadButtonName(item) : CanonicalKeyName(item);
    if (name.empty()) {
      why = std::string(pad ? "unknown gamepad button \"" : "unknown key \"") + std::string(item) + "\"";
      return false;
    }
    out.push_back(std::move(name));
  }
  if (out.empty()) {
    why = std::string("no ") + (pad ? "gamepad button" : "key") + " named: the action would have none";
    return false;
  }
  // Counts names as written, repeats included: the same key nine times is refused.
  if (out.size() > kMaxBindingsPerAction) {
    why = "at most " + std::to_string(kMaxBindingsPerAction) + " names per action";
    return false;
  }
  return true;
}

// Applies one `key = value`; false with `why` when the line is bad.
bool Apply(Config& c, std::string_view key, std::string_view value, std::string& why) {
  if (key == "window") {
    if (value == "fullscreen" || value == "windowed") {
      c.fullscreen = value == "fullscreen";
      return true;
    }
    why = "window is \"windowed\" or \"fullscreen\", not \"" + std::string(value) + "\"";
    return false;
  }
  if (key == "camera_shake") {
    if (value == "on" || value == "off") {
      c.cameraShake = value == "on";
      return true;
    }
    why = "camera_shake is \"on\" or \"off\", not \"" + std::string(value) + "\"";
    return false;
  }
  if (key == "music_volume") return ParseVolume(value, c.musicVolume, why);
  if (key == "effects_volume") return ParseVolume(value, c.effectsVolume, why);
  const bool isKey = key.starts_with("key_"), isPad = key.starts_with("pad_");
  if (isKey || isPad) {
    // Both prefixes are four characters long, so "key_attack" and "pad_attack" both leave
    // "attack".
    const std::string_view actionName = key.substr(4);
    for (std::size_t i = 0; i < kInputActionCount; ++i) {
      if (kInputActions[i].configName != actionName) continue;
      std::vector<std::string> names;
      // Parsed into a local list first: ParseNames may fail after accepting some names, and the
      // action must then keep its old binding whole.
      if (!ParseNames(value, isPad, names, why)) return false;
      (isPad ? c.bindings.padButtons : c.bindings.keys)[i] = std::move(names);
      return true;
    }
    why = "no action named \"" + std::string(actionName) + "\"";
    return false;
  }
  why = "unknown setting \"" + std::string(key) + "\"";
  return false;
}

}  // namespace

// Line numbers count blank and comment lines too, so a reported number matches what an editor
// shows.
ConfigParseResult ParseConfig(std::string_view text, std::string_view fileName) {
  ConfigParseResult result;
  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
    ++lineNumber;
    // The cut is made at the first "#" wherever it stands, so no value can contain one.
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    line = Trim(line);
    if (line.empty()) continue;
    std::string why;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos)
      why = "expected \"key = value\"";
    else if (Trim(line.substr(0, eq)).empty())
      why = "a setting name is missing before \"=\"";
    else
      Apply(result.config, Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)), why);
    // Apply's result can be ignored because each of its failures fills `why`, which starts empty
    // on every line. A new failure path must set it too, or the line is dropped without a report.
    if (!why.empty())
      result.problems.push_back(std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + why +
                                "; line ignored");
  }
  return result;
}

ConfigParseResult LoadConfigFile(const std::string& path) {
  SettingsFileText file = ReadSettingsFile(path);
  // The text is not parsed at all when the read reported a problem, so the result is a default
  // Config with that single entry.
  if (!file.problem.empty()) {
    ConfigParseResult result;
    result.problems.push_back(file.problem + "; using the default settings");
    return result;
  }
  return ParseConfig(file.text, path);
}

std::string DefaultConfigPath() {
  const std::string folder = UserFolder("XDG_CONFIG_HOME", ".config");
  return folder.empty() ? std::string() : folder + "/wavebreaker/config";
}

}  // namespace eng
