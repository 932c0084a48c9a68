#include "app/app_main.h"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace app {

int Main(int argc, char** argv) {
  CLI::App cli{"Wavebreaker: a side-view melee action game"};
  cli.set_version_flag("--version", std::string("wavebreaker ") + WB_VERSION);
  bool verbose = false;
  cli.add_flag("-v,--verbose", verbose, "Write debug lines to the log");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }
  if (verbose) eng::log::SetLevel(eng::log::Level::Debug);
  eng::Engine engine;
  std::puts("{\"status\":\"ok\"}");
  return 0;
}

}  // namespace app
