#pragma once
// The local advert networks' "video": a short drawn clip with a countdown, on a screen over the
// game (the object "AdvertScreen", shown only while a clip is up, taking every press). The player
// watches it to the end, then closes it, or leaves early (skip), with the button
// "AdvertCloseButton". Timing runs on real time, so a paused game still plays the clip.

#include <functional>
#include <string>

#include "engine/core/handle.h"

namespace eng {

class Engine;
class LocalVideoScreen;

class LocalVideoPlayer {
 public:
  enum class Phase { Idle, Playing, Ended };
  using EndFn = std::function<void()>;
  using CloseFn = std::function<void(bool watchedToEnd)>;

  explicit LocalVideoPlayer(Engine& engine);
  ~LocalVideoPlayer();
  LocalVideoPlayer(const LocalVideoPlayer&) = delete;
  LocalVideoPlayer& operator=(const LocalVideoPlayer&) = delete;

  /// Starts a clip of `seconds` (real time). `onEnd` runs once when it reaches its end, `onClose`
  /// once when the player leaves the screen. Ignored while a clip is on screen.
  void Play(float seconds, EndFn onEnd, CloseFn onClose, std::string caption = {});
  /// Moves the clip on by `realSeconds`; called every frame by the network that owns it.
  void Advance(float realSeconds);
  /// The player's button: skips while playing, closes after the end.
  void Close();

  Phase phase() const { return phase_; }
  bool onScreen() const { return phase_ != Phase::Idle; }
  float elapsed() const { return elapsed_; }
  float duration() const { return duration_; }
  /// 0 at the start of the clip, 1 at its end.
  float progress() const { return duration_ > 0 ? elapsed_ / duration_ : 1.0f; }
  /// Whole seconds still to watch, as the countdown shows them (5, 4, ... 1, then 0 at the end).
  int secondsLeft() const;
  /// A line the screen shows under the clip (the network's name, "test mode" ...).
  const std::string& caption() const { return caption_; }

 private:
  void EnsureScreen();

  Engine& engine_;
  Phase phase_ = Phase::Idle;
  float elapsed_ = 0;
  float duration_ = 0;
  std::string caption_;
  EndFn onEnd_;
  CloseFn onClose_;
  Handle<LocalVideoScreen> screen_;
};

}  // namespace eng
