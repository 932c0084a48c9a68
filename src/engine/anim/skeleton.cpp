/*
 * Turns a clip and a time into bone transforms and slot looks, doing the work late. A pose fills
 * the local transforms and slot poses from the setup data and the clip's timelines; world
 * transforms are then built from parent to child, with bone overrides taking the place of posed
 * values. A bone whose stamp equals the update counter is already worked out, so the single-chain
 * path and the full pass share results. Methods that change a pose or a bone override first settle
 * a pending world update, which must still see the old inputs.
 */
#include "engine/anim/skeleton.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <memory>
#include <type_traits>

namespace eng {
namespace {

/// The value of a bone or colour timeline at `time`, eased between the keys around it.
void Sample(const AnimationClip& clip, const Timeline& tl, float time, float out[4]) {
  // The list must hold at least one key. Times outside the keys take the nearest end key, so the
  // search below has a key on both sides.
  const auto& keys = tl.keys;
  if (time <= keys.front().time || keys.size() == 1) {
    std::copy(keys.front().v, keys.front().v + 4, out);
    return;
  }
  if (time >= keys.back().time) {
    std::copy(keys.back().v, keys.back().v + 4, out);
    return;
  }
  // Finds the first key strictly later than `time`. With keys at 0, 1 and 3 and a time of 2, k0 is
  // at 1, k1 at 3, and the share passed to the easing is 0.5.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  const Key& k1 = *next;
  const Key& k0 = *(next - 1);
  const float span = k1.time - k0.time;
  const float e = clip.Ease(k0, span > 0 ? (time - k0.time) / span : 1.0f);
  for (int i = 0; i < 4; ++i) out[i] = Lerp(k0.v[i], k1.v[i], e);
}

// Where each list starts in the block, for `count` items of T after `at` bytes.
template <class T>
std::size_t Place(std::size_t& at, std::size_t count) {
  // Rounds up to T's alignment first: from byte 10, three 4-byte items aligned to 4 start at 12
  // and leave `at` at 24.
  const std::size_t start = (at + alignof(T) - 1) / alignof(T) * alignof(T);
  at = start + sizeof(T) * count;
  return start;
}

// Value-constructs the items in the raw block, so plain numbers such as the stamps start at zero.
// The span does not own them.
template <class T>
std::span<T> Build(std::byte* block, std::size_t start, std::size_t count) {
  T* first = reinterpret_cast<T*>(block + start);
  std::uninitialized_value_construct_n(first, count);
  return {first, count};
}

}  // namespace

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  assert(data_ && "a skeleton needs its data");
  const std::size_t bones = data_->bones.size(), slots = data_->slots.size();
  std::size_t points = 0;
  for (const SlotData& slot : data_->slots)
    for (const Attachment& a : slot.attachments) points += a.kind == AttachmentKind::Point ? 1 : 0;
  std::size_t size = 0;
  // Each initializer moves `size` on before the next one runs, so the lists follow one another and
  // `size` ends as the whole block's length. The counts and types here must match those given to
  // Build below.
  const std::size_t locals = Place<BoneLocal>(size, bones), states = Place<BoneState>(size, bones),
                    worlds = Place<Affine>(size, bones), stamps = Place<std::uint32_t>(size, bones),
                    chain = Place<int>(size, bones),
                    poses = Place<SlotPose>(size, slots), slotStates = Place<SlotState>(size, slots),
                    pointRefs = Place<PointRef>(size, points);
  // Offsets are aligned relative to the block's start, which itself has only the default alignment
  // of new.
  static_assert(alignof(SlotState) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__ &&
                alignof(Affine) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
  block_ = std::make_unique_for_overwrite<std::byte[]>(size);
  std::byte* b = block_.get();
  locals_ = Build<BoneLocal>(b, locals, bones);
  bones_ = Build<BoneState>(b, states, bones);
  worlds_ = Build<Affine>(b, worlds, bones);
  worldStamp_ = Build<std::uint32_t>(b, stamps, bones);
  chain_ = Build<int>(b, chain, bones);
  slotPoses_ = Build<SlotPose>(b, poses, slots);
  slots_ = Build<SlotState>(b, slotStates, slots);
  points_ = Build<PointRef>(b, pointRefs, points);
  std::size_t p = 0;
  for (const SlotData& slot : data_->slots)
    for (const Attachment& a : slot.attachments)
      if (a.kind == AttachmentKind::Point) points_[p++] = {a.name, slot.bone, a.a, a.rotation};
  PoseAndUpdate(nullptr, 0);
}

Skeleton::~Skeleton() {
  static_assert(std::is_trivially_destructible_v<BoneLocal> && std::is_trivially_destructible_v<BoneState> &&
                    std::is_trivially_destructible_v<Affine> && std::is_trivially_destructible_v<SlotPose> &&
                    std::is_trivially_destructible_v<PointRef>,
                "only the slots' states need destroying");
  // The block frees bytes without running destructors, so the slot states are destroyed here,
  // while the block is still alive.
  std::destroy(slots_.begin(), slots_.end());
}

// [SECTION] Pose ----------------------------------------------------------------------------------

void Skeleton::SetToSetupPose() {
  SettleWorlds();
  poseClip_ = nullptr;
  poseTime_ = 0;
  posePending_ = true;
}

void Skeleton::ApplyClip(const AnimationClip& clip, float time) {
  SettleWorlds();
  // Posed at once: the clip may belong to other data and not outlive this call.
  poseClip_ = &clip;
  poseTime_ = time;
  ComputePose();
  // Only the pointer is dropped. The computed pose stays and is no longer pending, so the clip is
  // not read again.
  poseClip_ = nullptr;
}

void Skeleton::PoseAndUpdate(const AnimationClip* clip, float time) {
  // Both inputs and worlds are replaced, so a pending world update needs no settling: nothing
  // can read it any more.
  assert((!clip || (clip >= data_->clips.data() && clip < data_->clips.data() + data_->clips.size())) &&
         "a lazily posed clip must be one of the skeleton's own");
  poseClip_ = clip;
  poseTime_ = time;
  posePending_ = true;
  AskWorlds();
}

void Skeleton::UpdateWorldTransform() { AskWorlds(); }

// Raising the counter makes every bone's stamp stale at once, without touching the list.
void Skeleton::AskWorlds() {
  worldsPending_ = true;
  if (++worldUpdate_ == 0) {  // after four billion updates: no bone may look worked out by chance
    std::fill(worldStamp_.begin(), worldStamp_.end(), 0u);
    worldUpdate_ = 1;
  }
}

// Starts again from the setup data each time, so the additions and multiplications below do not
// pile up from one pose to the next. Overrides and tints live in other lists and survive.
void Skeleton::ComputePose() const {
  for (std::size_t i = 0; i < locals_.size(); ++i) {
    const BoneData& d = data_->bones[i];
    locals_[i] = {d.x, d.y, d.rotation, d.scaleX, d.scaleY};
  }
  for (std::size_t i = 0; i < slotPoses_.size(); ++i) slotPoses_[i] = {data_->slots[i].color, kNotSet};
  posePending_ = false;
  if (!poseClip_) return;
  const AnimationClip& clip = *poseClip_;
  const float time = poseTime_;
  float v[4];
  for (const Timeline& tl : clip.timelines) {
    Sample(clip, tl, time, v);
    switch (tl.kind) {
      // Rotation and translation keys are offsets and scale keys are factors: a setup rotation of
      // 30 with a key of 15 gives 45, a setup scale of 2 with a key of 0.5 gives 1. Colour keys
      // replace the setup colour.
      case TimelineKind::Rotate: locals_[Index(tl.target)].rotation += v[0]; break;
      case TimelineKind::Translate:
        locals_[Index(tl.target)].x += v[0];
        locals_[Index(tl.target)].y += v[1];
        break;
      case TimelineKind::Scale:
        locals_[Index(tl.target)].scaleX *= v[0];
        locals_[Index(tl.target)].scaleY *= v[1];
        break;
      case TimelineKind::Color: slotPoses_[Index(tl.target)].animated = Color{v[0], v[1], v[2], v[3]}; break;
    }
  }
  for (const AttachmentTimeline& tl : clip.attachmentTimelines) {
    if (time < tl.keys.front().time) continue;  // before its first key the slot shows its own
    // Attachments switch without blending: with keys at 0.2 and 0.5, a time of 0.4 shows the one
    // from 0.2. The check above guarantees that `next - 1` exists.
    auto next = std::upper_bound(tl.keys.begin(), tl.keys.end(), time,
                                 [](float t, const AttachmentKey& k) { return t < k.time; });
    slotPoses_[Index(tl.slot)].keyed = (next - 1)->attachment;
  }
}

// The parent's world must already be current. A world override ignores both parent and pose, while
// a local position override still takes the posed rotation and scale.
void Skeleton::ComputeBone(std::size_t i, const Affine& root) const {
  const BoneState& b = bones_[i];
  worldStamp_[i] = worldUpdate_;
  if (b.mode == OverrideMode::World) {
    worlds_[i] = b.overrideWorld;
    return;
  }
  const BoneLocal& l = locals_[i];
  const Vec2 position = b.mode == OverrideMode::LocalPosition ? b.overridePosition : Vec2{l.x, l.y};
  const Affine local = Affine::TRS(position, l.rotation, {l.scaleX, l.scaleY});
  const int parent = data_->bones[i].parent;
  // Only parentless bones take the root; their descendants get the flip through them.
  worlds_[i] = (parent < 0 ? root : worlds_[Index(parent)]) * local;
}

void Skeleton::ComputeChain(int bone) const {
  EnsurePose();
  // Up the parents to the first one already worked out for this update, then down again.
  std::size_t length = 0;
  // If bone 4 hangs from 1, and 1 from an up-to-date 0, the list becomes 4, 1 and is worked out as
  // 1, then 4. It has room for every bone, so the longest chain fits.
  for (int b = bone; b >= 0 && worldStamp_[Index(b)] != worldUpdate_; b = data_->bones[Index(b)].parent)
    chain_[length++] = b;
  const Affine root = flipX_ ? Affine::Scaling({-1, 1}) : Affine{};
  while (length > 0) ComputeBone(Index(chain_[--length]), root);
}

void Skeleton::ComputeWorlds() const {
  EnsurePose();
  const Affine root = flipX_ ? Affine::Scaling({-1, 1}) : Affine{};
  // Index order relies on parents standing before their children in the data; otherwise a child
  // would be built on its parent's previous world. Bones that a chain has already done are
  // skipped.
  for (std::size_t i = 0; i < bones_.size(); ++i)
    if (worldStamp_[i] != worldUpdate_) ComputeBone(i, root);
  worldsPending_ = false;
}

void Skeleton::setFlipX(bool flip) {
  // Needed for correctness too: setting the same flip twice would otherwise mirror the world
  // overrides back.
  if (flip == flipX_) return;
  // The flip and the overrides change together with the worlds' update: nothing to settle.
  flipX_ = flip;
  // Overridden bones are placed in skeleton space; mirror them with everything else.
  const Affine mirror = Affine::Scaling({-1, 1});
  // Local position overrides need no change, since the mirrored root reaches them through their
  // parents.
  for (BoneState& b : bones_)
    if (b.mode == OverrideMode::World) b.overrideWorld = mirror * b.overrideWorld;
  UpdateWorldTransform();
}

// [SECTION] Bones ---------------------------------------------------------------------------------

BonePose Skeleton::bonePose(int bone) const { return Decompose(world(bone), boneLength(bone)); }

// The matrix columns are the bone's axes. Rotation comes from the x axis, so mirroring shows as a
// negative y scale: a pure horizontal flip reads as 180 degrees with scale (1, -1).
BonePose Skeleton::Decompose(const Affine& w, float length) {
  BonePose p;
  p.position = {w.tx, w.ty};
  p.rotation = std::atan2(w.b, w.a) * kRadToDeg;
  const float det = w.a * w.d - w.b * w.c;
  p.scale = {std::sqrt(w.a * w.a + w.b * w.b), std::sqrt(w.c * w.c + w.d * w.d) * (det < 0 ? -1.0f : 1.0f)};
  p.length = length * p.scale.x;
  return p;
}

// Under a world override this still gives the posed local position, not the place the bone was
// put.
Vec2 Skeleton::boneLocalPosition(int bone) const {
  const BoneState& b = bones_[Index(bone)];
  if (b.mode == OverrideMode::LocalPosition) return b.overridePosition;
  EnsurePose();
  return {locals_[Index(bone)].x, locals_[Index(bone)].y};
}

// No new world update is asked for here, so the change shows only after the next one.
void Skeleton::SetBoneLocalPosition(int bone, Vec2 position) {
  SettleWorlds();
  BoneState& b = bones_[Index(bone)];
  b.mode = OverrideMode::LocalPosition;
  b.overridePosition = position;
}

// Keeps the bone's present scale, including its mirroring: scale (2, -1) turned to 90 degrees
// gives an x axis of (0, 2) and a y axis of (1, 0).
void Skeleton::SetBoneWorld(int bone, Vec2 position, float rotation) {
  const BonePose now = bonePose(bone);
  const float r = rotation * kDegToRad, cs = std::cos(r), sn = std::sin(r);
  SetBoneWorld(bone, Affine{cs * now.scale.x, sn * now.scale.x, -sn * now.scale.y, cs * now.scale.y, position.x,
                            position.y});
}

// The override outlasts later poses, until it is cleared or replaced.
void Skeleton::SetBoneWorld(int bone, const Affine& world) {
  SettleWorlds();
  BoneState& b = bones_[Index(bone)];
  b.mode = OverrideMode::World;
  b.overrideWorld = world;
}

void Skeleton::ClearBoneOverride(int bone) {
  SettleWorlds();
  bones_[Index(bone)].mode = OverrideMode::None;
}

void Skeleton::ClearBoneOverrides() {
  SettleWorlds();
  for (BoneState& b : bones_) b.mode = OverrideMode::None;
}

// [SECTION] Slots ---------------------------------------------------------------------------------

Color Skeleton::slotColor(int slot) const {
  EnsurePose();
  return slotPoses_[Index(slot)].animated * slots_[Index(slot)].tint;
}

const Attachment* Skeleton::slotAttachment(int slot) const {
  const SlotState& s = slots_[Index(slot)];
  // The slot's override wins, then the clip's key, then the setup choice. The pose is worked out
  // only when there is no override.
  int choice = s.overridden;
  if (choice == kNotSet) {
    EnsurePose();
    const int keyed = slotPoses_[Index(slot)].keyed;
    choice = keyed != kNotSet ? keyed : data_->slots[Index(slot)].attachment;
  }
  if (choice == kCustom) return s.custom;
  // A negative choice, whether keyed or overridden, shows nothing.
  if (choice < 0) return nullptr;
  return &data_->slots[Index(slot)].attachments[Index(choice)];
}

bool Skeleton::SetAttachment(int slot, std::string_view name) {
  // An empty name hides the slot, which differs from clearing the override. An unknown name
  // changes nothing and returns false.
  if (name.empty()) {
    slots_[Index(slot)].overridden = -1;
    return true;
  }
  const int a = data_->slots[Index(slot)].FindAttachment(name);
  if (a < 0) return false;
  slots_[Index(slot)].overridden = a;
  return true;
}

void Skeleton::SetRegionAttachment(int slot, std::string_view sprite, Vec2 size, Vec2 offset, float rotation) {
  SlotState& s = slots_[Index(slot)];
  s.own.kind = AttachmentKind::Region;
  s.own.name.assign(sprite);
  s.own.sprite.assign(sprite);
  s.own.size = size;
  s.own.a = offset;
  s.own.rotation = rotation;
  s.own.color = Color::White();
  // Points into the same slot state, so the attachment lives as long as the skeleton.
  s.custom = &s.own;
  s.overridden = kCustom;
}

// Keeps only the address: the attachment must outlive its use by this slot.
void Skeleton::SetSharedAttachment(int slot, const Attachment& attachment) {
  SlotState& s = slots_[Index(slot)];
  s.custom = &attachment;
  s.overridden = kCustom;
}

void Skeleton::ClearAttachmentOverride(int slot) { slots_[Index(slot)].overridden = kNotSet; }

// [SECTION] Points --------------------------------------------------------------------------------

int Skeleton::FindPoint(std::string_view name) const {
  // Points come first, so a point hides a bone of the same name. Bones are numbered after them:
  // with 3 points, bone 2 is returned as 5.
  for (std::size_t i = 0; i < points_.size(); ++i)
    if (points_[i].name == name) return static_cast<int>(i);
  const int bone = data_->FindBone(name);
  return bone < 0 ? -1 : static_cast<int>(points_.size()) + bone;
}

// Undoes that numbering, so 5 becomes bone 2 with no offset. The -1 of a failed search must not be
// passed in.
Skeleton::PointRef Skeleton::Point(int point) const {
  if (Index(point) < points_.size()) return points_[Index(point)];
  const int bone = point - static_cast<int>(points_.size());
  return {data_->bones[Index(bone)].name, bone, {}, 0};
}

Vec2 Skeleton::pointPosition(int point) const {
  const PointRef p = Point(point);
  return world(p.bone).Apply(p.offset);
}

float Skeleton::pointRotation(int point) const {
  const PointRef p = Point(point);
  // Turns a direction through the matrix instead of adding angles, so mirroring counts: 30 degrees
  // on an unrotated, flipped root bone comes out as 150.
  const Vec2 dir = world(p.bone).ApplyVector(Rotate({1, 0}, p.rotation));
  return std::atan2(dir.y, dir.x) * kRadToDeg;
}

}  // namespace eng
