#pragma once
// The rig files the game loads and the clips it plays on each: checked at start, so a missing
// rig or clip ends the start with its name rather than an error at every spawn.

#include <string_view>
#include <vector>

namespace content {

struct RigNeed {
  std::string_view rig;                 // under the data folder, "skeletons/enemy_A.json"
  std::vector<std::string_view> clips;  // the clips the game plays on it
};

/// Every rig file the game loads, each once, with the clips it plays on it.
std::vector<RigNeed> NeededRigs();

}  // namespace content
