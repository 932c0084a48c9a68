#pragma once
// SilentAudioBackend: a mixer that makes no sound but keeps every voice and how far it has got,
// so headless runs and tests see exactly what would be heard. Also the fallback when no audio
// device opens.

#include <vector>

#include "engine/audio/audio_backend.h"

namespace eng {

class SilentAudioBackend final : public AudioBackend {
 public:
  struct Voice {
    VoiceId id = 0;
    AudioClipRef clip;
    AudioGroup group = AudioGroup::Effects;
    bool loop = false;
    bool muted = false;
    float volume = 1;
    float pan = 0, pitch = 1;
    double position = 0;  // seconds into the clip
    double played = 0;    // seconds since Play, loops included
  };

  SilentAudioBackend();

  std::string_view name() const override { return "silent"; }
  VoiceId Play(const VoiceDef& def) override;
  void Stop(VoiceId voice) override;
  void StopAll() override { voices_.clear(); }
  bool IsPlaying(VoiceId voice) const override { return Find(voice) != nullptr; }
  void SetMuted(VoiceId voice, bool muted) override;
  void SetVolume(VoiceId voice, float volume) override;
  /// Advances every voice by `realSeconds`; one-shots that reach their end are dropped.
  void Update(float realSeconds) override;

  /// The voices playing now, in the order they started.
  const std::vector<Voice>& voices() const { return voices_; }
  /// The voice, or null when it is not playing.
  const Voice* Find(VoiceId voice) const;
  /// What the voice would sound at now, 0..1 (mute and group volume applied).
  float Gain(VoiceId voice) const;
  /// Voices started since creation.
  std::size_t playCount() const { return playCount_; }

 private:
  Voice* FindMutable(VoiceId voice);

  std::vector<Voice> voices_;
  std::size_t playCount_ = 0;
};

}  // namespace eng
