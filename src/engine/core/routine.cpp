#include "engine/core/routine.h"

#include "engine/core/engine.h"

#include <algorithm>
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
// Frames made so far by size class. A class that runs dry gets a block of frames at once, half
// as many as it has (a crowd hit at once starts hundreds of routines in a few frames: a few
// blocks rather than a frame each).
std::array<std::size_t, kLargestKeptFrame / kFrameGrain + 1> g_madeFrames{};
constexpr std::size_t kLargestBlock = 64;  // frames

std::size_t SizeClass(std::size_t size) { return (size + kFrameGrain - 1) / kFrameGrain; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  if (size > kLargestKeptFrame) return ::operator new(size);
  const std::size_t sizeClass = SizeClass(size);
  FreeFrame*& head = g_freeFrames[sizeClass];
  if (!head) {
    const std::size_t frameBytes = sizeClass * kFrameGrain;
    const std::size_t count = std::clamp<std::size_t>(g_madeFrames[sizeClass] / 2, 1, kLargestBlock);
    auto* block = static_cast<unsigned char*>(::operator new(frameBytes * count));
    for (std::size_t i = count; i-- > 0;) {
      auto* frame = reinterpret_cast<FreeFrame*>(block + i * frameBytes);
      frame->next = head;
      head = frame;
    }
    g_madeFrames[sizeClass] += count;
  }
  FreeFrame* frame = head;
  head = frame->next;
  return frame;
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
