#pragma once
// The 25 sound cues, each a short synthesized recipe, named after the audio controller's clip
// fields ("Blood", "PlayerAxe", "Win" ...).

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace content {

struct CueRecipe {
  std::string_view clipName;
  float peakDb;  // where the finished cue peaks, dBFS
  std::vector<float> (*render)(const CueRecipe&);
};

/// Every cue recipe, one per clip field of the audio controller.
std::span<const CueRecipe> CueRecipes();

/// The length in frames of what `recipe` renders, found without rendering it.
std::size_t CueFrames(const CueRecipe& recipe);

/// Mono float samples at 44100 Hz of the cue named `clipName`; empty when there is no such cue.
std::vector<float> RenderCue(std::string_view clipName);

/// The game's own "no" to a refused press (a locked button, too few coins): two short low buzzes,
/// quieter than the button click. Mono, 44100 Hz.
std::vector<float> RenderRefusal();

}  // namespace content
