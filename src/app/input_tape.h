#pragma once
// A recorded run: the seed, the game's version, the launch arguments, the length of every frame
// (or the fixed 1/60 s) and every call into the pointer input with the frame it came before.
// Stored as versioned text lines closed by a checksum, so a cut or damaged file is refused.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/pointer_input.h"

namespace app {

struct TapeEvent {
  std::uint64_t frame = 0;  // frames run before the call
  eng::PointerCall::Kind kind = eng::PointerCall::Kind::Press;
  int slot = 0;
  eng::Vec2 pixel;
  eng::Vec2 canvas;    // canvas size at the call, pixels
  std::string object;  // PressObject: the pressed object's name
};

/// How the run ended, checked again by the replay.
struct TapeEnd {
  std::uint64_t frames = 0;
  int kills = 0;
  int coins = 0;
  double health = 0;
  double fighterX = 0;
  std::string result;
};

struct InputTape {
  static constexpr int kFormatVersion = 1;
  std::string gameVersion;
  std::uint64_t seed = 0;
  std::vector<std::string> args;  // the launch arguments, without the program name
  bool fixedStep = true;          // 1/60 s frames; else frameSeconds holds every frame's length
  std::vector<float> frameSeconds;
  std::vector<TapeEvent> events;
  std::optional<TapeEnd> end;
};

/// The tape as text, its checksum line last.
std::string WriteTape(const InputTape& tape);
/// Parses `text`; on failure returns false with the reason in `error` (truncated, corrupted, of
/// another format or game version).
bool ReadTape(std::string_view text, std::string_view expectedGameVersion, InputTape& tape, std::string& error);

}  // namespace app
