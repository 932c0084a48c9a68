#pragma once
// The player's settings file: `key = value` lines, `#` comments.
//
//   window = fullscreen          # or windowed
//   music_volume = 80            # 0..100
//   effects_volume = 100         # 0..100
//   key_attack = J, Return       # keys for an action (key_left, key_skill1, ...), at least one
//   pad_slide = b                # gamepad buttons for an action
//   camera_shake = on            # or off: the jolt on heavy blows
//
// A bad line is reported (file:line and why) and ignored; a missing file means the defaults.

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/input_action.h"

namespace eng {

struct Config {
  bool fullscreen = false;
  int musicVolume = 100;    // 0..100
  int effectsVolume = 100;  // 0..100
  bool cameraShake = true;
  InputBindings bindings = InputBindings::Defaults();
};

struct ConfigParseResult {
  Config config;
  std::vector<std::string> problems;  // "file:line: why"
};

/// Parses the text of a settings file named `fileName` (used in the problems only).
ConfigParseResult ParseConfig(std::string_view text, std::string_view fileName);

/// Reads and parses `path`; a missing file (or an empty path) gives the defaults and no problem, a
/// file that is not a readable settings file the defaults and one problem naming it.
ConfigParseResult LoadConfigFile(const std::string& path);

/// $XDG_CONFIG_HOME/wavebreaker/config, or ~/.config/wavebreaker/config; empty without a home.
std::string DefaultConfigPath();

}  // namespace eng
