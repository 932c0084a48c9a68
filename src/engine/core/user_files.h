#pragma once
// Where the player's own files live, and reading a small settings file safely.

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

/// `$<xdgVariable>` when it is an absolute path (the XDG rule: a relative one is ignored), else
/// the home folder (HOME, else the password entry) followed by `/<underHome>`. Empty when there
/// is no home to be found: never a folder relative to wherever the game was started.
std::string UserFolder(const char* xdgVariable, std::string_view underHome);

struct SettingsFileText {
  bool found = false;   // false: no file at the path (the defaults hold, nothing to report)
  std::string text;     // the whole file, its UTF-8 byte order mark dropped
  std::string problem;  // "<path>: why" when the file is there but was not read
};

/// Settings files are a few lines: this is more than any holds.
inline constexpr std::size_t kMostSettingsFileBytes = 64 * 1024;

/// Reads the settings file at `path`. Only a regular file of at most kMostSettingsFileBytes is
/// read: a FIFO would block the start and a device such as /dev/zero never end.
SettingsFileText ReadSettingsFile(const std::string& path);

}  // namespace eng
