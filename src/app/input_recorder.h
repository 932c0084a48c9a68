#pragma once
// Records the calls into the pointer input (fingers, the mouse, keys and pads through their
// buttons, the bot) with the frame each came before, and feeds them back in a replay. The
// pointer input is the one door every input goes through, in a window and headless alike.

#include <cstddef>
#include <cstdint>

#include "app/input_tape.h"

namespace eng {
class Engine;
}

namespace app {

class InputRecorder {
 public:
  /// Starts recording into `tape` (its events and, for a variable step, frame lengths).
  InputRecorder(eng::Engine& engine, InputTape& tape);
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  /// Before every frame: calls from now on come before frame `framesSoFar`; with a variable
  /// step, the length of the frame just run is noted.
  void BeginFrame(std::uint64_t framesSoFar);
  /// After the last frame: notes its length (variable step).
  void Finish(std::uint64_t frames);

 private:
  eng::Engine& engine_;
  InputTape& tape_;
  std::uint64_t frame_ = 0;
};

class InputReplayer {
 public:
  InputReplayer(eng::Engine& engine, const InputTape& tape) : engine_(engine), tape_(tape) {}
  /// Feeds every call recorded before frame `framesSoFar`.
  void BeforeFrame(std::uint64_t framesSoFar);
  /// The length of frame `frame`, seconds.
  float FrameSeconds(std::uint64_t frame) const;

 private:
  eng::Engine& engine_;
  const InputTape& tape_;
  std::size_t next_ = 0;
};

}  // namespace app
