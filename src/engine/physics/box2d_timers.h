#pragma once
// Box2D's profiling timers, switched off (see box2d_timers.cpp).

namespace eng {

/// Does nothing; calling it links the quiet timers into the program (a static library's file is
/// linked only when something in it is used).
void KeepBox2dTimersQuiet();

}  // namespace eng
