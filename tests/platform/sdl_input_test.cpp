// SDL events into the engine's input, and the key names the settings file accepts.
#include "engine/platform/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/clickable.h"
#include "engine/ui/key_names.h"
#include "engine/ui/pointer_input.h"

namespace {

// Hand-built SDL events go straight into SdlInput::Handle, without SDL's queue, and the effect is
// read back in two ways: the hold state in PointerInput, and the clicks list that each button's
// onClick appends to. SetUp places the buttons and fixes the window mapping that the mouse and
// finger coordinates are worked out from. The key name test stands apart and asks SDL itself about
// the names.
class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto [name, x] : {std::pair{"Left", -6.0f}, std::pair{"Attack", 6.0f}, std::pair{"Skill1", 4.0f}}) {
      eng::GameObject& o = engine.CreateObject(name);
      o.transform().setPosition({x, -3});
      o.AddComponent<eng::Clickable>().SetBox({1.5f, 1.5f});
      o.GetComponent<eng::Clickable>()->onClick = [this](eng::GameObject& g) { clicks.push_back(g.name()); };
    }
    // A 800x600-point window on a 2x display: 1600x1200 pixels, the view 1600x900 at y 150.
    input.SetMapping({2, 2}, {1600, 1200}, {0, 150, 1600, 900});
    // Same size as the view above. One HUD unit is then 90 pixels, with HUD (0, 0) at canvas (800,
    // 450).
    pointer.setCanvasSize({1600, 900});
  }
  // The name must be one that SetUp created, since the result of Find is dereferenced.
  bool Held(const char* name) { return pointer.IsHeld(*engine.Find(name)); }
  // Also expects Handle to claim the event, so an event that should be refused has to call Handle
  // directly.
  void Send(const SDL_Event& e) { EXPECT_TRUE(input.Handle(e)); }
  static SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
  }
  static SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = 0;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }

  // Declared first: members initialise in order, and pointer and input are both built from the
  // engine.
  eng::Engine engine;
  eng::PointerInput& pointer = eng::PointerInput::Get(engine);
  eng::SdlInput input{engine};
  std::vector<std::string> clicks;
};

TEST_F(SdlInputTest, KeysPressTheirButtonsAndRepeatsAreIgnored) {
  Send(Key(SDL_KEYDOWN, SDLK_a));
  // Were this repeat taken as a new press, clicks would hold "Left" twice at the end.
  Send(Key(SDL_KEYDOWN, SDLK_a, 1));
  EXPECT_TRUE(Held("Left"));
  Send(Key(SDL_KEYUP, SDLK_a));
  EXPECT_FALSE(Held("Left"));
  Send(Key(SDL_KEYDOWN, SDLK_j));
  Send(Key(SDL_KEYDOWN, SDLK_k));
  // J and K are never released, so their entries show that a click fires on the press.
  EXPECT_EQ(clicks, (std::vector<std::string>{"Left", "Attack", "Skill1"}));
}

TEST_F(SdlInputTest, MouseMapsThroughHighDpiAndLetterbox) {
  // Attack sits at HUD (6, -3): canvas pixel (800 + 6 * 90, 450 + 3 * 90) = (1340, 720), which
  // is output pixel (1340, 870) and window point (670, 435).
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 670, 435));
  EXPECT_TRUE(Held("Attack"));
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 100;
  motion.motion.y = 100;
  // Window (100, 100) is output (200, 200) and canvas (200, 50), far from Attack, so the hold ends
  // before the button comes up.
  Send(motion);  // slid off
  EXPECT_FALSE(Held("Attack"));
  Send(Mouse(SDL_MOUSEBUTTONUP, 100, 100));
  SDL_Event fromTouch = Mouse(SDL_MOUSEBUTTONDOWN, 670, 435);
  fromTouch.button.which = SDL_TOUCH_MOUSEID;  // the touch screen's copy of a finger
  // Handled but without effect: clicks below still has the single Attack from the real mouse
  // press.
  Send(fromTouch);
  EXPECT_EQ(clicks, std::vector<std::string>{"Attack"});
}

TEST_F(SdlInputTest, TwoFingersEachKeepTheirOwnPress) {
  // Normalised positions over the 1600x1200 output: Left at canvas (260, 720) -> (0.1625, 0.725).
  Send(Finger(SDL_FINGERDOWN, 77, 260 / 1600.0f, 870 / 1200.0f));
  Send(Finger(SDL_FINGERDOWN, 91, 1340 / 1600.0f, 870 / 1200.0f));
  EXPECT_TRUE(Held("Left"));
  EXPECT_TRUE(Held("Attack"));
  // The later finger lifts first, so a release has to be matched by finger id for Left to stay
  // held.
  Send(Finger(SDL_FINGERUP, 91, 1340 / 1600.0f, 870 / 1200.0f));
  EXPECT_TRUE(Held("Left"));
  EXPECT_FALSE(Held("Attack"));
  Send(Finger(SDL_FINGERUP, 77, 0.1625f, 0.725f));
  EXPECT_FALSE(Held("Left"));
}

TEST_F(SdlInputTest, ControllerButtonsAndStick) {
  SDL_Event b{};
  b.type = SDL_CONTROLLERBUTTONDOWN;
  b.cbutton.button = SDL_CONTROLLER_BUTTON_X;
  Send(b);
  SDL_Event axis{};
  axis.type = SDL_CONTROLLERAXISMOTION;
  axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  // About 92% of full left travel (-32768). The stick sends no button-up, so the centre reading
  // below is what lets go.
  axis.caxis.value = -30000;
  Send(axis);
  EXPECT_TRUE(Held("Left"));
  axis.caxis.value = 0;
  Send(axis);
  EXPECT_FALSE(Held("Left"));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Skill1", "Left"}));
  SDL_Event other{};
  other.type = SDL_USEREVENT;
  EXPECT_FALSE(input.Handle(other));
}

TEST(KeyNamesTest, EveryAcceptedNameIsThePlatformsOwn) {
  for (std::size_t i = 0; i < eng::KeyNameCount(); ++i) {
    const std::string name(eng::KeyNameAt(i));
    const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
    ASSERT_NE(key, SDLK_UNKNOWN) << name;
    // The round trip also catches spelling: "a" would resolve to a key, but SDL names that key
    // "A".
    EXPECT_EQ(std::string(SDL_GetKeyName(key)), name);
  }
  for (std::size_t i = 0; i < eng::PadButtonNameCount(); ++i) {
    const std::string name(eng::PadButtonNameAt(i));
    EXPECT_NE(SDL_GameControllerGetButtonFromString(name.c_str()), SDL_CONTROLLER_BUTTON_INVALID) << name;
  }
}

}  // namespace
