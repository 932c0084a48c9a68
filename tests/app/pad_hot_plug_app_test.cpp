// A game pad plugged in while the menu runs drives the real game from the menu into a battle, and
// pulled out mid-fight it pauses the battle. The pad is SDL's own virtual joystick, so its events
// come through SDL's device code and the game's SDL input as a real pad's do.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/game_content.h"
#include "engine/core/engine.h"
#include "engine/platform/sdl_input.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/screen_focus.h"
#include "game/state/game_manager.h"
#include "support/menu_keys.h"
#include "support/virtual_pad.h"

namespace {

using GM = game::GameManager;
constexpr float kFrame = 1 / 60.0f;

class PadHotPlugApp : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    eng::KeyValueStore::SetDefault(&store);
    GM::ResetToInitialValues();
    GM::Tutorial = 5;  // past the lessons, so every button of the road is free
    content::RegisterContent(engine);
    content::CreatePersistentObjects(engine);
  }
  void TearDown() override {
    if (pad >= 0) Unplug();
    input.reset();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    eng::KeyValueStore::SetDefault(nullptr);
    GM::ResetToInitialValues();
  }

  /// Every queued SDL event through the game's input, then one frame, as the frame loop does.
  void Frame() {
    SDL_Event e;
    SDL_PumpEvents();
    while (SDL_PollEvent(&e)) input->Handle(e);
    engine.Step(kFrame);
  }
  void Plug() {
    pad = test_support::AttachVirtualPad();
    ASSERT_GE(pad, 0) << SDL_GetError();
    Frame();
  }
  void Unplug() {
    ASSERT_TRUE(test_support::DetachVirtualPad(pad)) << SDL_GetError();
    pad = -1;
    Frame();
  }
  /// Pressed and let go on the pad, a frame each.
  void Press(SDL_GameControllerButton button) {
    SDL_Joystick* joy = SDL_JoystickFromInstanceID(pad);
    ASSERT_NE(joy, nullptr) << "the game did not open the pad";
    for (Uint8 down : {Uint8{1}, Uint8{0}}) {
      ASSERT_EQ(SDL_JoystickSetVirtualButton(joy, button, down), 0) << SDL_GetError();
      Frame();
    }
  }
  void Tilt(SDL_GameControllerAxis axis, Sint16 value) {
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(SDL_JoystickFromInstanceID(pad), axis, value), 0) << SDL_GetError();
    Frame();
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) Frame();
  }
  std::string Focused() {
    eng::GameObject* o = engine.Find("ScreenFocus");
    return o ? test_support::FocusedName(*o->GetComponent<eng::ScreenFocus>()) : "";
  }
  /// Walks the d-pad every way in turn until `name` has the focus.
  ::testing::AssertionResult FocusOn(const char* name) {
    constexpr SDL_GameControllerButton kWalk[] = {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                                  SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                                                  SDL_CONTROLLER_BUTTON_DPAD_UP};
    for (int n = 0; n < 40; ++n) {
      if (Focused() == name) return ::testing::AssertionSuccess();
      Press(kWalk[n % 5]);
    }
    return ::testing::AssertionFailure() << name << " never took the focus; it is on \"" << Focused() << '"';
  }
  std::string Scene() { return engine.scenes().CanonicalName(engine.scenes().activeSceneName()); }

  eng::MemoryStore store;
  eng::Engine engine;
  std::unique_ptr<eng::SdlInput> input = std::make_unique<eng::SdlInput>(engine);
  SDL_JoystickID pad = -1;
};

TEST_F(PadHotPlugApp, APadPluggedInAtTheMenuPlaysIntoABattleAndPullingItPausesTheFight) {
  ASSERT_TRUE(engine.LoadSceneNow("Menu"));
  Run(2.6f);  // the start button answers
  const std::size_t before = input->openControllers();
  Plug();
  ASSERT_EQ(input->openControllers(), before + 1);

  Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(Focused(), "btnSetting") << "the first press shows the focus";
  Tilt(SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MAX);
  Run(0.5f);  // held over: one step, not one a frame
  Tilt(SDL_CONTROLLER_AXIS_LEFTX, 0);
  EXPECT_EQ(Focused(), "StartGame");
  Press(SDL_CONTROLLER_BUTTON_A);
  Run(0.3f);
  ASSERT_EQ(Scene(), "SelectMap");

  auto openRegion = [&] {
    ASSERT_TRUE(FocusOn("btn-select-map-1"));
    Press(SDL_CONTROLLER_BUTTON_A);
    Run(1.4f);  // the stage window opens
  };
  openRegion();
  Press(SDL_CONTROLLER_BUTTON_B);  // B closes the window, as Esc does
  Run(2.5f);
  ASSERT_EQ(Scene(), "SelectMap");
  EXPECT_EQ(engine.Find("btn-stage-1"), nullptr);
  openRegion();
  ASSERT_TRUE(FocusOn("btn-stage-1"));
  Press(SDL_CONTROLLER_BUTTON_A);
  Run(5.6f);  // through the loading screen
  ASSERT_EQ(Scene(), engine.scenes().CanonicalName("Gameplay"));
  EXPECT_EQ(GM::stage, 1);

  Run(1.0f);
  ASSERT_EQ(engine.time().timeScale(), 1);
  ASSERT_EQ(engine.Find("systemPause"), nullptr);
  Unplug();
  EXPECT_EQ(input->openControllers(), before);
  EXPECT_EQ(engine.time().timeScale(), 0);
  EXPECT_NE(engine.Find("systemPause"), nullptr);
}

}  // namespace
