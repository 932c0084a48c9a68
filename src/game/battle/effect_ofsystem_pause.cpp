/*
 * Keeps the pause panel's icons in step with `key_sound` and `key_music`. OnEnable shows the icons
 * that match the settings, and a click handler then swaps its pair and writes the new value.
 */
#include "game/battle/effect_ofsystem_pause.h"

#include "engine/audio/audio_source.h"
#include "game/audio/audio_controller.h"
#include "game/battle/audio_object.h"
#include "game/state/game_manager.h"

namespace game {

void EffectOfsystemPause::OnEnable() {
  AudioC = FindAudioObject(engine());
  if (GameManager::key_sound == 1)
    Swap(kSoundOn, kSoundOff);
  else
    Swap(kSoundOff, kSoundOn);
  if (GameManager::key_music == 1)
    Swap(kMusicOn, kMusicOff);
  else
    Swap(kMusicOff, kMusicOn);
}

void EffectOfsystemPause::ClickCue() {
  if (AudioController* audio = AudioControllerOf(AudioC)) audio->SoundButtonAllGame();
}

// Missing icons are skipped, but the indices are not checked: pass only the four constants.
void EffectOfsystemPause::Swap(int shown, int hidden) {
  if (auto& s = sound_music[static_cast<std::size_t>(shown)]) s->SetActive(true);
  if (auto& h = sound_music[static_cast<std::size_t>(hidden)]) h->SetActive(false);
}

// Acts on the music source directly; without one, the click still changes the icons and the
// setting.
void EffectOfsystemPause::MuteMusic(bool mute) {
  AudioController* audio = AudioControllerOf(AudioC);
  if (audio && audio->MusicBackground) audio->MusicBackground->setMute(mute);
}

void EffectOfsystemPause::OnclickSoundOn() {
  // The cue must come before the setting is cleared, or this click would be silent.
  ClickCue();
  Swap(kSoundOff, kSoundOn);
  GameManager::key_sound = 0;
}

void EffectOfsystemPause::OnclickSoundOff() {
  ClickCue();  // still silent: key_sound turns 1 only below
  Swap(kSoundOn, kSoundOff);
  GameManager::key_sound = 1;
}

void EffectOfsystemPause::OnclickMusicOn() {
  ClickCue();
  Swap(kMusicOff, kMusicOn);
  GameManager::key_music = 0;
  MuteMusic(true);
}

void EffectOfsystemPause::OnclickMusicOff() {
  ClickCue();
  Swap(kMusicOn, kMusicOff);
  GameManager::key_music = 1;
  MuteMusic(false);
}

}  // namespace game
