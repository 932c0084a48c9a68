#pragma once
// The 25 sound cues and the laser's burn loop, each a short synthesized recipe, named after the
// audio controller's clip fields ("Blood", "PlayerAxe", "Win" ...).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace content {

/// What a cue does in the mix; each role has its loudness (CueLoudness), so cues are levelled by
/// how loud they sound, not by their peaks.
enum class CueRole : std::uint8_t {
  Swing,    // the fighter's weapon moving: often, so under the blows
  Hit,      // a blow landing: over the swing that made it
  Death,    // a kill
  Skill,    // a weapon skill
  Heavy,    // boss deaths and bombs
  Laser,    // boss 3 taking aim and firing, and the burn
  Pickup,   // a coin or an item reaching the fighter
  Ui,       // buttons and the menu's blade
  Fanfare,  // the win
};

/// The loudest 400 ms of a finished cue of `role`, LUFS.
float CueLoudness(CueRole role);

struct CueRecipe {
  std::string_view clipName;
  CueRole role;
  std::vector<float> (*render)(const CueRecipe&);
  bool loops = false;  // played looped: the end meets the start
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
