#pragma once
// Writes the player's settings file in the format the reader takes (config.h), so the options
// panel and a hand edit share one file: whatever was saved last, by either, wins at the next start.

#include <string>

#include "engine/ui/config.h"

namespace eng {

/// The whole file for `config`: every setting on its own `key = value` line.
std::string ConfigText(const Config& config);

/// Writes `config` to `path` through a temporary file beside it and a rename, so a crash leaves
/// the old file or the new one, never half of either. Makes the folder when missing. False with
/// `error` set when the file cannot be written (the old one is then untouched).
bool WriteConfigFile(const Config& config, const std::string& path, std::string& error);

}  // namespace eng
