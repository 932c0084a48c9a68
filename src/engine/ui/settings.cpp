/*
 * Holds the running configuration and carries it between the settings file and the live services.
 * Load remembers the path that Save and SaveChange write to; with an empty path both report
 * success without writing. Changes to config_ reach input, audio and window only through Apply.
 */
#include "engine/ui/settings.h"

#include "engine/audio/audio_service.h"
#include "engine/core/log.h"
#include "engine/core/user_files.h"
#include "engine/ui/button_input.h"
#include "engine/ui/config_writer.h"

namespace eng {

Settings& Settings::Get(Engine& engine) {
  if (auto* s = engine.Service<Settings>()) return *s;
  return engine.Provide(std::make_unique<Settings>(engine));
}

std::vector<std::string> Settings::Load(const std::string& path) {
  path_ = path;
  ConfigParseResult parsed = LoadConfigFile(path);
  for (const std::string& problem : parsed.problems) log::Warn(problem);
  config_ = std::move(parsed.config);
  return std::move(parsed.problems);
}

void Settings::Apply() {
  ButtonInput& buttons = ButtonInput::Get(engine_);
  // Bindings are handed over only when they differ, while volumes and window mode are sent on
  // every call.
  if (buttons.bindings().keys != config_.bindings.keys || buttons.bindings().padButtons != config_.bindings.padButtons)
    buttons.SetBindings(config_.bindings);
  if (auto* audio = AudioService::Find(engine_)) {
    audio->backend().SetGroupVolume(AudioGroup::Music, config_.musicVolume);
    audio->backend().SetGroupVolume(AudioGroup::Effects, config_.effectsVolume);
  }
  if (setFullscreen) setFullscreen(config_.fullscreen);
}

bool Settings::Save() {
  lastError_.clear();
  if (path_.empty()) return true;
  if (WriteConfigFile(config_, path_, lastError_)) return true;
  log::Warn("settings not saved: ", lastError_);
  return false;
}

// `change` runs twice, on the live settings and on a fresh parse of the file, so it should set
// values, not adjust them: with 60 live and 80 on file, subtracting 10 leaves 50 and 70.
bool Settings::SaveChange(const std::function<void(Config&)>& change) {
  change(config_);
  lastError_.clear();
  if (path_.empty()) return true;
  // Read as the game reads it: a FIFO, a device or an oversized file is not replaced from what
  // little came of it.
  const SettingsFileText file = ReadSettingsFile(path_);
  if (file.problem.empty()) {
    Config saved = ParseConfig(file.text, path_).config;  // its bad lines were reported at Load
    change(saved);
    if (WriteConfigFile(saved, path_, lastError_)) return true;
  } else {
    lastError_ = file.problem;
  }
  log::Warn("settings not saved: ", lastError_);
  return false;
}

}  // namespace eng
