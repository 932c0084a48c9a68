/*
 * Puts a key or pad button first in an action's name list, and turns actions and buttons into
 * display text. Rebind looks in the action's own list first, where a hit is only a reorder.
 * Otherwise it takes the name from other actions that share a group, then writes it into the slot
 * whose old name it handed out.
 */
#include "game/menus/rebind.h"

#include <algorithm>
#include <vector>

#include "engine/ui/key_names.h"

namespace game {
namespace {

using Names = std::vector<std::string>;

// clang-format off
constexpr std::array<std::string_view, eng::kInputActionCount> kActionLabels{
    "Left", "Right", "Attack", "Skill 1", "Skill 2", "Slide", "Potion", "Big potion", "Pause", "Confirm",
};

struct PadLabel {
  std::string_view button;
  std::string_view label;
};
constexpr PadLabel kPadLabels[] = {
    {"a", "A"}, {"b", "B"}, {"x", "X"}, {"y", "Y"}, {"back", "Back"}, {"start", "Start"}, {"guide", "Guide"},
    {"leftstick", "L3"}, {"rightstick", "R3"}, {"leftshoulder", "LB"}, {"rightshoulder", "RB"},
    {"dpup", "D-pad up"}, {"dpdown", "D-pad down"}, {"dpleft", "D-pad left"}, {"dpright", "D-pad right"},
};
// clang-format on

std::ptrdiff_t IndexOf(const Names& names, std::string_view name) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (eng::SameName(names[i], name)) return static_cast<std::ptrdiff_t>(i);
  return -1;
}

}  // namespace

RebindResult Rebind(eng::InputBindings& bindings, eng::InputAction action, std::string_view name, bool pad) {
  auto& lists = pad ? bindings.padButtons : bindings.keys;
  const std::size_t a = static_cast<std::size_t>(action);
  Names& own = lists[a];
  RebindResult result;
  if (const std::ptrdiff_t at = IndexOf(own, name); at >= 0) {
    if (at == 0) return result;  // already its first name
    std::swap(own[0], own[static_cast<std::size_t>(at)]);
    result.changed = true;
    return result;
  }
  // Only the first name is given up; further names in the list stay where they are.
  const std::string given = own.empty() ? std::string() : own[0];
  for (std::size_t other = 0; other < lists.size(); ++other) {
    // Groups are bit masks: Attack (1) and Confirm (2) share no bit, while Pause (3) meets both.
    // Binding Pause to a name that both hold therefore takes it from each, and the result reports
    // the later one, Confirm.
    if (other == a || (kActionGroups[other] & kActionGroups[a]) == 0) continue;
    const std::ptrdiff_t at = IndexOf(lists[other], name);
    if (at < 0) continue;
    Names& theirs = lists[other];
    if (given.empty() || IndexOf(theirs, given) >= 0)
      theirs.erase(theirs.begin() + at);  // nothing to give, or they hold it already
    else
      theirs[static_cast<std::size_t>(at)] = given;
    result.swapped = true;
    result.swappedWith = static_cast<eng::InputAction>(other);
    result.gaveBack = given;
  }
  std::string canonical(name);
  if (own.empty())
    own.push_back(std::move(canonical));
  else
    own[0] = std::move(canonical);
  result.changed = true;
  return result;
}

// The value is used directly as an index, so kActionLabels must keep the order of the enum.
std::string_view ActionLabel(eng::InputAction action) { return kActionLabels[static_cast<std::size_t>(action)]; }

std::string PadButtonLabel(std::string_view button) {
  // A button missing from the table is shown under its own name.
  for (const PadLabel& p : kPadLabels)
    if (p.button == button) return std::string(p.label);
  return std::string(button);
}

}  // namespace game
