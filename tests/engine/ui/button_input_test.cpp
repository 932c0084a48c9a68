// Keys and gamepads press the named on-screen buttons, through the same items as a finger.
#include "engine/ui/button_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/clickable.h"
#include "engine/ui/pointer_input.h"

namespace {

using eng::InputAction;

// Sends key, pad button and stick events to ButtonInput and checks what they do to seven named
// Clickables. A press reaches its Clickable by way of the engine's PointerInput; the Clickable's
// onClick appends the object's name to clicks, and Held asks PointerInput whether the button is
// still down. Tests compare clicks as an ordered list, so an extra, missing or misplaced press
// fails them.
class ButtonInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"Left", "Right", "Attack", "Skill1", "Slide", "Pause", "Continue"}) {
      auto& c = engine.CreateObject(name).AddComponent<eng::Clickable>();
      c.onClick = [this](eng::GameObject& o) { clicks.push_back(o.name()); };
    }
  }
  bool Held(const char* name) { return pointer.IsHeld(*engine.Find(name)); }

  eng::Engine engine;
  // Both references are initialised from engine, and members are built in declaration order, so
  // engine has to stay above them.
  eng::PointerInput& pointer = eng::PointerInput::Get(engine);
  eng::ButtonInput& buttons = eng::ButtonInput::Get(engine);
  std::vector<std::string> clicks;
};

TEST_F(ButtonInputTest, DefaultKeysPressTheirButtons) {
  std::vector<std::string> touched;
  pointer.touchDown().Subscribe([&](eng::TouchGesture g) { touched.push_back(g.pickedObject->name()); });
  const char* keys[] = {"J", "K", "Space", "Escape"};
  for (const char* key : keys) {
    buttons.KeyDown(key);
    buttons.KeyUp(key);
  }
  buttons.KeyDown("q");  // bound to "HelpHealth", which this scene lacks: nothing happens
  const std::vector<std::string> expected{"Attack", "Skill1", "Slide", "Pause"};
  EXPECT_EQ(clicks, expected);
  EXPECT_EQ(touched, expected);  // the touch-gesture source sees key presses too
}

TEST_F(ButtonInputTest, HoldingAKeyHoldsTheButton) {
  buttons.KeyDown("d");
  buttons.KeyDown("d");  // a repeat that slipped through does not press twice
  EXPECT_TRUE(Held("Right"));
  // Pressed as "d" and released as "D": the two spellings must name the same key, or Right would
  // stay held.
  buttons.KeyUp("D");
  EXPECT_FALSE(Held("Right"));

  buttons.KeyDown("A");
  buttons.KeyDown("Left");  // both keys of Left: it stays held until the last one lets go
  buttons.KeyUp("A");
  EXPECT_TRUE(Held("Left"));
  buttons.KeyUp("Left");
  EXPECT_FALSE(Held("Left"));
  // Four KeyDown calls give two clicks, because neither the repeated "d" nor the second key of
  // Left presses a button that is already held.
  EXPECT_EQ(clicks, (std::vector<std::string>{"Right", "Left"}));
}

TEST_F(ButtonInputTest, GamepadButtonsAndStickHoldActions) {
  buttons.PadButtonDown("dpleft");
  EXPECT_TRUE(Held("Left"));
  buttons.PadButtonUp("dpleft");
  EXPECT_FALSE(Held("Left"));

  struct Step {
    float x;
    bool left, right;
  };
  // The steps run in order on one stick, so -0.4 has two answers: from rest it holds nothing, but
  // after -0.8 it keeps Left held.
  const Step steps[] = {{-0.4f, false, false}, {-0.8f, true, false}, {-0.4f, true, false},  // let go under 0.3
                        {-0.1f, false, false}, {0.9f, false, true},  {0.2f, false, false}};
  for (const Step& s : steps) {
    buttons.PadStickX(s.x);
    EXPECT_EQ(Held("Left"), s.left) << s.x;
    EXPECT_EQ(Held("Right"), s.right) << s.x;
  }
  buttons.PadButtonDown("a");
  buttons.PadButtonDown("b");
  // The first Left is the d-pad press and the second is the stick at -0.8.
  EXPECT_EQ(clicks, (std::vector<std::string>{"Left", "Left", "Right", "Attack", "Slide"}));
  // "b" was never let go, so this call alone must end the hold on Slide.
  buttons.ReleasePads();
  EXPECT_FALSE(Held("Slide"));
}

TEST_F(ButtonInputTest, LockedButtonIgnoresItsKey) {
  engine.Find("Skill1")->GetComponent<eng::Clickable>()->colliderEnabled = false;
  buttons.KeyDown("K");
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(Held("Skill1"));
}

TEST_F(ButtonInputTest, TargetsAreTriedInOrderAndBindingsCanChange) {
  // The first Escape clicks Continue only, although Pause is active too.
  buttons.SetTargets(InputAction::Pause, {"Continue", "Pause"});
  buttons.KeyDown("Escape");
  buttons.KeyUp("Escape");
  engine.Find("Continue")->SetActive(false);  // panel closed: Esc pauses again
  buttons.KeyDown("Escape");
  buttons.KeyUp("Escape");

  eng::InputBindings rebound = eng::InputBindings::Defaults();
  // This replaces Attack's whole key list, so J below adds no click and the single Attack comes
  // from "x".
  rebound.keys[static_cast<std::size_t>(InputAction::Attack)] = {"X"};
  buttons.SetBindings(rebound);
  buttons.KeyDown("J");
  buttons.KeyDown("x");
  EXPECT_EQ(clicks, (std::vector<std::string>{"Continue", "Pause", "Attack"}));
}

}  // namespace
