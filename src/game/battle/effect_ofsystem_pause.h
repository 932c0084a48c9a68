#pragma once
// EffectOfsystemPause: the pause panel's sound and music switches. Each setting shows as one of
// two icons; a click plays the button cue (heard only while sound is on at that moment), swaps
// the icons and changes the setting, saved with the next SaveGame.

#include <array>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class EffectOfsystemPause : public eng::Component {
 public:
  static constexpr int kSoundOn = 0, kSoundOff = 1, kMusicOn = 2, kMusicOff = 3;

  /// Designer-set: sound-on, sound-off, music-on and music-off icons, each a clickable item.
  std::array<eng::Handle<eng::GameObject>, 4> sound_music;
  /// Found at enable: the object tagged "Audio".
  eng::Handle<eng::GameObject> AudioC;

  void OnclickSoundOn();   // sound off
  void OnclickSoundOff();  // sound on
  void OnclickMusicOn();   // music off, the music source muted
  void OnclickMusicOff();  // music on, unmuted

 protected:
  void OnEnable() override;

 private:
  void ClickCue();
  void Swap(int shown, int hidden);
  void MuteMusic(bool mute);
};

}  // namespace game
