#pragma once
// SDL's own virtual joystick, shaped as a game controller: its plug, unplug, buttons and axes
// come through SDL's device code as a real pad's do, with no device under a test display.

#include <SDL.h>

namespace test_support {

/// Plugs in a virtual game pad; its instance id, or -1 with SDL_GetError() saying why.
inline SDL_JoystickID AttachVirtualPad() {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Test pad";
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  return index < 0 ? -1 : SDL_JoystickGetDeviceInstanceID(index);
}

/// Pulls the virtual pad `id` out, as the driver sees an unplug; false when it is not plugged in
/// or SDL refuses.
inline bool DetachVirtualPad(SDL_JoystickID id) {
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == id) return SDL_JoystickDetachVirtual(i) == 0;
  return false;
}

}  // namespace test_support
