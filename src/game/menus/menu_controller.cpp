/*
 * Plays the menu's entrance as a chain of timed calls and keeps the sound and music switches in
 * step with GameManager's fields. Start sets the icons, starts the tweens and schedules MoveCloud,
 * which in turn schedules ChangecolorLogo to enable the start button's collider. A press on start
 * then goes through ReadyStartGame to the map scene. Handles are checked before use, so an absent
 * object only loses its own effect.
 */
#include "game/menus/menu_controller.h"

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/clickable.h"
#include "game/audio/audio_controller.h"
#include "game/menus/menu_services.h"
#include "game/menus/scene_names.h"
#include "game/state/game_manager.h"

namespace game {
namespace {

using GM = GameManager;
using eng::Ease;
using eng::Tweens;

void ClickCue() {
  if (AudioController* audio = AudioController::Instance()) audio->SoundButtonAllGame();
}

}  // namespace

void MenuController::OnEnable() { AudioC = engine().FindWithTag("Audio"); }

void MenuController::Start() {
  // Only 1 counts as on; any other stored value shows the off icon. The music setting below is
  // read the same way and also sets the mute.
  if (GM::key_sound == 1)
    ShowIcon(0, 1);
  else
    ShowIcon(1, 0);
  if (GM::key_music == 1) {
    ShowIcon(2, 3);
    MuteMusic(false);
  } else {
    ShowIcon(3, 2);
    MuteMusic(true);
  }

  if (eng::GameObject* tap = TaptoPlay.get())
    Tweens().Scale(*tap, kTapPulseScale, 1.0f, {.ease = Ease::Linear, .loops = -1, .loopType = eng::LoopType::Yoyo});
  if (eng::GameObject* logo = Logo.get()) {
    Tweens().Scale(*logo, kLogoScale, kLogoGrowSeconds);
    Tweens().Move(*logo, kLogoTarget, kLogoMoveSeconds, {.ease = Ease::OutBounce});
  }
  Invoke("MoveCloud", kCloudDelay, &MenuController::MoveCloud);

  // The first battle is fought with the sword, lent at level 5; the map equips it.
  if (GM::Tutorial == 0) GM::levelUpgrade[4] = 5;
  if (GM::Tutorial == 1) GM::levelUpgrade[6] = -1;
}

void MenuController::MoveCloud() {
  if (AudioController* audio = AudioController::Instance()) audio->SoundKatanaStartGame();
  if (eng::GameObject* cloud = Cloud.get()) Tweens().MoveX(*cloud, kCloudX, kCloudSeconds, {.ease = Ease::InOutCirc});
  Invoke("ChangecolorLogo", kStartUnlockDelay, &MenuController::ChangecolorLogo);
}

void MenuController::ChangecolorLogo() {
  if (eng::GameObject* start = StartGame.get())
    if (auto* click = start->GetComponent<eng::Clickable>()) click->colliderEnabled = true;
}

void MenuController::OnclickStart() {
  ClickCue();
  Invoke("ReadyStartGame", kStartDelay, &MenuController::ReadyStartGame);
}

void MenuController::ReadyStartGame() { engine().scenes().LoadScene(scenes::kSelectMap); }

void MenuController::OnclickSetting() {
  const bool open = a % 2 == 0;
  // This order must match kOpenHeights: music, sound, rank, shake. With a at 0 the first press
  // sends music to -0.9 and shake to -3.6; the second finds a at 1 and sends them all back to 0.
  const std::array<eng::GameObject*, 4> buttons{btnMusic.get(), btnSound.get(), btnRank.get(), btnShake.get()};
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i]) Tweens().LocalMoveY(*buttons[i], open ? kOpenHeights[i] : 0.0f, kSlideSeconds, {.ease = Ease::Linear});
  ++a;
}

// Handles a press on the icon that shows sound as on, so it turns sound off: icon 1 replaces icon
// 0 and key_sound becomes 0. The other three switch handlers are named the same way, by the state
// being left.
void MenuController::OnclickSoundOn() {
  ClickCue();
  ShowIcon(1, 0);
  GM::key_sound = 0;
}

void MenuController::OnclickSoundOff() {
  ClickCue();
  ShowIcon(0, 1);
  GM::key_sound = 1;
}

void MenuController::OnclickMusicOn() {
  ClickCue();
  ShowIcon(3, 2);
  GM::key_music = 0;
  MuteMusic(true);
}

void MenuController::OnclickMusicOff() {
  ClickCue();
  ShowIcon(2, 3);
  GM::key_music = 1;
  MuteMusic(false);
}

void MenuController::OnclickRank() { ClickCue(); }

void MenuController::OnclickRate() {
  ClickCue();
  MenuServices::Get(engine()).OpenRatingPage();
  GM::rate = 1;
}

void MenuController::OnclickFacebook() { MenuServices::Get(engine()).OpenSocialPage(); }

// Both arguments index sound_music and must lie in 0..3.
void MenuController::ShowIcon(int shown, int hidden) {
  if (eng::GameObject* o = sound_music[static_cast<std::size_t>(shown)].get()) o->SetActive(true);
  if (eng::GameObject* o = sound_music[static_cast<std::size_t>(hidden)].get()) o->SetActive(false);
}

// The singleton is used only when AudioC is empty. If that object exists but carries no
// AudioController, the call does nothing.
void MenuController::MuteMusic(bool mute) {
  eng::GameObject* audioObject = AudioC.get();
  auto* audio = audioObject ? audioObject->GetComponent<AudioController>() : AudioController::Instance();
  if (!audio) return;
  if (eng::AudioSource* music = audio->MusicBackground.get()) music->setMute(mute);
}

}  // namespace game
