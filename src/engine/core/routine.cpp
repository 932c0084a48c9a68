#include "engine/core/routine.h"

#include "engine/core/engine.h"

#include <array>
#include <new>

namespace eng {
namespace {

// Free frames by size class. Routines run on the game thread only.
constexpr std::size_t kFrameGrain = 64;
constexpr std::size_t kLargestKeptFrame = 4096;
struct FreeFrame {
  FreeFrame* next;
};
std::array<FreeFrame*, kLargestKeptFrame / kFrameGrain + 1> g_freeFrames{};

std::size_t SizeClass(std::size_t size) { return (size + kFrameGrain - 1) / kFrameGrain; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  if (size > kLargestKeptFrame) return ::operator new(size);
  FreeFrame*& head = g_freeFrames[SizeClass(size)];
  if (FreeFrame* frame = head) {
    head = frame->next;
    return frame;
  }
  return ::operator new(SizeClass(size) * kFrameGrain);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  if (size > kLargestKeptFrame) {
    ::operator delete(frame);
    return;
  }
  auto* kept = static_cast<FreeFrame*>(frame);
  FreeFrame*& head = g_freeFrames[SizeClass(size)];
  kept->next = head;
  head = kept;
}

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
