#pragma once
// SkeletonLoader: reads a rig from its JSON file (format: assets/skeletons/README.md).
//
// A file is taken whole or not at all: any fault (malformed JSON, a wrong type, an unknown bone
// or slot, a clip of zero length, a key or event outside its clip, an unknown field) refuses the
// file with a message that names the file and the offending field, e.g.
//   "bad.json: slots[2].bone: unknown bone \"forearm\"".

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/skeleton_data.h"

namespace eng {

struct SkeletonLoadResult {
  std::shared_ptr<const SkeletonData> data;  // null when the file was refused
  std::string error;                         // why, naming the file and the field

  explicit operator bool() const { return data != nullptr; }
};

class SkeletonLoader {
 public:
  /// Parses rig JSON `text`; `sourceName` (usually the file path) starts every error message.
  static SkeletonLoadResult Parse(std::string_view text, std::string_view sourceName);
  /// Reads and parses the file at `path` (as given: no asset-root lookup here).
  static SkeletonLoadResult LoadFile(const std::string& path);
};

}  // namespace eng
