#pragma once
// A window destroyed from outside the game (a tool, or a window manager destroying it rather than
// asking it to close) makes every later X request on it fail, and Xlib's default handler ends the
// process on the first failure, so the quit save never ran. This catches failed X requests and
// turns them into a request to quit, which saves like a close does.

namespace eng {

/// Starts catching failed X requests; harmless when SDL does not use X11.
/// Call before SDL starts its video: SDL chains its own handler to this one.
void WatchForLostWindow();

/// True once an X request failed (the window, its drawable or its GL surface gone).
bool WindowLost();

/// When the connection to the X server itself is lost (the server ended, or the game's client was
/// killed with `xdotool windowkill`), Xlib calls its I/O error handler, which may not return:
/// Xlib ends the process after it. From then on this handler runs `save` (once) and exits with
/// 0, so the game still ends through its quit save. Call after the window exists (SDL sets its
/// own handlers while it starts). Harmless when SDL does not use X11.
void SaveWhenTheDisplayIsLost(void (*save)(void* context), void* context);

/// The X error code and request code of the first failure, for the log line.
int LostWindowError();
int LostWindowRequest();

}  // namespace eng
