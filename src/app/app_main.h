#pragma once
// The program: parses the command line and runs the window or the headless game.

#include <cstdint>
#include <functional>
#include <string>

namespace eng {
class Engine;
}

namespace app {

/// Returns the process exit code: 0 done, 1 a runtime failure (or a replay that ended
/// differently), 2 bad arguments or a refused replay file.
int Main(int argc, char** argv);

/// This build's version, as --version prints it and replays carry it.
const char* Version();

/// Input pushed before every headless frame, after the bot, with the frames run so far (tests
/// script a player with it; what it presses is recorded like any input).
using FrameScript = std::function<void(eng::Engine& engine, std::uint64_t framesSoFar)>;

/// Main without printing: the headless JSON line goes to `json` (empty when there is none).
int Run(int argc, char** argv, const FrameScript* script, std::string& json);

}  // namespace app
