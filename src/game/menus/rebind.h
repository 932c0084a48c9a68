#pragma once
// Binding a key or pad button to a battle action from the options panel. A name already held by
// an action that can be pressed at the same moment is swapped, never silently lost: that action
// takes the name this one gives up, so every action keeps as many names as it had.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/input_action.h"

namespace game {

/// Which actions are pressed in the same moments: the fight, and the panels over it. Attack and
/// Confirm share the pad's A because they never meet: one fights, the other answers a panel.
enum ActionGroup : std::uint8_t { kFight = 1, kPanels = 2 };

// clang-format off
inline constexpr std::array<std::uint8_t, eng::kInputActionCount> kActionGroups{
    kFight,            // Left
    kFight,            // Right
    kFight,            // Attack
    kFight,            // Skill1
    kFight,            // Skill2
    kFight,            // Slide
    kFight,            // Potion
    kFight,            // BigPotion
    kFight | kPanels,  // Pause
    kPanels,           // Confirm
};
// clang-format on

struct RebindResult {
  bool changed = false;
  /// The action the name was taken from, and what it holds in its place (empty when none).
  bool swapped = false;
  eng::InputAction swappedWith = eng::InputAction::Left;
  std::string gaveBack;
};

/// Makes `name` the first key (or pad button, `pad`) of `action` in `bindings`. Its old first
/// name goes to whichever action of a shared group held `name`; when `action` already had
/// `name` further down its list, the two trade places.
RebindResult Rebind(eng::InputBindings& bindings, eng::InputAction action, std::string_view name, bool pad);

/// The options panel's words for an action ("Big potion") and a pad button ("D-pad left").
std::string_view ActionLabel(eng::InputAction action);
std::string PadButtonLabel(std::string_view button);

}  // namespace game
