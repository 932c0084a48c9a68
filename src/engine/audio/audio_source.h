#pragma once
// AudioSource: the component that plays clips on its object.
//
// - Play starts `clip` from its beginning (looped when `loop`), replacing what Play started before.
// - PlayOneShot plays another clip once beside it; any number may overlap.
// - Stop ends both; so does disabling or destroying the source.
// - mute silences without stopping: an unmuted voice carries on where the sound has got to.
// - Voices run on real time, so a paused game (time scale 0) still hears a cue to its end.

#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/component.h"

namespace eng {

class AudioSource final : public Component {
 public:
  AudioClipRef clip;
  bool loop = false;
  /// Plays `clip` when first enabled (and again at each enable).
  bool playOnAwake = false;
  /// Effects or music: which group volume applies.
  AudioGroup group = AudioGroup::Effects;
  /// For voices started from now on: -1 (left) .. 1 (right), and the playback rate (1: as made).
  float pan = 0;
  float pitch = 1;

  // Room for the usual one or two one-shots, so that a source kept for reuse plays without
  // allocating.
  AudioSource() { oneShots_.reserve(kOneShotRoom); }
  static constexpr std::size_t kOneShotRoom = 2;

  /// Starts `clip` from the beginning. Does nothing without a clip or while disabled.
  void Play();
  /// Plays `oneShot` once, beside whatever plays; `volumeScale` 0..1 multiplies the volume.
  void PlayOneShot(AudioClipRef oneShot, float volumeScale = 1);
  /// Stops everything this source plays.
  void Stop();
  /// True while Play's clip or any one-shot still sounds (muted counts as sounding).
  bool isPlaying() const;

  bool mute() const { return mute_; }
  void setMute(bool mute);
  /// 0..1.
  float volume() const { return volume_; }
  void setVolume(float volume);

  /// The voice Play started (0 when none): tests and tools look at it in the backend.
  VoiceId mainVoice() const { return main_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct OneShot {
    VoiceId voice;
    float scale;
  };
  AudioBackend* Backend() const;
  void PruneFinished();

  VoiceId main_ = 0;
  std::vector<OneShot> oneShots_;
  bool mute_ = false;
  float volume_ = 1;
};

}  // namespace eng
