#pragma once
// Where the player's own files live, reading a small settings file safely, and writing a file
// so that a crash or a full disk leaves the old one whole.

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

/// Writes `text` to `path` through a temporary file beside it, synced, then renamed over it: a
/// crash or a failed write leaves the old file or the new one, never half of either. False with
/// `error` set ("cannot write <file>: why") when it cannot; no temporary is left behind.
bool WriteFileAtomically(const std::string& path, std::string_view text, std::string& error);

}  // namespace eng
