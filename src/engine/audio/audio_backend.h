#pragma once
// AudioBackend: what the platform's mixer does for the engine. A voice is one clip playing once or
// looped; sources start and steer voices by id. Two groups (effects and music) carry a volume of
// 0..100 each, applied on top of every voice's own volume. A mono voice is panned across the
// stereo field (equal power); a stereo voice is balanced.
//
// - Play returns 0 when the voice cannot start (no clip); every other id is unique.
// - A muted voice keeps playing silently, so unmuting resumes where the sound has got to.
// - Voices follow real time: the game's time scale neither slows nor pauses them.

#include <array>
#include <atomic>
#include <cstdint>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace eng {

enum class AudioGroup : std::uint8_t { Effects, Music };
inline constexpr int kAudioGroupCount = 2;

using VoiceId = std::uint32_t;

/// How a voice starts. Name only what differs from the defaults.
struct VoiceDef {
  AudioClipRef clip;
  AudioGroup group = AudioGroup::Effects;
  bool loop = false;
  float volume = 1;  // 0..1
  bool muted = false;
  float pan = 0;    // -1 (left) .. 1 (right)
  float pitch = 1;  // playback rate: 2 is an octave up and half as long
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  /// A short name for the log ("sdl_mixer", "silent").
  virtual std::string_view name() const = 0;
  /// Starts a voice; 0 when it cannot.
  virtual VoiceId Play(const VoiceDef& def) = 0;
  /// Stops a voice: it fades out over a few milliseconds (no click) and is not playing from now
  /// on. Unknown or finished ids are ignored.
  virtual void Stop(VoiceId voice) = 0;
  virtual void StopAll() = 0;
  /// True from Play until the clip ends (never, when looped) or Stop.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual void SetMuted(VoiceId voice, bool muted) = 0;
  /// `volume` 0..1.
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  /// Once a frame with the frame's real length in seconds.
  virtual void Update(float realSeconds) = 0;

  /// Group volume, `percent` clamped to 0..100.
  void SetGroupVolume(AudioGroup group, int percent) {
    percent = percent < 0 ? 0 : (percent > 100 ? 100 : percent);
    groupVolume_[static_cast<std::size_t>(group)] = percent;
    OnGroupVolumeChanged();
  }
  int GroupVolume(AudioGroup group) const { return groupVolume_[static_cast<std::size_t>(group)]; }

 protected:
  /// The gain a voice gets from its own volume, its mute and its group, 0..1.
  float EffectiveGain(AudioGroup group, float volume, bool muted) const {
    if (muted) return 0;
    const float v = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
    return v * static_cast<float>(GroupVolume(group)) / 100.0f;
  }
  virtual void OnGroupVolumeChanged() {}
  /// A voice id never handed out before in this process, by any backend: a source still holding
  /// an id from a replaced backend cannot reach another's voice.
  static VoiceId NewVoiceId() {
    static std::atomic<VoiceId> next{1};
    VoiceId id = next.fetch_add(1);
    return id ? id : next.fetch_add(1);  // 0 means "none"; skip it if the count ever wraps
  }

 private:
  std::array<int, kAudioGroupCount> groupVolume_{100, 100};
};

}  // namespace eng
