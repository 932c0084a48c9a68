#pragma once
// The named buttons that keys and gamepads press: each action presses the on-screen object of
// its name ("Skill1" presses the object named "Skill1"), so the keyboard goes through the same
// clickable, the same disabled collider and the same handler as a finger.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class InputAction : std::uint8_t { Left, Right, Attack, Skill1, Skill2, Slide, Potion, BigPotion, Pause, Confirm };

inline constexpr std::size_t kInputActionCount = 10;

struct InputActionInfo {
  InputAction action;
  std::string_view configName;     // "key_<name>" / "pad_<name>" in the config file
  std::string_view defaultTarget;  // the object it presses unless a scene says otherwise
  std::array<std::string_view, 2> defaultKeys;
  std::array<std::string_view, 2> defaultPadButtons;
};

// clang-format off
inline constexpr std::array<InputActionInfo, kInputActionCount> kInputActions{{
    {InputAction::Left,      "left",       "Left",          {"A", "Left"},  {"dpleft", ""}},
    {InputAction::Right,     "right",      "Right",         {"D", "Right"}, {"dpright", ""}},
    {InputAction::Attack,    "attack",     "Attack",        {"J", ""},      {"a", ""}},
    {InputAction::Skill1,    "skill1",     "Skill1",        {"K", ""},      {"x", ""}},
    {InputAction::Skill2,    "skill2",     "Skill2",        {"L", ""},      {"y", ""}},
    {InputAction::Slide,     "slide",      "Slide",         {"Space", ""},  {"b", ""}},
    {InputAction::Potion,    "potion",     "HelpHealth",    {"Q", ""},      {"leftshoulder", ""}},
    {InputAction::BigPotion, "big_potion", "HelpBigHealth", {"E", ""},      {"rightshoulder", ""}},
    {InputAction::Pause,     "pause",      "Pause",         {"Escape", ""}, {"start", "back"}},
    {InputAction::Confirm,   "confirm",    "Confirm",       {"Return", ""}, {"a", ""}},
}};
// clang-format on

constexpr bool ActionRowsInOrder() {
  for (std::size_t i = 0; i < kInputActionCount; ++i)
    if (static_cast<std::size_t>(kInputActions[i].action) != i) return false;
  return true;
}
static_assert(ActionRowsInOrder(), "kInputActions rows follow the InputAction order");

constexpr const InputActionInfo& ActionInfo(InputAction a) { return kInputActions[static_cast<std::size_t>(a)]; }

/// Which keys and gamepad buttons hold each action (names as in the config file).
struct InputBindings {
  std::array<std::vector<std::string>, kInputActionCount> keys;
  std::array<std::vector<std::string>, kInputActionCount> padButtons;

  static InputBindings Defaults();
};

}  // namespace eng
