#pragma once
// Where the save lives and how the app opens it.
//
//   auto store = eng::OpenSaveStore(savePath.empty() ? eng::DefaultSavePath() : savePath);
//   eng::KeyValueStore::SetDefault(store.get());  // keep `store` alive while the game runs

#include <memory>
#include <string>

#include "engine/store/key_value_store.h"

namespace eng {

/// `$XDG_DATA_HOME/wavebreaker/save.db`; without an absolute XDG_DATA_HOME,
/// `~/.local/share/wavebreaker/save.db` (HOME, else the password entry).
std::string DefaultSavePath();

/// The save file at `path` (see SqliteStore::Open: created when absent, moved aside and started
/// anew when unreadable). When no file can be opened or created at all, a MemoryStore (Open has
/// logged that this session's progress will not be kept). Never null.
std::unique_ptr<KeyValueStore> OpenSaveStore(const std::string& path);

}  // namespace eng
