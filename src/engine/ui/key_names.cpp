/*
 * Checks names from outside against constant tables by a linear scan that ignores ASCII case, and
 * returns the table's own spelling. Key names are tried before aliases, gamepad buttons have no
 * aliases, and a name found nowhere gives an empty string. The index functions walk the same
 * tables, so what they list is what the lookups accept, aliases aside.
 */
#include "engine/ui/key_names.h"

#include <iterator>

namespace eng {
namespace {

// clang-format off
constexpr std::string_view kKeyNames[] = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
    "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F12",
    "Space", "Return", "Escape", "Tab", "Backspace", "Insert", "Delete", "Home", "End", "PageUp", "PageDown",
    "Left", "Right", "Up", "Down",
    "Left Shift", "Right Shift", "Left Ctrl", "Right Ctrl", "Left Alt", "Right Alt",
    "Keypad 0", "Keypad 1", "Keypad 2", "Keypad 3", "Keypad 4", "Keypad 5", "Keypad 6", "Keypad 7", "Keypad 8",
    "Keypad 9", "Keypad Enter", "Keypad +", "Keypad -",
    ".", "/", ";", "'", "[", "]",
};
// F11 is left out on purpose: it always toggles fullscreen.

struct Alias {
  // `name` is returned as it stands, with no second lookup, so it must be spelled exactly as in
  // kKeyNames.
  std::string_view alias, name;
};
constexpr Alias kKeyAliases[] = {
    {"Enter", "Return"}, {"Esc", "Escape"}, {"Spacebar", "Space"}, {"LShift", "Left Shift"},
    {"RShift", "Right Shift"}, {"LCtrl", "Left Ctrl"}, {"RCtrl", "Right Ctrl"}, {"Del", "Delete"},
};

constexpr std::string_view kPadButtons[] = {
    "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick", "leftshoulder", "rightshoulder",
    "dpup", "dpdown", "dpleft", "dpright",
};
// clang-format on

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool SameName(std::string_view a, std::string_view b) {
  // Equal lengths let the loop below index `b` with positions taken from `a`.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

std::string CanonicalKeyName(std::string_view name) {
  for (std::string_view k : kKeyNames)
    if (SameName(k, name)) return std::string(k);
  // Reached only when no canonical name matched: "esc" fails above, matches "Esc" here and comes
  // back as "Escape".
  for (const Alias& a : kKeyAliases)
    if (SameName(a.alias, name)) return std::string(a.name);
  return {};
}

std::string CanonicalPadButtonName(std::string_view name) {
  for (std::string_view b : kPadButtons)
    if (SameName(b, name)) return std::string(b);
  return {};
}

// `index` must be below KeyNameCount(), as nothing checks it here. The view points at a string
// literal, so it stays valid for the whole run.
std::string_view KeyNameAt(std::size_t index) { return kKeyNames[index]; }
std::size_t KeyNameCount() { return std::size(kKeyNames); }
std::string_view PadButtonNameAt(std::size_t index) { return kPadButtons[index]; }
std::size_t PadButtonNameCount() { return std::size(kPadButtons); }

}  // namespace eng
