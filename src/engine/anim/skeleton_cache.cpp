#include "engine/anim/skeleton_cache.h"

#include <map>

#include "engine/core/log.h"

#ifndef WB_SOURCE_ASSETS_DIR
#define WB_SOURCE_ASSETS_DIR "assets"
#endif

namespace eng {
namespace {

using RigMap = std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>>;

struct CacheState {
  std::string root = WB_SOURCE_ASSETS_DIR;
  RigMap rigs;  // by resolved path
  // The same rigs by the path as asked for under the current root: every enemy built asks for
  // its rig, and this finds it without making the resolved path.
  RigMap asked;
};

CacheState& State() {
  static CacheState state;
  return state;
}

}  // namespace

SkeletonLoadResult SkeletonCache::TryLoad(std::string_view path) {
  CacheState& state = State();
  if (auto it = state.asked.find(path); it != state.asked.end()) return {it->second, {}};
  const std::string resolved = Resolve(path);
  auto& rigs = state.rigs;
  if (auto it = rigs.find(resolved); it != rigs.end()) {
    state.asked.emplace(path, it->second);
    return {it->second, {}};
  }
  SkeletonLoadResult result = SkeletonLoader::LoadFile(resolved);
  if (result) {
    rigs.emplace(resolved, result.data);
    state.asked.emplace(path, result.data);
  }
  return result;
}

std::shared_ptr<const SkeletonData> SkeletonCache::Load(std::string_view path) {
  SkeletonLoadResult result = TryLoad(path);
  if (!result) log::Error("skeleton refused: ", result.error);
  return result.data;
}

void SkeletonCache::Clear() {
  State().rigs.clear();
  State().asked.clear();
}
std::size_t SkeletonCache::size() { return State().rigs.size(); }

void SkeletonCache::SetAssetRoot(std::string root) {
  State().root = std::move(root);
  State().asked.clear();  // relative paths now mean other files
}
const std::string& SkeletonCache::assetRoot() { return State().root; }

std::string SkeletonCache::Resolve(std::string_view path) {
  if (!path.empty() && path.front() == '/') return std::string(path);
  std::string out = State().root;
  if (!out.empty() && out.back() != '/') out += '/';
  out += path;
  return out;
}

}  // namespace eng
