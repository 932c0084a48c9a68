/*
 * Flips the camera-shake setting on a tap and shows the matching one of two faces. Show reads the
 * setting back from the config, so the same code serves both the start and the tap.
 */
#include "game/menus/shake_switch.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/settings.h"
#include "game/audio/audio_controller.h"

namespace game {

void ShakeSwitch::OnclickShake() {
  if (AudioController* audio = AudioController::Instance()) audio->SoundButtonAllGame();
  eng::Settings& settings = eng::Settings::Get(engine());
  const bool on = !settings.config().cameraShake;
  // A failed save only warns; the faces are still refreshed.
  if (!settings.SaveChange([on](eng::Config& c) { c.cameraShake = on; }))
    eng::log::Warn("settings: the shake setting lasts until the game closes");
  Show();
}

void ShakeSwitch::Show() {
  const bool on = eng::Settings::Get(engine()).config().cameraShake;
  if (shakeOn) shakeOn->SetActive(on);
  if (shakeOff) shakeOff->SetActive(!on);
}

}  // namespace game
