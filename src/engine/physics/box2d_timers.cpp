// Box2D times each step, island and sub-step with gettimeofday for its b2Profile, several clock
// reads per island per step: about a tenth of a headless battle's time went there. Nothing here
// reads the profile, and the system library cannot be rebuilt without its timers, so these
// definitions stand in for the library's own (its calls go through the dynamic symbol table, where
// the program's definitions come first). The profile's figures read as zero.

#include <box2d/b2_timer.h>

#include "engine/physics/box2d_timers.h"

#if defined(__linux__)
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const { return 0.0f; }
#endif

namespace eng {

void KeepBox2dTimersQuiet() {}

}  // namespace eng
