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
  return std::move(parsed.problems);
}

void Settings::Apply() {
  ButtonInput& buttons = ButtonInput::Get(engine_);
  if (buttons.bindings().keys != config_.bindings.keys || buttons.bindings().padButtons != config_.bindings.padButtons)
    buttons.SetBindings(config_.bindings);
  ScreenShake::enabled = config_.cameraShake;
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

}  // namespace eng
