#include "engine/platform/x11_lost_window.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <unistd.h>

namespace eng {
namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using SetErrorHandlerFn = ErrorHandler (*)(ErrorHandler);
using IoErrorHandler = int (*)(Display*);
using SetIoErrorHandlerFn = IoErrorHandler (*)(IoErrorHandler);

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

void (*g_save)(void*) = nullptr;
void* g_saveContext = nullptr;
std::atomic<bool> g_saving{false};

// Xlib exits the process when this returns, and nothing drawn or read from X can work any more:
// only the save, which touches no X, then the exit. A second loss while saving is not saved twice.
[[noreturn]] int OnConnectionLost(Display*) {
  static constexpr char kLine[] = "[warning] the connection to the X server was lost: saving and quitting\n";
  if (write(STDERR_FILENO, kLine, sizeof kLine - 1) < 0) {
    // Nothing to do: the exit below is what matters.
  }
  if (!g_saving.exchange(true) && g_save) g_save(g_saveContext);
  _exit(0);
}

}  // namespace

void SaveWhenTheDisplayIsLost(void (*save)(void* context), void* context) {
  g_save = save;
  g_saveContext = context;
  if (!std::getenv("DISPLAY")) return;
  static void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);  // only when SDL uses it
  if (!x11) return;
  if (auto set = reinterpret_cast<SetIoErrorHandlerFn>(dlsym(x11, "XSetIOErrorHandler")))
    set(&OnConnectionLost);
}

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
