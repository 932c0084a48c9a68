#pragma once
// A window destroyed from outside the game (a tool or a crashed window manager destroying it
// rather than asking it to close) makes every later X request on it fail, and Xlib's default
// handler ends the process on the first failure, so the quit save never ran. This catches those
// failures and turns them into a request to quit.

namespace eng {

/// Starts catching X errors about vanished windows; harmless when SDL does not use X11.
/// Call before SDL starts its video.
void WatchForLostWindow();

/// True once an X request failed because the game's window or its drawable is gone.
bool WindowLost();

}  // namespace eng
