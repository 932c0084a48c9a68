/*
 * Looks up parts of a loaded rig by name with linear scans that stop at the first match, and turns
 * linear progress between two keys into eased progress.
 */
#include "engine/anim/skeleton_data.h"

#include <algorithm>

namespace eng {

int SlotData::FindAttachment(std::string_view attachmentName) const {
  for (std::size_t i = 0; i < attachments.size(); ++i)
    if (attachments[i].name == attachmentName) return static_cast<int>(i);
  return -1;
}

float AnimationClip::Ease(const Key& key, float t) const {
  switch (key.curveKind) {
    case CurveKind::Linear: return t;
    case CurveKind::Stepped: return 0;
    case CurveKind::Bezier: break;
  }
  const float* samples = bezier.data() + static_cast<std::size_t>(key.curve) * kBezierSamples;
  const float x = std::clamp(t, 0.0f, 1.0f) * (kBezierSamples - 1);
  // With 17 samples, t = 0.5 gives x = 8, exactly sample 8. At t = 1, x is 16 and the min holds i
  // at 15, so that samples[i + 1] stays inside this curve's table and the blend lands on the last
  // sample.
  const int i = std::min(static_cast<int>(x), kBezierSamples - 2);
  return Lerp(samples[i], samples[i + 1], x - static_cast<float>(i));
}

int SkeletonData::FindBone(std::string_view boneName) const {
  for (std::size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == boneName) return static_cast<int>(i);
  return -1;
}

int SkeletonData::FindSlot(std::string_view slotName) const {
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == slotName) return static_cast<int>(i);
  return -1;
}

const AnimationClip* SkeletonData::FindClip(std::string_view clipName) const {
  for (const auto& c : clips)
    if (c.name == clipName) return &c;
  return nullptr;
}

}  // namespace eng
