#pragma once
// SkeletonData: one rig as loaded from assets/skeletons/*.json, shared by every skeleton that
// uses it and never changed after loading.
//
// [SECTION] index
//   Bones         BoneData: rest pose relative to the parent (parents come before children)
//   Attachments   Attachment: line, capsule, circle, polygon, atlas region, point
//   Slots         SlotData: draw order, bone, colour, default attachment and its choices
//   Clips         AnimationClip: timelines of bones and slots, and named events
//
// Units: world units (a fighter is 1.7 tall), degrees counter-clockwise, seconds. The data
// scale of the file has already been applied to every length and position here.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {

// [SECTION] Bones -------------------------------------------------------------------------------

struct BoneData {
  std::string name;
  int parent = -1;  // index of the parent bone, -1 for a root
  float length = 0;
  float x = 0, y = 0;   // rest position in the parent's space
  float rotation = 0;   // rest rotation, degrees
  float scaleX = 1, scaleY = 1;
};

// [SECTION] Attachments -------------------------------------------------------------------------

enum class AttachmentKind : std::uint8_t { Line, Capsule, Circle, Polygon, Region, Point };

/// A shape drawn in its slot's bone space. Which fields matter depends on the kind.
struct Attachment {
  std::string name;
  AttachmentKind kind = AttachmentKind::Capsule;
  Color color = Color::White();
  float outline = 0;  // width of a dark rim drawn under the shape, 0 for none
  Color outlineColor = Color::Black();
  Vec2 a{}, b{};      // line and capsule ends; circle centre, region and point position in `a`
  float radius = 0;   // capsule and circle radius; line width
  float rotation = 0; // region and point, degrees
  Vec2 size{};        // region width and height
  std::string sprite; // region: the atlas sprite drawn in the box
  std::vector<Vec2> points;  // polygon
};

// [SECTION] Slots -------------------------------------------------------------------------------

struct SlotData {
  std::string name;
  int bone = 0;
  Color color = Color::White();
  int attachment = -1;  // default attachment, index into `attachments`, -1 for none
  std::vector<Attachment> attachments;

  /// Index of the attachment named `name`, or -1.
  int FindAttachment(std::string_view name) const;
};

// [SECTION] Clips -------------------------------------------------------------------------------

/// How a key moves to the next one.
enum class CurveKind : std::uint8_t { Linear, Stepped, Bezier };

/// One key of a bone or colour timeline. `curve` indexes the clip's bezier tables when Bezier.
struct Key {
  float time = 0;
  float v[4] = {0, 0, 0, 0};  // rotate: angle; translate and scale: x, y; colour: r, g, b, a
  CurveKind curveKind = CurveKind::Linear;
  std::uint16_t curve = 0;
};

enum class TimelineKind : std::uint8_t { Rotate, Translate, Scale, Color };

/// Keys of one property of one bone (or slot, for colour), in time order.
struct Timeline {
  TimelineKind kind = TimelineKind::Rotate;
  int target = 0;  // bone index, or slot index for Color
  std::vector<Key> keys;
};

struct AttachmentKey {
  float time = 0;
  int attachment = -1;  // index into the slot's attachments, -1 hides the slot
};

struct AttachmentTimeline {
  int slot = 0;
  std::vector<AttachmentKey> keys;
};

/// A named moment of a clip, delivered to the skeleton's event callbacks.
struct AnimationEvent {
  std::string name;
  float time = 0;  // seconds from the clip's start
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

class AnimationClip {
 public:
  /// Samples of a bezier easing from one key to the next: y at x = i / (kBezierSamples - 1).
  static constexpr int kBezierSamples = 17;

  std::string name;
  float duration = 0;  // seconds, > 0
  std::vector<Timeline> timelines;
  std::vector<AttachmentTimeline> attachmentTimelines;
  std::vector<AnimationEvent> events;  // in time order
  std::vector<float> bezier;           // kBezierSamples values per bezier curve

  /// Eased progress in 0..1 of a key's curve at linear progress `t` in 0..1.
  float Ease(const Key& key, float t) const;
};

// [SECTION] The rig -----------------------------------------------------------------------------

class SkeletonData {
 public:
  std::string name;
  /// The file's data scale, already applied to positions and sizes (weapon skins size their
  /// regions by it).
  float scale = 1;
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;  // in draw order, back to front
  std::vector<AnimationClip> clips;

  int FindBone(std::string_view boneName) const;
  int FindSlot(std::string_view slotName) const;
  const AnimationClip* FindClip(std::string_view clipName) const;
};

}  // namespace eng
