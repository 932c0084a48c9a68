#pragma once
// Mixer: the game's own mix, the same on a sound card and offline. Voices (16-bit clips, mono or
// stereo) are resampled by their pitch, panned, summed into the effects and music buses, each bus
// takes its group gain, and the master bus ends in a limiter; the result is 44.1 kHz stereo
// 16-bit.
//
// - Every gain change (volume, mute, group, stop) ramps over kFadeSeconds: nothing clicks.
// - A stopped voice fades out and then goes; it counts as stopped at once.
// - Not thread-safe: MixingBackend serialises the game thread and the device's thread.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/limiter.h"

namespace eng {

struct MixerDef {
  float masterDb = 0;  // gain before the limiter
  LimiterDef limiter{};
};

class Mixer {
 public:
  static constexpr int kSampleRate = AudioClip::kSampleRate;
  /// Seconds over which a gain change or a stop ramps.
  static constexpr float kFadeSeconds = 0.008f;

  explicit Mixer(const MixerDef& def = {});

  /// Starts `id` from `def` with its own gain `gain` (volume and mute, group apart). The clip must
  /// be ready; its samples are read here.
  void Start(VoiceId id, const VoiceDef& def, float gain);
  void Stop(VoiceId id);
  void StopAll();
  /// True from Start until the clip ends or Stop.
  bool IsPlaying(VoiceId id) const;
  /// The voice's own gain, 0..1.
  void SetGain(VoiceId id, float gain);
  /// A bus's gain, 0..1 (the group volume).
  void SetGroupGain(AudioGroup group, float gain);
  /// Voices still sounding, fading ones included.
  std::size_t voiceCount() const { return voices_.size(); }

  /// The next `stereo.size() / 2` frames of the mix, interleaved.
  void Render(std::span<std::int16_t> stereo);

 private:
  struct Voice {
    VoiceId id = 0;
    AudioClipRef clip;  // keeps the samples alive
    std::span<const std::int16_t> pcm;
    std::size_t frames = 0;
    int channels = 1;
    AudioGroup group = AudioGroup::Effects;
    bool loop = false;
    bool stopping = false;
    double position = 0;  // in clip frames
    double step = 1;      // clip frames per output frame
    float gain = 0, target = 0;
    float left = 1, right = 1;  // pan
  };
  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  // Adds the voice into its bus; false once it has ended.
  bool MixVoice(Voice& v, std::span<float> bus, std::size_t frames);

  std::vector<Voice> voices_;
  std::array<float, kAudioGroupCount> groupGain_{1, 1}, groupTarget_{1, 1};
  std::array<std::vector<float>, kAudioGroupCount> buses_;
  float master_;
  float rampStep_;
  Limiter limiter_;
};

}  // namespace eng
