#pragma once
// SDL events into the engine's input: mouse and fingers into PointerInput, keys and game
// controllers into ButtonInput. Controllers are opened when plugged in and closed when pulled.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

union SDL_Event;
struct _SDL_GameController;

namespace eng {

class Engine;

class SdlInput {
 public:
  explicit SdlInput(Engine& engine);
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  /// How window coordinates reach canvas pixels: `pixelsPerPoint` (high-DPI output over window
  /// size), `outputSize` in pixels, and the letterboxed view's rectangle inside the output.
  void SetMapping(Vec2 pixelsPerPoint, Vec2 outputSize, Rect viewport);

  /// Feeds one event in; returns true when it was input (mouse, touch, key, controller).
  bool Handle(const SDL_Event& event);
  /// Lets go of every pointer, key and pad (focus lost).
  void ReleaseAll();

  std::size_t openControllers() const { return controllers_.size(); }

 private:
  Vec2 FromWindowPoint(float x, float y) const;
  Vec2 FromNormalized(float x, float y) const;
  int FingerSlot(std::int64_t fingerId, bool create);

  Engine& engine_;
  Vec2 pixelsPerPoint_{1, 1};
  Vec2 outputSize_{1280, 720};
  Rect viewport_{0, 0, 1280, 720};
  std::array<std::int64_t, 16> fingers_{};  // SDL finger id per pointer slot; slot 0 is the mouse
  std::array<bool, 16> fingerUsed_{};
  std::vector<_SDL_GameController*> controllers_;
};

}  // namespace eng
