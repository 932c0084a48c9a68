#include "game/menus/shake_switch.h"

#include "engine/core/game_object.h"
#include "engine/ui/screen_shake.h"
#include "game/audio/audio_controller.h"

namespace game {

void ShakeSwitch::OnclickShake() {
  if (AudioController* audio = AudioController::Instance()) audio->SoundButtonAllGame();
  eng::ScreenShake::Switch(!eng::ScreenShake::enabled);
  Show();
}

void ShakeSwitch::Show() {
  if (shakeOn) shakeOn->SetActive(eng::ScreenShake::enabled);
  if (shakeOff) shakeOff->SetActive(!eng::ScreenShake::enabled);
}

}  // namespace game
