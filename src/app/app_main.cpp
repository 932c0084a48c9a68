#include "app/app_main.h"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "content/scenes/gameplay_scene.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/sdl_app.h"

namespace app {

int Main(int argc, char** argv) {
  CLI::App cli{"Wavebreaker: a side-view melee action game"};
  cli.set_version_flag("--version", std::string("wavebreaker ") + WB_VERSION);
  bool verbose = false;
  eng::AppOptions window;
  cli.add_flag("-v,--verbose", verbose, "Write debug lines to the log");
  auto* scene = cli.add_option("--scene", window.scene, "Open the window on this scene");
  auto* shot = cli.add_option("--screenshot", window.screenshotPath, "Write frame --frames (default 1) as a PNG and exit");
  auto* frames = cli.add_option("--frames", window.frames, "Frames to run (with --screenshot: the frame to capture)")
                     ->check(CLI::Range(std::uint64_t{1}, std::uint64_t{1} << 40));
  auto* fullscreen = cli.add_flag("--fullscreen", window.fullscreen, "Start fullscreen (F11 toggles)");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = cli.exit(e);  // prints the help, the version or the error
    return code == 0 ? 0 : 2;
  }
  if (verbose) eng::log::SetLevel(eng::log::Level::Debug);
  eng::Engine engine;
  content::RegisterGamePlayScene(engine);
  // The window runs when one of its options asks for it; otherwise the headless status line.
  if (scene->count() || shot->count() || frames->count() || fullscreen->count()) {
    if (!window.scene.empty() && !engine.scenes().Has(window.scene)) {
      std::fprintf(stderr, "wavebreaker: no scene named \"%s\"\n", window.scene.c_str());
      return 2;
    }
    return eng::SdlApp(engine, window).Run();
  }
  std::puts("{\"status\":\"ok\"}");
  return 0;
}

}  // namespace app
