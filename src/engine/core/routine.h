#pragma once
// Delayed routines as C++20 coroutines, owned by a component.
//
//   eng::Routine StopGame() {
//     PlayWinCue();
//     co_await eng::Wait(2.5f);          // game time: stretched by the time scale, frozen at 0
//     co_await eng::WaitRealtime(0.3f);  // real time: runs while paused
//     ShowPanel();
//   }
//   StartRoutine("StopGame", StopGame());
//
// A routine runs at once up to its first wait. It is stopped (its frame destroyed at the wait it
// is suspended in) when its component is disabled, deactivated or destroyed, or by StopRoutine.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace eng {

class Routine {
 public:
  enum class WaitKind : std::uint8_t { None, GameTime, RealTime, NextFrame };

  struct promise_type {
    WaitKind waitKind = WaitKind::None;
    double resumeAt = 0;          // seconds, on the clock of waitKind
    std::uint64_t resumeFrame = 0;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    /// Frames are kept by size when a routine ends and handed to the next one of that size,
    /// so a routine started on every hit costs no heap allocation once the battle has warmed.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  /// Hands the coroutine frame over to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

/// Suspends for `seconds` of scaled game time (at least one frame).
struct Wait {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// Suspends for `seconds` of real time, whatever the time scale (at least one frame).
struct WaitRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

/// Suspends until the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

}  // namespace eng
