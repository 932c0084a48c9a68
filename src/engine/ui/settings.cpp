#include "engine/ui/settings.h"

#include "engine/audio/audio_service.h"
#include "engine/core/log.h"
#include "engine/ui/button_input.h"
#include "engine/ui/config_writer.h"
#include "engine/ui/screen_shake.h"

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
  ScreenShake::enabled = config_.cameraShake;
  return std::move(parsed.problems);
}

void Settings::Apply() {
  ButtonInput& buttons = ButtonInput::Get(engine_);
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
  // The menu's shake switch keeps that one setting itself (and writes its own line).
  config_.cameraShake = ScreenShake::enabled;
  if (path_.empty()) return true;
  if (WriteConfigFile(config_, path_, lastError_)) return true;
  log::Warn("settings not saved: ", lastError_);
  return false;
}

}  // namespace eng
