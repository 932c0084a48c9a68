#include "engine/store/save_file.h"

#include "engine/core/user_files.h"
#include "engine/store/sqlite_store.h"

namespace eng {

std::string DefaultSavePath() {
  std::string base = UserFolder("XDG_DATA_HOME", ".local/share");
  if (base.empty()) base = "./.local/share";  // no home at all: beside the game rather than nowhere
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base + "/wavebreaker/save.db";
}

std::unique_ptr<KeyValueStore> OpenSaveStore(const std::string& path) {
  SqliteStore::OpenResult opened = SqliteStore::Open(path);
  if (opened.store) return std::move(opened.store);
  // Open has logged why and that progress will not be kept; the game runs from the initial values.
  return std::make_unique<MemoryStore>();
}

}  // namespace eng
