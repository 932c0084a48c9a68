#pragma once
// Skeleton: the live pose of one rig, computed without any display.
//
// [SECTION] index
//   Pose          ApplyClip (bones from rest + keys), UpdateWorldTransform, flip
//   Bones         world transforms in skeleton space; overrides from outside (ragdolls, scatter)
//   Slots         colour (clip colour x slot tint) and the attachment shown
//   Points        named points (bones and "point" attachments) whose position can be read
//
// Skeleton space has its origin at the rig's root (the feet) and is mirrored when flipX is set;
// the owner maps it into the world with its object's transform.
//
// What shows in a slot, highest first: an attachment set from outside (SetAttachment,
// SetRegionAttachment) until ClearAttachmentOverride; else the current clip's attachment key;
// else the slot's default. A slot's colour is the clip's colour key (or the slot's colour)
// times the tint set from outside, which lasts across clips.

#include <memory>
#include <span>
#include <string_view>

#include "engine/anim/skeleton_data.h"
#include "engine/core/painter.h"

namespace eng {

/// A bone as placed: position, rotation (degrees) and scale of its x and y axes; length already
/// scaled. A mirrored bone has a negative y scale.
struct BonePose {
  Vec2 position{};
  float rotation = 0;
  Vec2 scale{1, 1};
  float length = 0;
};

class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);
  ~Skeleton();
  Skeleton(const Skeleton&) = delete;
  Skeleton& operator=(const Skeleton&) = delete;

  const SkeletonData& data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }

  // --- Pose --------------------------------------------------------------------------------
  /// Bones to their rest pose, slot colours and keyed attachments to the slots' own.
  void SetToSetupPose();
  /// Poses bones and slots from `clip` at `time` seconds (0..duration): keyed properties only,
  /// every other bone at rest.
  void ApplyClip(const AnimationClip& clip, float time);
  /// Recomputes every bone's transform in skeleton space from the local pose and overrides.
  void UpdateWorldTransform();
  /// ApplyClip (SetToSetupPose for a null clip) then UpdateWorldTransform, done only when the
  /// pose is first read: a skeleton nobody draws or asks costs nothing. `clip` must be one of
  /// this skeleton's data's clips (it is kept by address).
  void PoseAndUpdate(const AnimationClip* clip, float time);

  bool flipX() const { return flipX_; }
  /// Mirrors the pose left-right about the root; world transforms follow at once.
  void setFlipX(bool flip);

  // --- Bones -------------------------------------------------------------------------------
  int boneCount() const { return static_cast<int>(bones_.size()); }
  int FindBone(std::string_view name) const { return data_->FindBone(name); }
  /// The bone's transform in skeleton space (as of the last UpdateWorldTransform).
  const Affine& boneWorld(int bone) const { return world(bone); }
  std::span<const Affine> boneWorlds() const { return worlds(); }
  BonePose bonePose(int bone) const;
  /// Splits a bone transform into a BonePose; `length` is the bone's unscaled length.
  static BonePose Decompose(const Affine& world, float length);
  float boneLength(int bone) const { return data_->bones[Index(bone)].length; }
  /// The bone's animated position in its parent's space.
  Vec2 boneLocalPosition(int bone) const;

  /// Holds the bone at `position` in its parent's space instead of its animated one.
  void SetBoneLocalPosition(int bone, Vec2 position);
  /// Holds the bone at `position` and `rotation` (degrees) in skeleton space, keeping its scale
  /// and handedness; its children follow it. For ragdolls driving the pose from bodies.
  void SetBoneWorld(int bone, Vec2 position, float rotation);
  /// The same with a full transform in skeleton space.
  void SetBoneWorld(int bone, const Affine& world);
  void ClearBoneOverride(int bone);
  void ClearBoneOverrides();
  bool hasBoneOverride(int bone) const { return bones_[Index(bone)].mode != OverrideMode::None; }

  // --- Slots -------------------------------------------------------------------------------
  int slotCount() const { return static_cast<int>(slots_.size()); }
  int FindSlot(std::string_view name) const { return data_->FindSlot(name); }
  /// Clip colour (or the slot's own) times the slot tint.
  Color slotColor(int slot) const;
  Color slotTint(int slot) const { return slots_[Index(slot)].tint; }
  /// Multiplies the slot's colour until changed again; survives clip changes.
  void setSlotTint(int slot, Color tint) { slots_[Index(slot)].tint = tint; }
  /// The attachment that shows in `slot`, or null when it is empty.
  const Attachment* slotAttachment(int slot) const;
  /// Shows the slot's attachment named `name`, or nothing when `name` is empty. False (and the
  /// slot unchanged) when the slot has no such attachment.
  bool SetAttachment(int slot, std::string_view name);
  /// Shows a region of the atlas sprite `sprite`, `size` world units, centred at `offset` in the
  /// bone's space and turned by `rotation` degrees. Allocates only when a longer name arrives.
  void SetRegionAttachment(int slot, std::string_view sprite, Vec2 size, Vec2 offset = {}, float rotation = 0);
  /// Shows `attachment` as it is, owned by the caller, who keeps it alive and unchanged while it
  /// shows: one region shared by many skeletons, shown without copying its names.
  void SetSharedAttachment(int slot, const Attachment& attachment);
  /// Back to the clip's or the slot's own attachment.
  void ClearAttachmentOverride(int slot);

  // --- Points ------------------------------------------------------------------------------
  /// A point by name: a "point" attachment of any slot first, else a bone. -1 when absent. The
  /// point attachments are numbered first, in slot order, then every bone.
  int FindPoint(std::string_view name) const;
  /// The point's position in skeleton space.
  Vec2 pointPosition(int point) const;
  /// The point's direction in skeleton space, degrees.
  float pointRotation(int point) const;

 private:
  enum class OverrideMode : std::uint8_t { None, LocalPosition, World };
  static constexpr int kNotSet = -2;  // attachment choice: nothing chosen at this level
  static constexpr int kCustom = -3;  // attachment choice: the slot's runtime region (`custom`)

  // What the clip sets (a bone's local pose, a slot's colour and keyed attachment) is kept apart
  // from what is set from outside: the clip's part may be posed late, on first read.
  struct BoneLocal {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  };
  struct BoneState {
    OverrideMode mode = OverrideMode::None;
    Vec2 overridePosition{};
    Affine overrideWorld;
  };
  struct SlotPose {
    Color animated = Color::White();
    int keyed = kNotSet;  // from the clip this frame
  };
  struct SlotState {
    Color tint = Color::White();
    int overridden = kNotSet;  // from outside
    const Attachment* custom = nullptr;  // `own`, or one shared by the caller
    Attachment own;
  };
  struct PointRef {
    std::string_view name;
    int bone = 0;
    Vec2 offset{};
    float rotation = 0;
  };

  static std::size_t Index(int i) { return static_cast<std::size_t>(i); }

  // The pose and the world transforms are worked out when first read after a change, from
  // inputs that are left alone until then: whatever changes an input first settles a pending
  // world update, so a read gives what an update at once would have given.
  // A single bone (a point asked for) works out only its chain of parents.
  std::span<const Affine> worlds() const {
    if (worldsPending_) ComputeWorlds();
    return worlds_;
  }
  const Affine& world(int bone) const {
    if (worldsPending_ && worldStamp_[Index(bone)] != worldUpdate_) ComputeChain(bone);
    return worlds_[Index(bone)];
  }
  void SettleWorlds() const {
    if (worldsPending_) ComputeWorlds();
  }
  void EnsurePose() const {
    if (posePending_) ComputePose();
  }
  void AskWorlds();
  void ComputePose() const;
  void ComputeBone(std::size_t bone, const Affine& root) const;
  void ComputeChain(int bone) const;
  void ComputeWorlds() const;
  PointRef Point(int point) const;

  std::shared_ptr<const SkeletonData> data_;
  // Every list below lives in one block sized from the data, made once: a new enemy's skeleton
  // is one allocation, not one per list. The lists hold no pointers of their own, save the
  // slots' own runtime regions, which are built and destroyed in place. (A span is a view: the
  // pose that const reads work out late is written through the spans below.)
  std::unique_ptr<std::byte[]> block_;
  std::span<BoneLocal> locals_;
  std::span<BoneState> bones_;
  std::span<Affine> worlds_;  // each bone's transform in skeleton space, contiguous for ghost snapshots
  std::span<std::uint32_t> worldStamp_;  // per bone: the pending update it is worked out for
  std::span<int> chain_;                 // room for ComputeChain's walk up the parents
  std::span<SlotPose> slotPoses_;
  std::span<SlotState> slots_;
  std::span<PointRef> points_;  // the point attachments (the bones follow them in the numbering)
  bool flipX_ = false;
  const AnimationClip* poseClip_ = nullptr;  // the pose asked for: this clip (null: the setup pose)
  float poseTime_ = 0;                       // at this time
  mutable bool posePending_ = false;         // locals_ and slotPoses_ are not yet that pose
  mutable bool worldsPending_ = false;       // worlds_ are not yet all worked out from the inputs
  std::uint32_t worldUpdate_ = 1;            // counts the updates asked for (stamps of the pending one)
};

}  // namespace eng
