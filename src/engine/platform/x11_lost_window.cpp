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
std::atomic<int> g_error{0}, g_request{0};

// Runs inside Xlib: no X calls, no allocation, just the flags. Any failure lands here, not only
// BadWindow: a GL swap on a destroyed window fails with its extension's own code. Xlib's default
// would end the process on every one of them, so quitting with a save is never worse.
int OnXError(Display*, XErrorEvent* error) {
  if (!g_lost.exchange(true, std::memory_order_relaxed)) {
    g_error.store(error->error_code, std::memory_order_relaxed);
    g_request.store(error->request_code, std::memory_order_relaxed);
  }
  return 0;
}

}  // namespace

void WatchForLostWindow() {
  if (!std::getenv("DISPLAY")) return;  // no X server to talk to
  static void* x11 = dlopen("libX11.so.6", RTLD_NOW);  // the one SDL loads next, kept loaded
  if (!x11) return;
  if (auto set = reinterpret_cast<SetErrorHandlerFn>(dlsym(x11, "XSetErrorHandler"))) set(&OnXError);
}

bool WindowLost() { return g_lost.load(std::memory_order_relaxed); }
int LostWindowError() { return g_error.load(std::memory_order_relaxed); }
int LostWindowRequest() { return g_request.load(std::memory_order_relaxed); }

}  // namespace eng
