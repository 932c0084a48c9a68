#pragma once
// Level checks on a finished clip, read from the 16-bit samples the game plays: peak, loudness,
// DC offset, clipping, silence at the ends, the jump at a loop point, and how much of the energy
// sits in the hissy top octaves.

#include <cstddef>

#include "engine/audio/audio_clip.h"

namespace content {

struct LevelReport {
  float peakDb = -200;        // dBFS of the largest sample
  float rmsDb = -200;         // dBFS over the whole clip
  float loudestRmsDb = -200;  // dBFS of the loudest 50 ms
  float dcOffset = 0;         // largest channel mean, full scale = 1
  std::size_t clipped = 0;    // samples at the 16-bit limits
  float edgeLevel = 0;        // larger of the first and last samples' size, full scale = 1
  float loopJump = 0;         // largest step from the last frame back to the first, full scale = 1
  float largestStep = 0;      // largest step between neighbouring frames inside the clip
  float highShare = 0;        // share of the energy above 6 kHz, 0..1
};

LevelReport MeasureLevels(const eng::AudioClip& clip);

}  // namespace content
