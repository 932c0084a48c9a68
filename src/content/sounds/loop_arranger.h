#pragma once
// LoopArranger: lays notes of a few synthesized instruments on a stereo loop of whole bars and
// mixes it down with a little reverb.
//
// The loop is circular: a note or a reverb tail that runs past the last frame carries on at the
// first, and the filters run twice round so that their state at the end meets the start. Played
// over and over, the loop point cannot be heard.

#include <cstdint>
#include <vector>

namespace content {

enum class Instrument : std::uint8_t {
  Pad, Strings, Pluck, Bell, Bass, Lead, Drone,  // pitched
  Kick, Snare, Hat, OpenHat, Shaker, Tom,       // drums (Tom takes the note's pitch)
};

class LoopArranger {
 public:
  /// `bars` of four beats at `bpm`; the frame count of a beat is rounded to a whole frame.
  LoopArranger(float bpm, int bars, std::uint32_t seed);

  /// A note at `beat` (from 0, the loop's start) lasting `beats`, MIDI `note`, `velocity` 0..1,
  /// `pan` -1 (left) .. 1 (right).
  void Add(Instrument instrument, float beat, float beats, int note, float velocity, float pan = 0);

  /// Interleaved stereo float samples, frames() x 2, at the integrated loudness `loudnessLufs`
  /// (the peak kept under kPeakCeilingDb).
  std::vector<float> Mixdown(float loudnessLufs);
  static constexpr float kPeakCeilingDb = -3.0f;

  std::size_t frames() const { return frames_; }
  /// Frames in one beat.
  std::size_t beatFrames() const { return beatFrames_; }

  /// The frame count of a loop of `bars` at `bpm`, without building one.
  static std::size_t FramesFor(float bpm, int bars);

 private:
  void RenderVoice(Instrument instrument, float hz, float seconds, float velocity);

  std::size_t beatFrames_;
  std::size_t frames_;
  std::vector<float> left_, right_, send_;
  std::vector<float> scratch_;
  std::uint32_t seed_;
};

}  // namespace content
