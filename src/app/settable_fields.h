#pragma once
// The saved fields of the game state a command line may set before a battle (--set NAME=VALUE),
// each with the range a save can hold.

#include <string>
#include <string_view>
#include <vector>

namespace app {

/// Assigns "FIELD=VALUE" (an array field takes comma-separated values, one per entry).
/// Returns an empty string on success, else the message to print.
std::string ApplySetting(std::string_view assignment);

/// Every settable field as it is now, as "FIELD=VALUE" (a replay restores the state from them).
std::vector<std::string> CurrentSettings();

/// The settable field names, comma-separated (for the usage text and errors).
std::string SettableFieldNames();

}  // namespace app
