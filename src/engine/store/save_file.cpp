#include "engine/store/save_file.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "engine/store/sqlite_store.h"

namespace eng {

std::string DefaultSavePath() {
  std::string base;
  // The XDG rules: a relative XDG_DATA_HOME is to be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
    base = xdg;
  } else {
    std::string home;
    if (const char* h = std::getenv("HOME"); h && h[0] != '\0') {
      home = h;
    } else {
      passwd entry{};
      passwd* found = nullptr;
      std::vector<char> buffer(16384);
      if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        home = found->pw_dir;
    }
    if (home.empty()) home = ".";
    base = home + "/.local/share";
  }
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
