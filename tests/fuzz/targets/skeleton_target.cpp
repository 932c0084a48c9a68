// A rig's JSON file, as a designer or a damaged download could leave it.
#include <string_view>

#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_loader.h"
#include "fuzz/fuzz_targets.h"

namespace wbfuzz {

int Skeleton(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  eng::SkeletonLoadResult r = eng::SkeletonLoader::Parse(text, "fuzz.json");
  if (!r) {
    if (r.error.rfind("fuzz.json", 0) != 0) __builtin_trap();  // a refusal names the file
    return 0;
  }
  // A file the loader took must pose cleanly: every clip at its start, middle, end and past it.
  eng::Skeleton skeleton(r.data);
  for (const eng::AnimationClip& clip : r.data->clips) {
    for (float t : {0.0f, clip.duration * 0.5f, clip.duration, clip.duration * 2.0f + 0.01f}) {
      skeleton.ApplyClip(clip, t);
      skeleton.UpdateWorldTransform();
    }
  }
  skeleton.setFlipX(true);
  skeleton.UpdateWorldTransform();
  return 0;
}

}  // namespace wbfuzz
