#pragma once
// The signals that ask a game to end: SIGHUP (the launching terminal closed), SIGTERM (a kill,
// a logout) and SIGINT (Ctrl+C). While a QuitSignals lives, each is turned into a request the
// frame loop answers like a closed window, through the quit save; left to the system, SIGHUP
// would end the game unsaved.

#include <signal.h>

namespace eng {

class QuitSignals {
 public:
  /// Catches the three signals (the handler only sets a flag). Make it before SDL starts its
  /// events: SDL then leaves SIGINT and SIGTERM to us.
  QuitSignals();
  /// Gives the signals back to whatever handled them before.
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  /// The quit signal caught since construction, or 0.
  static int Caught();

 private:
  struct sigaction previous_[3];
};

}  // namespace eng
