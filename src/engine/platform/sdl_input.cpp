/*
 * Translates SDL events into calls on the engine's pointer and button input, first turning mouse
 * and touch positions into pixels relative to the view's top left corner. Handle is the entry
 * point and relies on the mapping from SetMapping being current. Fingers keep a slot in a small
 * table from touch down to lift, while open pads stay in a list until they are unplugged or the
 * object is destroyed.
 */
#include "engine/platform/sdl_input.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/button_input.h"
#include "engine/ui/pointer_input.h"

namespace eng {

SdlInput::SdlInput(Engine& engine) : engine_(engine) {
  // The header writes the array size as a plain number while FingerSlot loops up to kMaxPointers,
  // so a change to either must stop the build.
  static_assert(std::tuple_size_v<decltype(fingers_)> == PointerInput::kMaxPointers);
}

SdlInput::~SdlInput() {
  for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
}

void SdlInput::SetMapping(Vec2 pixelsPerPoint, Vec2 outputSize, Rect viewport) {
  pixelsPerPoint_ = pixelsPerPoint;
  outputSize_ = outputSize;
  viewport_ = viewport;
}

// With 2 pixels per point and a view starting at x = 100, window x 300 becomes 2 * 300 - 100 =
// 500. Points in the letterbox bars come out negative or beyond the view; nothing is clamped here.
Vec2 SdlInput::FromWindowPoint(float x, float y) const {
  return {x * pixelsPerPoint_.x - viewport_.x, y * pixelsPerPoint_.y - viewport_.y};
}

// SDL gives touch positions as fractions of the window, so they scale by the whole output before
// the view's offset is removed.
Vec2 SdlInput::FromNormalized(float x, float y) const {
  return {x * outputSize_.x - viewport_.x, y * outputSize_.y - viewport_.y};
}

// Looks for the finger's existing slot before taking a free one, so a repeated touch down cannot
// occupy two. Returns -1 when there is no slot.
int SdlInput::FingerSlot(std::int64_t fingerId, bool create) {
  for (int i = 1; i < PointerInput::kMaxPointers; ++i)
    if (fingerUsed_[i] && fingers_[i] == fingerId) return i;
  if (!create) return -1;
  for (int i = 1; i < PointerInput::kMaxPointers; ++i)
    if (!fingerUsed_[i]) {
      fingerUsed_[i] = true;
      fingers_[i] = fingerId;
      return i;
    }
  return -1;  // more fingers than slots: the extra one is ignored
}

bool SdlInput::Handle(const SDL_Event& e) {
  PointerInput& pointer = PointerInput::Get(engine_);
  ButtonInput& buttons = ButtonInput::Get(engine_);
  switch (e.type) {
    // Touch screens also send mouse events marked SDL_TOUCH_MOUSEID; the finger events win.
    case SDL_MOUSEBUTTONDOWN:
      // Ignored mouse events still return true, because they are input all the same.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      pointer.Press(0, FromWindowPoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && pointer.IsDown(0))
        pointer.Move(0, FromWindowPoint(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      return true;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) pointer.Release(0);
      return true;
    case SDL_FINGERDOWN:
      if (const int slot = FingerSlot(e.tfinger.fingerId, true); slot > 0)
        pointer.Press(slot, FromNormalized(e.tfinger.x, e.tfinger.y));
      return true;
    case SDL_FINGERMOTION:
      if (const int slot = FingerSlot(e.tfinger.fingerId, false); slot > 0)
        pointer.Move(slot, FromNormalized(e.tfinger.x, e.tfinger.y));
      return true;
    case SDL_FINGERUP:
      if (const int slot = FingerSlot(e.tfinger.fingerId, false); slot > 0) {
        // The slot is freed only after the release, so a later finger can reuse it.
        pointer.Release(slot);
        fingerUsed_[slot] = false;
      }
      return true;
    case SDL_KEYDOWN:
      // Auto-repeat is dropped, so a held key counts as one press.
      if (!e.key.repeat) buttons.KeyDown(SDL_GetKeyName(e.key.keysym.sym));
      return true;
    case SDL_KEYUP:
      buttons.KeyUp(SDL_GetKeyName(e.key.keysym.sym));
      return true;
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
        // Opening an open pad only counts one more reference: give it back, or the unplug's
        // single close would leave the pad open for good.
        if (std::find(controllers_.begin(), controllers_.end(), c) == controllers_.end())
          controllers_.push_back(c);
        else
          SDL_GameControllerClose(c);
      }
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      // Here `which` is a joystick instance id, whereas for the added event it is a device index;
      // hence the search through the open pads.
      for (auto it = controllers_.begin(); it != controllers_.end(); ++it)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
          SDL_GameControllerClose(*it);
          controllers_.erase(it);
          break;
        }
      buttons.PadUnplugged();
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const char* name =
              SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button))) {
        if (e.type == SDL_CONTROLLERBUTTONDOWN)
          buttons.PadButtonDown(name);
        else
          buttons.PadButtonUp(name);
      }
      return true;
    case SDL_CONTROLLERAXISMOTION:
      // The stick's 16-bit value is scaled so that 32767 becomes 1.0.
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) buttons.PadStickX(static_cast<float>(e.caxis.value) / 32767.0f);
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) buttons.PadStickY(static_cast<float>(e.caxis.value) / 32767.0f);
      return true;
    default:
      return false;
  }
}

void SdlInput::ReleaseAll() {
  PointerInput::Get(engine_).ReleaseAll();
  ButtonInput::Get(engine_).ReleaseAll();
  // A finger still on the glass loses its slot, so its later motion and lift are ignored until it
  // touches down again.
  fingerUsed_.fill(false);
}

}  // namespace eng
