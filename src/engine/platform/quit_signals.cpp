/*
 * Routes three signals to one handler that records the number in a process-wide atomic, which the
 * frame loop polls through Caught().
 */
#include "engine/platform/quit_signals.h"

#include <atomic>

namespace eng {
namespace {

constexpr int kSignals[] = {SIGHUP, SIGTERM, SIGINT};

std::atomic<int> g_signal{0};
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");

void OnQuitSignal(int number) {
  int none = 0;
  // Succeeds only from 0, so the first signal sticks: SIGTERM, then SIGINT, still reads SIGTERM.
  g_signal.compare_exchange_strong(none, number, std::memory_order_relaxed);
}

}  // namespace

QuitSignals::QuitSignals() {
  // Cleared before the handlers go in, so no newly caught signal is wiped.
  g_signal.store(0, std::memory_order_relaxed);
  struct sigaction action {};
  action.sa_handler = &OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &action, &previous_[i]);
}

QuitSignals::~QuitSignals() {
  // Slot i of previous_ belongs to kSignals[i].
  for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &previous_[i], nullptr);
}

int QuitSignals::Caught() { return g_signal.load(std::memory_order_relaxed); }

}  // namespace eng
