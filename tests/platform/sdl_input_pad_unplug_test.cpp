// A gamepad pulled out mid-battle: the walk button it held lets go, keys keep theirs, and a pad
// plugged back in works again. The pad is SDL's own virtual joystick, so the added / removed
// events come from SDL's device code (no real device under a test display); the unknown or stale
// events a driver can also send are synthesised and must do nothing harmful.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/sdl_input.h"
#include "engine/ui/button_input.h"
#include "engine/ui/clickable.h"
#include "engine/ui/pointer_input.h"
#include "support/virtual_pad.h"

namespace {

using eng::InputAction;

class PadUnplug : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    for (auto [name, x] : {std::pair{"Left", -6.0f}, std::pair{"Right", -3.0f}, std::pair{"Attack", 6.0f}}) {
      eng::GameObject& o = engine.CreateObject(name);
      o.transform().setPosition({x, -3});
      o.AddComponent<eng::Clickable>().SetBox({1.5f, 1.5f});
      o.GetComponent<eng::Clickable>()->onClick = [this](eng::GameObject& g) { clicks.push_back(g.name()); };
    }
    DrainEvents();  // whatever SDL queued at start-up (pads already present) goes through the handler
  }
  void TearDown() override {
    for (SDL_JoystickID id : attached)
      for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id && SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
    DrainEvents();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

  /// Plugs in a virtual pad SDL treats as a game controller; returns its instance id.
  SDL_JoystickID PlugPad() {
    const SDL_JoystickID id = test_support::AttachVirtualPad();
    EXPECT_GE(id, 0) << SDL_GetError();
    attached.push_back(id);
    return id;
  }
  /// Pulls the virtual pad out, as the driver sees an unplug.
  void UnplugPad(SDL_JoystickID id) {
    EXPECT_TRUE(test_support::DetachVirtualPad(id)) << "pad " << id << " is not plugged in, or: " << SDL_GetError();
  }
  void SetButton(SDL_JoystickID id, SDL_GameControllerButton button, bool down) {
    SDL_Joystick* joy = SDL_JoystickFromInstanceID(id);
    ASSERT_NE(joy, nullptr) << "the handler did not open pad " << id;
    ASSERT_EQ(SDL_JoystickSetVirtualButton(joy, button, down ? 1 : 0), 0) << SDL_GetError();
  }
  /// Every queued event through the handler, as the frame loop does; returns the types seen.
  std::vector<Uint32> DrainEvents() {
    std::vector<Uint32> seen;
    SDL_Event e;
    SDL_PumpEvents();
    while (SDL_PollEvent(&e)) {
      input.Handle(e);
      seen.push_back(e.type);
    }
    return seen;
  }
  static SDL_Event Device(Uint32 type, Sint32 which) {
    SDL_Event e{};
    e.type = type;
    e.cdevice.which = which;
    return e;
  }
  bool Held(const char* name) { return pointer.IsHeld(*engine.Find(name)); }
  static bool Has(const std::vector<Uint32>& seen, Uint32 type) {
    for (Uint32 t : seen)
      if (t == type) return true;
    return false;
  }

  eng::Engine engine;
  eng::PointerInput& pointer = eng::PointerInput::Get(engine);
  eng::ButtonInput& buttons = eng::ButtonInput::Get(engine);
  eng::SdlInput input{engine};
  std::vector<std::string> clicks;
  std::vector<SDL_JoystickID> attached;
};

TEST_F(PadUnplug, PullingThePadLetsGoOfTheWalkItHeldAndAPadPluggedBackWorks) {
  const std::size_t before = input.openControllers();
  const SDL_JoystickID pad = PlugPad();
  ASSERT_TRUE(Has(DrainEvents(), SDL_CONTROLLERDEVICEADDED));
  ASSERT_EQ(input.openControllers(), before + 1);

  SetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  ASSERT_TRUE(Has(DrainEvents(), SDL_CONTROLLERBUTTONDOWN));
  ASSERT_TRUE(Held("Left"));
  ASSERT_TRUE(buttons.IsHeld(InputAction::Left));

  UnplugPad(pad);  // mid-walk: no button-up ever comes
  EXPECT_TRUE(Has(DrainEvents(), SDL_CONTROLLERDEVICEREMOVED));
  EXPECT_FALSE(Held("Left"));
  EXPECT_FALSE(buttons.IsHeld(InputAction::Left));
  EXPECT_EQ(input.openControllers(), before);
  EXPECT_EQ(SDL_GameControllerFromInstanceID(pad), nullptr) << "the pulled pad is still open";

  const SDL_JoystickID again = PlugPad();
  ASSERT_TRUE(Has(DrainEvents(), SDL_CONTROLLERDEVICEADDED));
  SetButton(again, SDL_CONTROLLER_BUTTON_A, true);
  DrainEvents();
  SetButton(again, SDL_CONTROLLER_BUTTON_A, false);
  DrainEvents();
  EXPECT_EQ(clicks, (std::vector<std::string>{"Left", "Attack"}));
}

TEST_F(PadUnplug, KeysAndTheOtherSourcesKeepTheirHoldWhenAPadGoes) {
  const SDL_JoystickID pad = PlugPad();
  DrainEvents();
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_a;
  input.Handle(key);  // Left by keyboard
  SetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  SetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  DrainEvents();
  ASSERT_TRUE(Held("Left"));
  ASSERT_TRUE(Held("Right"));

  UnplugPad(pad);
  DrainEvents();
  EXPECT_TRUE(Held("Left")) << "the key still holds Left";
  EXPECT_FALSE(Held("Right"));
  key.type = SDL_KEYUP;
  input.Handle(key);
  EXPECT_FALSE(Held("Left"));
}

TEST_F(PadUnplug, TheStickLetsGoToo) {
  buttons.PadStickX(-1.0f);  // as a stick event would
  ASSERT_TRUE(Held("Left"));
  EXPECT_TRUE(input.Handle(Device(SDL_CONTROLLERDEVICEREMOVED, 4242)));
  EXPECT_FALSE(Held("Left"));
  buttons.PadStickX(0.0f);  // the centre reading after a replug changes nothing
  EXPECT_FALSE(Held("Left"));
}

TEST_F(PadUnplug, StrayAndRepeatedDeviceEventsAreHarmless) {
  const std::size_t before = input.openControllers();
  // Removed twice, removed before ever added, added with an index no device has.
  for (const SDL_Event& e :
       {Device(SDL_CONTROLLERDEVICEREMOVED, 4242), Device(SDL_CONTROLLERDEVICEREMOVED, 4242),
        Device(SDL_CONTROLLERDEVICEREMOVED, -1), Device(SDL_CONTROLLERDEVICEADDED, 99),
        Device(SDL_CONTROLLERDEVICEADDED, -1), Device(SDL_CONTROLLERDEVICEREMAPPED, 0)})
    input.Handle(e);
  EXPECT_EQ(input.openControllers(), before);

  // The same device announced twice (SDL's start-up list and a hot-plug can both name it): one
  // entry, and the unplug really closes it.
  const SDL_JoystickID pad = PlugPad();
  DrainEvents();
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == pad) input.Handle(Device(SDL_CONTROLLERDEVICEADDED, i));
  EXPECT_EQ(input.openControllers(), before + 1);
  UnplugPad(pad);
  DrainEvents();
  EXPECT_EQ(input.openControllers(), before);
  EXPECT_EQ(SDL_GameControllerFromInstanceID(pad), nullptr) << "a second open was never closed";
  // A button event from the pad after it went (queued before the unplug) presses nothing lasting.
  SDL_Event late{};
  late.type = SDL_CONTROLLERBUTTONUP;
  late.cbutton.which = pad;
  late.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
  input.Handle(late);
  EXPECT_FALSE(Held("Left"));
}

}  // namespace
