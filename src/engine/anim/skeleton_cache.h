#pragma once
// SkeletonCache: loaded rigs by path, so every enemy of a kind shares one SkeletonData.
//
// Relative paths ("skeletons/test_rig.json") are looked up under the asset root (the source
// tree's assets/ unless the app sets the installed one). A refused file is logged with its reason
// and answers null; it is not cached, so a fixed file loads on the next try.

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/skeleton_data.h"
#include "engine/anim/skeleton_loader.h"

namespace eng {

class SkeletonCache {
 public:
  /// The rig at `path`, loaded on first use; null (and an error in the log) when refused.
  static std::shared_ptr<const SkeletonData> Load(std::string_view path);
  /// As Load, but hands back the refusal instead of logging it.
  static SkeletonLoadResult TryLoad(std::string_view path);
  /// Forgets every cached rig (skeletons that hold one keep it alive).
  static void Clear();
  static std::size_t size();

  /// Folder that relative paths start from.
  static void SetAssetRoot(std::string root);
  static const std::string& assetRoot();
  /// `path` as the cache reads it: unchanged when absolute, else under the asset root.
  static std::string Resolve(std::string_view path);
};

}  // namespace eng
