#pragma once
// The data files a run needs, loaded before the first frame: a moved or damaged assets folder
// ends the start with the folder or file named, not with a crash in the middle of a battle.

#include <string>

namespace app {

/// Points the rig cache at `root` (empty: the folder the build knows, else the installed
/// `<prefix>/share/wavebreaker` beside the binary's `bin/`), then loads every
/// `skeletons/*.json` under it. False, with `error` naming the folder or the file and why, when
/// the folder is missing, holds no rigs, or a rig is refused.
bool LoadAssets(const std::string& root, std::string& error);

}  // namespace app
