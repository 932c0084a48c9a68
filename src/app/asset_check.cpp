/*
 * Settles the data folder the rig cache reads from and proves its rigs loadable before play.
 * LoadAssets fixes the root first, since the later steps take their paths from the cache, then
 * tries the rigs found in skeletons/, then the rigs and clips the game asks for by name. The first
 * failure ends the check with one message in `error`; success leaves `error` as it was.
 */
#include "app/asset_check.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <filesystem>
#include <system_error>
#include <vector>

#include "content/rig_needs.h"
#include "engine/anim/skeleton_cache.h"

namespace app {

bool LoadAssets(const std::string& root, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!root.empty()) {
    eng::SkeletonCache::SetAssetRoot(root);
  } else if (!fs::is_directory(eng::SkeletonCache::assetRoot(), ec)) {
    // Not run from the build tree: the installed layout keeps the data beside bin/ (see the
    // install rules of src/app).
    const fs::path installed = fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "share/wavebreaker";
    // A failed read_symlink gives an empty path, which would make `installed` a folder under the
    // working directory, so `ec` is tested first. For a binary at /opt/g/bin/game the folder tried
    // is /opt/g/share/wavebreaker.
    if (!ec && fs::is_directory(installed / "skeletons", ec)) eng::SkeletonCache::SetAssetRoot(installed.string());
  }
  const fs::path folder = eng::SkeletonCache::assetRoot();
  if (!fs::is_directory(folder, ec)) {
    error = "the data folder " + folder.string() + " is missing (moved, or not installed?); --assets DIR names another";
    return false;
  }
  const fs::path rigs = folder / "skeletons";
  std::vector<fs::path> files;
  for (fs::directory_iterator it(rigs, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".json") files.push_back(it->path());
  // A listing that breaks off leaves `ec` set, so a partial list is refused rather than taken for
  // the full set.
  if (ec || files.empty()) {
    error = "no rigs (skeletons/*.json) in the data folder " + folder.string() + (ec ? ": " + ec.message() : "");
    return false;
  }
  // Directory order is unspecified; sorting makes the same damaged folder name the same rig each
  // time.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    eng::SkeletonLoadResult r = eng::SkeletonCache::TryLoad(file.string());
    if (!r) {
      error = "a rig cannot be used: " + r.error;
      return false;
    }
  }
  // A rig or clip the game plays that is not there would only show as an error at every spawn.
  for (const content::RigNeed& need : content::NeededRigs()) {
    const fs::path file = folder / need.rig;
    if (!fs::is_regular_file(file, ec)) {
      error = "a rig the game needs is missing: " + file.string();
      return false;
    }
    eng::SkeletonLoadResult r = eng::SkeletonCache::TryLoad(file.string());
    if (!r) {
      error = "a rig cannot be used: " + r.error;
      return false;
    }
    for (std::string_view clip : need.clips)
      if (!r.data->FindClip(clip)) {
        error = "a rig lacks a clip the game plays: " + file.string() + " has no clip \"" + std::string(clip) + "\"";
        return false;
      }
  }
  return true;
}

}  // namespace app
