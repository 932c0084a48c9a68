#pragma once
// Loudness as people hear it (ITU-R BS.1770 K-weighting, LUFS), for levelling the cues by
// loudness rather than by peak and for checking a whole mix: the loudest 400 ms of a cue, a mix's
// gated integrated loudness and its loudest 3 s, and the true (4x oversampled) peak.

#include <span>
#include <vector>

namespace content {

/// The loudest 400 ms (10 ms steps) of a mono clip, the clip padded with silence at both ends so
/// that one shorter than the window still gets a value, in LUFS.
float MomentaryMaxLufs(std::span<const float> mono);

/// Interleaved samples of `channels` (1 or 2) at 44.1 kHz, each channel weighted 1.
struct MixLoudness {
  float integrated = -200;    // LUFS, gated at -70 LUFS and 10 LU under the ungated mean
  float shortTermMax = -200;  // LUFS, 3 s windows, 0.1 s steps
  float truePeakDb = -200;    // dBTP
};
MixLoudness MeasureMix(std::span<const float> samples, int channels);

/// `samples` (one channel) through a 4th-order Butterworth high-pass at `hz`.
std::vector<float> Highpass(std::span<const float> samples, float hz);

}  // namespace content
