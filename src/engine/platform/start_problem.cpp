/*
 * Judges from environment variables alone whether a message box could be seen, and only then makes
 * the blocking SDL call.
 */
#include "engine/platform/start_problem.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

namespace eng {

void ShowStartProblem(const std::string& title, const std::string& text) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const std::string_view d = driver ? driver : "";
  if (d == "dummy" || d == "offscreen" || d == "evdev") return;
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // An empty variable counts as unset, and either one is enough.
  if (!(x && *x) && !(wayland && *wayland)) return;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

}  // namespace eng
