#include "engine/core/routine.h"

#include "engine/core/engine.h"

namespace eng {

// Every wait also lasts at least one frame, so `co_await Wait(0)` yields like a frame step.
void Wait::await_suspend(Routine::Handle h) const noexcept {
  const Time& t = Engine::Current().time();
  h.promise().waitKind = Routine::WaitKind::GameTime;
  h.promise().resumeAt = t.time() + seconds;
  h.promise().resumeFrame = t.frameCount() + 1;
}

void WaitRealtime::await_suspend(Routine::Handle h) const noexcept {
  const Time& t = Engine::Current().time();
  h.promise().waitKind = Routine::WaitKind::RealTime;
  h.promise().resumeAt = t.unscaledTime() + seconds;
  h.promise().resumeFrame = t.frameCount() + 1;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  const Time& t = Engine::Current().time();
  h.promise().waitKind = Routine::WaitKind::NextFrame;
  h.promise().resumeFrame = t.frameCount() + 1;
}

}  // namespace eng
