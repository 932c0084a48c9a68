/*
 * Looks for the data beside the running binary first, then in the source tree.
 */
#include "app/asset_root.h"

#include <filesystem>
#include <system_error>

#ifndef WB_SOURCE_ASSETS_DIR
#define WB_SOURCE_ASSETS_DIR ""
#endif

namespace app {

std::string FindAssetRoot(const std::string& argv0) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) exe = fs::absolute(argv0, ec);
  if (!exe.empty()) {
    // The first parent drops the file name and the second the folder holding it: /opt/x/bin/game
    // gives /opt/x/share/wavebreaker.
    const fs::path installed = exe.parent_path().parent_path() / "share" / "wavebreaker";
    if (fs::is_directory(installed / "skeletons", ec)) return installed.string();
  }
  const fs::path source = WB_SOURCE_ASSETS_DIR;
  if (!source.empty() && fs::is_directory(source, ec)) return source.string();
  return {};
}

}  // namespace app
