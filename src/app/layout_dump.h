#pragma once
// --dump-layout PATH: the window game keeps PATH holding where the current scene's clickables
// are (name, pixel box, locked), as JSON, so a tool driving the window from outside presses
// what the game shows rather than positions copied out of the scene builders. The file is
// replaced whole (written aside, then renamed) whenever the layout changes, and at exit.

#include <cstdint>
#include <string>

namespace eng {
class Engine;
}

namespace app {

class LayoutDump {
 public:
  LayoutDump(eng::Engine& engine, std::string path) : engine_(engine), path_(std::move(path)) {}
  /// Called before each frame; looks again every few frames.
  void BeforeFrame(std::uint64_t frame);
  /// Writes the layout now when it changed; false when the file cannot be written.
  bool Write();

 private:
  eng::Engine& engine_;
  std::string path_;
  std::string written_;
  bool failed_ = false;
};

}  // namespace app
