#pragma once
// MixingBackend: an AudioBackend over the game's own Mixer. The SDL backend feeds a sound card
// from it; OfflineMixBackend records it as the frames pass, so tests hear exactly what a sound
// card would, without one.
//
// - Render may run on another thread (a device's); every call here is serialised with it.
// - A voice whose clip is still being made (the music on a worker) waits and starts in the first
//   Update after the clip is ready; it answers as playing meanwhile.

#include <mutex>
#include <span>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/mixer.h"

namespace eng {

class MixingBackend : public AudioBackend {
 public:
  explicit MixingBackend(const MixerDef& def = {});

  std::string_view name() const override { return "mixer"; }
  VoiceId Play(const VoiceDef& def) override;
  void Stop(VoiceId voice) override;
  void StopAll() override;
  bool IsPlaying(VoiceId voice) const override;
  void SetMuted(VoiceId voice, bool muted) override;
  void SetVolume(VoiceId voice, float volume) override;
  void Update(float realSeconds) override;

  /// The next `stereo.size() / 2` frames of the mix, 44.1 kHz interleaved 16-bit.
  void Render(std::span<std::int16_t> stereo);

 protected:
  void OnGroupVolumeChanged() override;

 private:
  struct Settings {
    VoiceId voice = 0;
    VoiceDef def;
  };
  Settings* FindPending(VoiceId voice);
  Settings* FindLive(VoiceId voice);
  void StartLocked(const Settings& s);

  mutable std::mutex mutex_;
  Mixer mixer_;
  std::vector<Settings> pending_;
  // What each live voice was asked for, so volume and mute recombine; swept as voices end.
  std::vector<Settings> live_;
};

/// Renders the mix into memory as the game's frames pass: each Update adds that many seconds.
class OfflineMixBackend final : public MixingBackend {
 public:
  struct Start {
    double seconds = 0;  // into the recording
    std::string clip;
    VoiceDef def;
  };
  using MixingBackend::MixingBackend;

  std::string_view name() const override { return "offline"; }
  VoiceId Play(const VoiceDef& def) override;
  void Update(float realSeconds) override;

  /// Interleaved stereo 16-bit at 44.1 kHz since creation.
  const std::vector<std::int16_t>& recording() const { return recording_; }
  /// Every voice started, in order.
  const std::vector<Start>& starts() const { return starts_; }
  double seconds() const { return static_cast<double>(recording_.size() / 2) / Mixer::kSampleRate; }

 private:
  std::vector<std::int16_t> recording_;
  std::vector<Start> starts_;
  double owed_ = 0;  // frames not yet rendered
};

}  // namespace eng
