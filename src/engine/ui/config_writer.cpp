/*
 * Builds the settings text from a Config and hands it to the atomic file writer. Names, separators
 * and on/off words must stay in step with Apply and ParseNames in config.cpp, or a saved setting
 * is refused at the next load.
 */
#include "engine/ui/config_writer.h"

#include <filesystem>
#include <system_error>

#include "engine/core/user_files.h"

namespace eng {
namespace {

void Line(std::string& out, std::string_view key, std::string_view value) {
  out.append(key).append(" = ").append(value).push_back('\n');
}

// Joins names as "J, Return"; the reader trims the blank after each comma.
std::string NameList(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& n : names) {
    if (!list.empty()) list += ", ";
    list += n;
  }
  return list;
}

}  // namespace

// Volumes are written as they stand, without a range check; the reader refuses values outside
// 0..100.
std::string ConfigText(const Config& c) {
  std::string out = "# Wavebreaker settings, written by the options panel; hand edits are welcome.\n";
  Line(out, "window", c.fullscreen ? "fullscreen" : "windowed");
  Line(out, "music_volume", std::to_string(c.musicVolume));
  Line(out, "effects_volume", std::to_string(c.effectsVolume));
  Line(out, "camera_shake", c.cameraShake ? "on" : "off");
  // An action with no names is left out: the reader refuses an empty list and keeps the default.
  for (std::size_t i = 0; i < kInputActionCount; ++i)
    if (!c.bindings.keys[i].empty())
      Line(out, "key_" + std::string(kInputActions[i].configName), NameList(c.bindings.keys[i]));
  for (std::size_t i = 0; i < kInputActionCount; ++i)
    if (!c.bindings.padButtons[i].empty())
      Line(out, "pad_" + std::string(kInputActions[i].configName), NameList(c.bindings.padButtons[i]));
  return out;
}

bool WriteConfigFile(const Config& config, const std::string& path, std::string& error) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  std::error_code ec;
  // `ec` only keeps create_directories from throwing. Its outcome is not looked at: success or
  // failure comes from the write alone. A bare file name has no parent and skips this.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  return WriteFileAtomically(path, ConfigText(config), error);
}

}  // namespace eng
