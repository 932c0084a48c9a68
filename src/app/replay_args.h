#pragma once
// The launch arguments a replay carries: only those that shape a battle. A replay file is input
// from outside, so what it may ask for is an allow-list: nothing that names a file to write or
// read (a log, a save, a screenshot), nothing of the window.

#include <span>
#include <string>
#include <vector>

namespace app {

/// The options of `args` (no program name) that shape a battle, each with its value, in order.
std::vector<std::string> BattleArgs(std::span<const std::string> args);

/// Empty when `args` hold only options that shape a battle; else the first one that does not.
std::string FirstNonBattleArg(std::span<const std::string> args);

}  // namespace app
