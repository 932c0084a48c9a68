#include "engine/platform/x11_lost_window.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdlib>

namespace eng {
namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using SetErrorHandlerFn = ErrorHandler (*)(ErrorHandler);

std::atomic<bool> g_lost{false};
ErrorHandler g_previous = nullptr;

// Runs inside Xlib: no X calls, no allocation, just the flag.
int OnXError(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow || error->error_code == BadDrawable) {
    g_lost.store(true, std::memory_order_relaxed);
    return 0;
  }
  return g_previous ? g_previous(display, error) : 0;
}

}  // namespace

void WatchForLostWindow() {
  if (!std::getenv("DISPLAY")) return;  // no X server to talk to
  // Installed before SDL starts: SDL chains its own handler to this one and puts this one back
  // when it closes the display, which is when the last failure about a lost window arrives.
  static void* x11 = dlopen("libX11.so.6", RTLD_NOW);
  if (!x11) return;
  auto set = reinterpret_cast<SetErrorHandlerFn>(dlsym(x11, "XSetErrorHandler"));
  if (!set) return;
  const ErrorHandler before = set(&OnXError);
  if (before != &OnXError) g_previous = before;
}

bool WindowLost() { return g_lost.load(std::memory_order_relaxed); }

}  // namespace eng
