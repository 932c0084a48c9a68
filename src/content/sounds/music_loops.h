#pragma once
// The three battle music loops, all in A minor: calm, driving and tense. Each is a whole number
// of bars, 38-46 s long, and loops without a seam.

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace content {

enum class MusicMood { Calm, Driving, Tense };

struct MusicLoopInfo {
  MusicMood mood;
  std::string_view name;  // the clip's name
  float bpm;
  int bars;
};

inline constexpr std::array<MusicLoopInfo, 3> kMusicLoops{{
    {MusicMood::Calm,    "MusicCalm",    84.0f,  16},
    {MusicMood::Driving, "MusicDriving", 126.0f, 24},
    {MusicMood::Tense,   "MusicTense",   100.0f, 16},
}};

/// Frames of the loop (known without rendering it).
std::size_t MusicFrames(MusicMood mood);

/// Interleaved stereo float samples at 44100 Hz, MusicFrames(mood) x 2. Takes a few hundred
/// milliseconds: the sound bank runs it on a worker thread.
std::vector<float> RenderMusic(MusicMood mood);

}  // namespace content
