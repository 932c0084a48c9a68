#pragma once
// The program: parses the command line and runs the window or the headless game.

namespace app {

/// Returns the process exit code: 0 done, 1 a runtime failure, 2 bad arguments.
int Main(int argc, char** argv);

}  // namespace app
