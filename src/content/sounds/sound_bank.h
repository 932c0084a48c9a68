#pragma once
// SoundBank: every clip the game plays, synthesized once per process. The 25 cues are made when
// the bank is first asked for (about 40 ms); the three music loops (about half a second each) are
// made on worker threads meanwhile and are waited for only if a battle wants one sooner.

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace eng {
class AudioService;
}

namespace content {

class SoundBank {
 public:
  /// The process's bank, built on the first call.
  static const SoundBank& Shared();

  SoundBank();

  /// The clip named after the audio controller's clip field ("Refuse" too), or null.
  eng::AudioClipRef Cue(std::string_view clipName) const;
  /// The cue recipes' clips; the refusal of a press ("Refuse") is the game's own, made beside them.
  std::span<const eng::AudioClipRef> cues() const { return cues_; }
  /// The music loops: calm, driving, tense (the battle's `AudioClipClip`).
  const std::array<eng::AudioClipRef, 3>& music() const { return music_; }
  /// Adds every clip to the engine's registry of clips by name.
  void RegisterIn(eng::AudioService& audio) const;
  /// How long making the cues took, in milliseconds.
  double cueMilliseconds() const { return cueMilliseconds_; }

 private:
  std::vector<eng::AudioClipRef> cues_;
  eng::AudioClipRef refusal_;
  std::array<eng::AudioClipRef, 3> music_;
  double cueMilliseconds_ = 0;
};

}  // namespace content
