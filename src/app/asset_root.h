#pragma once
// Where the game's data files are at run time.

#include <string>

namespace app {

/// `<dir of the running binary>/../share/wavebreaker` when it holds the data (an installed game),
/// else the build's source assets folder when it exists, else empty (keep the engine's default).
/// `argv0` is the fallback when /proc/self/exe cannot be read.
std::string FindAssetRoot(const std::string& argv0);

}  // namespace app
