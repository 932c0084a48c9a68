#include "engine/anim/skeleton_cache.h"

#include <map>

#include "engine/core/log.h"

#ifndef WB_SOURCE_ASSETS_DIR
#define WB_SOURCE_ASSETS_DIR "assets"
#endif

namespace eng {
namespace {

struct CacheState {
  std::string root = WB_SOURCE_ASSETS_DIR;
  std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> rigs;
};

CacheState& State() {
  static CacheState state;
  return state;
}

}  // namespace

SkeletonLoadResult SkeletonCache::TryLoad(std::string_view path) {
  const std::string resolved = Resolve(path);
  auto& rigs = State().rigs;
  if (auto it = rigs.find(resolved); it != rigs.end()) return {it->second, {}};
  SkeletonLoadResult result = SkeletonLoader::LoadFile(resolved);
  if (result) rigs.emplace(resolved, result.data);
  return result;
}

std::shared_ptr<const SkeletonData> SkeletonCache::Load(std::string_view path) {
  SkeletonLoadResult result = TryLoad(path);
  if (!result) log::Error("skeleton refused: ", result.error);
  return result.data;
}

void SkeletonCache::Clear() { State().rigs.clear(); }
std::size_t SkeletonCache::size() { return State().rigs.size(); }

void SkeletonCache::SetAssetRoot(std::string root) { State().root = std::move(root); }
const std::string& SkeletonCache::assetRoot() { return State().root; }

std::string SkeletonCache::Resolve(std::string_view path) {
  if (!path.empty() && path.front() == '/') return std::string(path);
  std::string out = State().root;
  if (!out.empty() && out.back() != '/') out += '/';
  out += path;
  return out;
}

}  // namespace eng
