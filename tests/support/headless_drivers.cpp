// Every test program runs headless even when started by hand from a desktop shell: SDL picks its
// dummy video and audio drivers unless the caller chose others (the window tests pass their own).
#include <cstdlib>

namespace {

const bool kHeadlessDrivers = [] {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();

}  // namespace
