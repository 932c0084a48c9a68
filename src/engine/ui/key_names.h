#pragma once
// The key and gamepad button names a binding may use. They are the platform's own names (what
// SDL calls them), so the config parser can check a binding without the platform.

#include <string>
#include <string_view>

namespace eng {

/// The canonical spelling of a key name ("space" -> "Space", alias "Esc" -> "Escape"), or empty
/// when it names no key we accept.
std::string CanonicalKeyName(std::string_view name);
/// The canonical gamepad button name ("A" -> "a", "DPLeft" -> "dpleft"), or empty.
std::string CanonicalPadButtonName(std::string_view name);
/// ASCII case-insensitive equality.
bool SameName(std::string_view a, std::string_view b);

/// Every accepted key name, canonical spelling (tests check them against the platform).
std::string_view KeyNameAt(std::size_t index);
std::size_t KeyNameCount();
std::string_view PadButtonNameAt(std::size_t index);
std::size_t PadButtonNameCount();

}  // namespace eng
