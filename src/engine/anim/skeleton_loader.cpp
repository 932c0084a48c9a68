/*
 * Turns a rig's JSON text into a SkeletonData, or into one error message if the text breaks a
 * rule. Parse reads the skeleton block first, then bones, slots and clips, because each stage uses
 * the scale or looks up names that earlier stages stored in the same SkeletonData. Small typed
 * readers (Number, String, Point, ParseColor and the like) check a value's type and range before
 * it is stored. A failed check calls Refuse, which throws a Refusal carrying the field's path;
 * Parse catches it and drops the half-built data. Names that refer to bones, slots and attachments
 * are resolved to indices on the way.
 */
#include "engine/anim/skeleton_loader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

namespace eng {
namespace {

using json = nlohmann::json;

// Internal to this file: a refusal unwinds the parse at once and becomes the result's message.
struct Refusal {
  std::string field;
  std::string message;
};

/// Where in the file a value sits ("clips.walk.bones.arm.rotate[2].time"), spelt out only for a
/// refusal: a rig has thousands of values and none of those that are fine needs its path as text.
/// A path refers to its parent, which must outlive it (a named local or a parameter).
class Path {
 public:
  // Implicit on purpose: callers pass plain literals such as "skeleton.scale" where a Path is
  // expected.
  Path(const char* root) : key_(root) {}  // a literal names a top-level path
  Path(const Path& parent, std::string_view key) : parent_(&parent), key_(key) {}
  Path(const Path& parent, std::size_t index) : parent_(&parent), index_(index), indexed_(true) {}

  // Recurses to the root first and then appends its own step, so the text reads from the outside
  // in. An empty root adds no dot: "" followed by "bones" gives "bones", and "bones" followed by
  // index 2 and "name" gives "bones[2].name".
  std::string str() const {
    std::string s = parent_ ? parent_->str() : std::string();
    if (indexed_) return s.append("[").append(std::to_string(index_)).append("]");
    if (s.empty()) return std::string(key_);
    return s.append(".").append(key_);
  }

 private:
  const Path* parent_ = nullptr;
  // A view, not a copy: the literal or JSON key behind it must outlive the Path.
  std::string_view key_;
  std::size_t index_ = 0;
  bool indexed_ = false;
};

// The path becomes text here, before the throw unwinds the stack, because the parents it points to
// are locals of the calling functions. [[noreturn]] lets a function such as ParseColor end in a
// refusal without a return value.
[[noreturn]] void Refuse(const Path& field, std::string message) { throw Refusal{field.str(), std::move(message)}; }

std::string Quoted(std::string_view s) {
  // Built in one buffer: g++ 12 misreads the inlined "\"" + std::string(s) as an overlapping copy.
  std::string q;
  q.reserve(s.size() + 2);
  q.append(1, '"').append(s).append(1, '"');
  return q;
}
// The result points at `path`, so a Path kept in a local needs a named parent. Nesting
// temporaries, as in Member(Item(p, i), "x"), works only within a single full expression.
Path Member(const Path& path, std::string_view key) { return Path(path, key); }
Path Item(const Path& path, std::size_t i) { return Path(path, i); }

const char* TypeName(const json& v) { return v.type_name(); }

void ExpectObject(const json& v, const Path& path) {
  if (!v.is_object()) Refuse(path, std::string("expected an object, found ") + TypeName(v));
}
void ExpectArray(const json& v, const Path& path) {
  if (!v.is_array()) Refuse(path, std::string("expected an array, found ") + TypeName(v));
}

/// Refuses fields outside `allowed`, so that a misspelt "rotaton" is not silently the default.
void OnlyFields(const json& obj, const Path& path, std::initializer_list<std::string_view> allowed) {
  // `obj` must already be known to be an object, since key() throws on the iterators of other JSON
  // types. That is why callers run ExpectObject first.
  for (auto it = obj.begin(); it != obj.end(); ++it)
    if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
      Refuse(Member(path, it.key()), "unknown field");
}

// No rig needs numbers near these: positions and sizes are world units (a boss is 4 high), angles
// degrees, times seconds. A number past them (3.5e38 is not even a float) would reach the physics
// as infinity and abort it when the enemy spawns. With the skeleton's scale and the bones' scales
// bounded as well, every size derived from them stays within range too.
constexpr double kLargestNumber = 1e4;
// With coordinates up to 10000, a scale of 10 gives at most 100000 world units for a single length
// or offset.
constexpr float kLargestSkeletonScale = 10;
constexpr float kLargestBoneScale = 10;
// An offset of 100000 under a full chain of 1000 comes to 1e8, still far below a float's limit of
// about 3.4e38.
constexpr float kLargestScaleAlongABoneChain = 1000;

// The range is checked on the double, before the cast, because converting a double beyond float's
// range is undefined. Whole numbers pass too, since is_number covers integers and floats alike.
float Number(const json& v, const Path& path) {
  if (!v.is_number()) Refuse(path, std::string("expected a number, found ") + TypeName(v));
  const double d = v.get<double>();
  if (!std::isfinite(d)) Refuse(path, "not a finite number");
  if (std::fabs(d) > kLargestNumber) Refuse(path, "out of range (a rig's numbers lie within -10000..10000)");
  return static_cast<float>(d);
}

// Compares the magnitude, so -10 passes a limit of 10 and -10.5 does not. A NaN would slip through
// the comparison; values come through Number first, which refuses it. The message prints the limit
// as an int, so limits should be whole numbers.
float Bounded(float value, float largest, const Path& path) {
  if (std::fabs(value) > largest) Refuse(path, "out of range (at most " + std::to_string(static_cast<int>(largest)) + ")");
  return value;
}

// Only an absent field takes the fallback. One that is present with the wrong type, null included,
// is refused.
float OptionalNumber(const json& obj, std::string_view key, const Path& path, float fallback) {
  auto it = obj.find(key);
  return it == obj.end() ? fallback : Number(*it, Member(path, key));
}

// Returns a reference into `obj`, valid only as long as the parsed document is left alone.
const json& Required(const json& obj, std::string_view key, const Path& path) {
  auto it = obj.find(key);
  if (it == obj.end()) Refuse(Member(path, key), "missing");
  return *it;
}

std::string String(const json& v, const Path& path) {
  if (!v.is_string()) Refuse(path, std::string("expected a string, found ") + TypeName(v));
  return v.get<std::string>();
}

// A value written as 3.0 is parsed as a float, so it is refused here even though it is whole.
int Integer(const json& v, const Path& path) {
  if (!v.is_number_integer()) Refuse(path, std::string("expected an integer, found ") + TypeName(v));
  return v.get<int>();
}

// Tests the float, not the double it came from: 1e-50 is positive in the file but rounds to 0 as a
// float, and is refused.
float Positive(const json& v, const Path& path) {
  const float f = Number(v, path);
  if (!(f > 0)) Refuse(path, "must be greater than 0");
  return f;
}

Vec2 Point(const json& v, const Path& path) {
  if (!v.is_array() || v.size() != 2) Refuse(path, "expected [x, y]");
  return {Number(v[0], Item(path, 0)), Number(v[1], Item(path, 1))};
}

// Returns 0..15, or -1 for a character that is not a hex digit; ParseColor depends on the negative
// value to spot bad input.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// "RRGGBB", "RRGGBBAA" (a leading '#' allowed) or [r, g, b] / [r, g, b, a] in 0..1.
Color ParseColor(const json& v, const Path& path) {
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    // The '#' goes before the length check, so "#FF8000" counts as six digits.
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    if (s.size() != 6 && s.size() != 8) Refuse(path, "expected \"RRGGBB\" or \"RRGGBBAA\"");
    // Alpha starts at 1 and is overwritten only when a fourth pair is given.
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < s.size() / 2; ++i) {
      const int hi = HexDigit(s[2 * i]), lo = HexDigit(s[2 * i + 1]);
      if (hi < 0 || lo < 0) Refuse(path, "not a hex colour");
      // Two digits make a byte that is mapped to 0..1: "80" is 8 * 16 + 0 = 128, or about 0.502,
      // and "FF" is exactly 1.
      c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {c[0], c[1], c[2], c[3]};
  }
  // An array of another length falls through to the general refusal at the end.
  if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < v.size(); ++i) {
      c[i] = Number(v[i], Item(path, i));
      if (c[i] < 0 || c[i] > 1) Refuse(Item(path, i), "colour channels run from 0 to 1");
    }
    return {c[0], c[1], c[2], c[3]};
  }
  Refuse(path, std::string("expected a colour string or [r, g, b, a], found ") + TypeName(v));
}

Color OptionalColor(const json& obj, std::string_view key, const Path& path, Color fallback) {
  auto it = obj.find(key);
  return it == obj.end() ? fallback : ParseColor(*it, Member(path, key));
}

// [SECTION] Bones, slots and attachments ----------------------------------------------------------

void ReadBones(const json& root, SkeletonData& out) {
  const json& bones = Required(root, "bones", "");
  const Path bonesPath("bones");
  ExpectArray(bones, bonesPath);
  if (bones.empty()) Refuse(bonesPath, "a skeleton needs at least one bone");
  // Runs parallel to out.bones: entry i is the largest scale factor accumulated from the root down
  // to bone i.
  std::vector<float> chainScale;
  for (std::size_t i = 0; i < bones.size(); ++i) {
    const Path path = Item(bonesPath, i);
    const json& b = bones[i];
    ExpectObject(b, path);
    OnlyFields(b, path, {"name", "parent", "length", "x", "y", "rotation", "scaleX", "scaleY"});
    BoneData bone;
    bone.name = String(Required(b, "name", path), Member(path, "name"));
    if (bone.name.empty()) Refuse(Member(path, "name"), "empty name");
    // The bone is not in out.bones until the end of the loop body, so this search finds only
    // earlier bones and not the bone itself.
    if (out.FindBone(bone.name) >= 0) Refuse(Member(path, "name"), "duplicate bone " + Quoted(bone.name));
    if (auto it = b.find("parent"); it != b.end()) {
      const std::string parent = String(*it, Member(path, "parent"));
      // Looks only among bones already stored, so a parent's index is lower than its child's and a
      // cycle cannot be formed. A bone naming itself is refused as unknown, and so is any parent
      // given for the first bone.
      bone.parent = out.FindBone(parent);
      if (bone.parent < 0) Refuse(Member(path, "parent"), "unknown bone " + Quoted(parent) + " (parents come first)");
    } else if (i != 0) {
      Refuse(Member(path, "parent"), "missing (only the first bone is the root)");
    }
    // The skeleton's scale applies to lengths and offsets only; rotation and the bone's own scale
    // are left as written. With a scale of 0.5, a length of 4 is stored as 2.
    const float s = out.scale;
    bone.length = OptionalNumber(b, "length", path, 0) * s;
    if (bone.length < 0) Refuse(Member(path, "length"), "must not be negative");
    bone.x = OptionalNumber(b, "x", path, 0) * s;
    bone.y = OptionalNumber(b, "y", path, 0) * s;
    bone.rotation = OptionalNumber(b, "rotation", path, 0);
    // Negative values within the bound are accepted.
    bone.scaleX = Bounded(OptionalNumber(b, "scaleX", path, 1), kLargestBoneScale, Member(path, "scaleX"));
    bone.scaleY = Bounded(OptionalNumber(b, "scaleY", path, 1), kLargestBoneScale, Member(path, "scaleY"));
    // Scales multiply down a chain of bones.
    const float parentScale = bone.parent >= 0 ? chainScale[static_cast<std::size_t>(bone.parent)] : 1.0f;
    // Takes the larger axis as a cautious single factor. Three nested bones at scale 10 reach
    // exactly 1000 and pass; a child of the third at 1.5 would reach 1500 and is refused, while
    // one at 0.5 brings the factor down to 500.
    chainScale.push_back(parentScale * std::max(std::fabs(bone.scaleX), std::fabs(bone.scaleY)));
    if (chainScale.back() > kLargestScaleAlongABoneChain)
      Refuse(path, "its scale and its parents' multiply past " + std::to_string(static_cast<int>(kLargestScaleAlongABoneChain)));
    out.bones.push_back(std::move(bone));
  }
}

// `bone` is the slot's bone with its length already scaled, and `s` is the skeleton's scale, which
// is applied here to positions and sizes but not to rotations.
Attachment ReadAttachment(const json& a, const Path& path, std::string name, const BoneData& bone, float s) {
  ExpectObject(a, path);
  Attachment att;
  att.name = std::move(name);
  const std::string type = String(Required(a, "type", path), Member(path, "type"));
  // The part shared by line, capsule, circle and polygon. A region takes only a colour, and a
  // point takes neither colour nor outline.
  auto shapeCommon = [&] {
    att.color = OptionalColor(a, "color", path, Color::White());
    att.outline = OptionalNumber(a, "outline", path, 0) * s;
    if (att.outline < 0) Refuse(Member(path, "outline"), "must not be negative");
    att.outlineColor = OptionalColor(a, "outlineColor", path, Color::Black());
  };
  // The contains() tests are needed because operator[] on a const json must not be given a missing
  // key. The bone's length is not multiplied by `s`, as ReadBones has done that already.
  auto ends = [&] {
    att.a = a.contains("from") ? Point(a["from"], Member(path, "from")) * s : Vec2{};
    // Without "to" a limb runs along its bone.
    att.b = a.contains("to") ? Point(a["to"], Member(path, "to")) * s : Vec2{bone.length, 0};
  };
  // Each type has its own list of allowed fields, so a field that suits one type is refused on
  // another: "x" is fine on a circle but not on a capsule.
  if (type == "line") {
    OnlyFields(a, path, {"type", "from", "to", "width", "color", "outline", "outlineColor"});
    ends();
    att.kind = AttachmentKind::Line;
    att.radius = Positive(Required(a, "width", path), Member(path, "width")) * s;
    shapeCommon();
  } else if (type == "capsule") {
    OnlyFields(a, path, {"type", "from", "to", "radius", "color", "outline", "outlineColor"});
    ends();
    att.kind = AttachmentKind::Capsule;
    att.radius = Positive(Required(a, "radius", path), Member(path, "radius")) * s;
    shapeCommon();
  } else if (type == "circle") {
    OnlyFields(a, path, {"type", "x", "y", "radius", "color", "outline", "outlineColor"});
    att.kind = AttachmentKind::Circle;
    att.a = Vec2{OptionalNumber(a, "x", path, 0), OptionalNumber(a, "y", path, 0)} * s;
    att.radius = Positive(Required(a, "radius", path), Member(path, "radius")) * s;
    shapeCommon();
  } else if (type == "polygon") {
    OnlyFields(a, path, {"type", "points", "color", "outline", "outlineColor"});
    att.kind = AttachmentKind::Polygon;
    const json& pts = Required(a, "points", path);
    const Path pp = Member(path, "points");
    ExpectArray(pts, pp);
    if (pts.size() < 3) Refuse(pp, "a polygon needs at least 3 points");
    for (std::size_t i = 0; i < pts.size(); ++i) att.points.push_back(Point(pts[i], Item(pp, i)) * s);
    shapeCommon();
  } else if (type == "region") {
    OnlyFields(a, path, {"type", "sprite", "x", "y", "rotation", "width", "height", "color"});
    att.kind = AttachmentKind::Region;
    // Kept as a name; whether such a sprite exists is not checked here.
    att.sprite = String(Required(a, "sprite", path), Member(path, "sprite"));
    att.a = Vec2{OptionalNumber(a, "x", path, 0), OptionalNumber(a, "y", path, 0)} * s;
    att.rotation = OptionalNumber(a, "rotation", path, 0);
    att.size = Vec2{Positive(Required(a, "width", path), Member(path, "width")),
                    Positive(Required(a, "height", path), Member(path, "height"))} * s;
    att.color = OptionalColor(a, "color", path, Color::White());
  } else if (type == "point") {
    OnlyFields(a, path, {"type", "x", "y", "rotation"});
    att.kind = AttachmentKind::Point;
    att.a = Vec2{OptionalNumber(a, "x", path, 0), OptionalNumber(a, "y", path, 0)} * s;
    att.rotation = OptionalNumber(a, "rotation", path, 0);
  } else {
    Refuse(Member(path, "type"), "unknown attachment type " + Quoted(type) +
                                     " (line, capsule, circle, polygon, region or point)");
  }
  return att;
}

void ReadSlots(const json& root, SkeletonData& out) {
  // Slots are optional: without the field the skeleton simply has none.
  auto it = root.find("slots");
  if (it == root.end()) return;
  const Path slotsPath("slots");
  ExpectArray(*it, slotsPath);
  for (std::size_t i = 0; i < it->size(); ++i) {
    const Path path = Item(slotsPath, i);
    const json& j = (*it)[i];
    ExpectObject(j, path);
    OnlyFields(j, path, {"name", "bone", "color", "attachment", "attachments"});
    SlotData slot;
    slot.name = String(Required(j, "name", path), Member(path, "name"));
    if (slot.name.empty()) Refuse(Member(path, "name"), "empty name");
    if (out.FindSlot(slot.name) >= 0) Refuse(Member(path, "name"), "duplicate slot " + Quoted(slot.name));
    const std::string boneName = String(Required(j, "bone", path), Member(path, "bone"));
    // Needs ReadBones to have run. ReadAttachment below uses the index to reach the bone's length.
    slot.bone = out.FindBone(boneName);
    if (slot.bone < 0) Refuse(Member(path, "bone"), "unknown bone " + Quoted(boneName));
    slot.color = OptionalColor(j, "color", path, Color::White());
    // Read before "attachment", whose name is looked up in the list built here. The json type
    // keeps object members sorted by key, so attachment indices follow the names' sorted order,
    // not the order in the file.
    if (auto at = j.find("attachments"); at != j.end()) {
      const Path ap = Member(path, "attachments");
      ExpectObject(*at, ap);
      for (auto a = at->begin(); a != at->end(); ++a)
        slot.attachments.push_back(ReadAttachment(a.value(), Member(ap, a.key()), a.key(),
                                                  out.bones[static_cast<std::size_t>(slot.bone)], out.scale));
    }
    // Null counts as absent: both leave the slot with SlotData's default attachment index.
    if (auto d = j.find("attachment"); d != j.end() && !d->is_null()) {
      const std::string name = String(*d, Member(path, "attachment"));
      slot.attachment = slot.FindAttachment(name);
      if (slot.attachment < 0) Refuse(Member(path, "attachment"), "unknown attachment " + Quoted(name));
    }
    out.slots.push_back(std::move(slot));
  }
}

// [SECTION] Clips ------------------------------------------------------------------------------

/// y of the cubic bezier (0,0) (x1,y1) (x2,y2) (1,1) where its x is `x`.
float BezierY(float x1, float y1, float x2, float y2, float x) {
  // One coordinate of the curve at t. The start point is 0, so its term drops out; the end point
  // is 1, which leaves t cubed.
  auto at = [](float p1, float p2, float t) {
    const float u = 1 - t;
    return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
  };
  float lo = 0, hi = 1;
  // Thirty halvings shrink the interval to about 1e-9, finer than float can resolve over most of
  // 0..1.
  for (int i = 0; i < 30; ++i) {
    const float mid = (lo + hi) / 2;
    (at(x1, x2, mid) < x ? lo : hi) = mid;
  }
  // The y values are not limited to 0..1, so an easing may overshoot its end values.
  return at(y1, y2, (lo + hi) / 2);
}

using BezierSamples = std::array<float, AnimationClip::kBezierSamples>;

// The rigs use a handful of distinct easings over thousands of keys, and sampling one takes
// hundreds of bisection steps: each is sampled once per thread.
const BezierSamples& SampledBezier(const float (&c)[4]) {
  struct Entry {
    std::array<float, 4> controls;
    BezierSamples samples;
  };
  constexpr std::size_t kMostKept = 64;  // a file of odd curves must not grow it for good
  // The returned reference lasts only until the next call on the same thread: emplace_back may
  // move the entries, and `spare` is overwritten. ReadCurve copies the samples out straight away.
  thread_local std::vector<Entry> cache;
  thread_local Entry spare;
  const std::array<float, 4> controls{c[0], c[1], c[2], c[3]};
  for (const Entry& e : cache)
    if (e.controls == controls) return e.samples;
  // Once 64 curves are kept, each further new one is sampled into `spare`, replacing the one
  // before, and is not found again by the search above.
  Entry& e = cache.size() < kMostKept ? cache.emplace_back() : spare;
  e.controls = controls;
  // Dividing by the count less one puts the first sample at x = 0 and the last at x = 1.
  for (int i = 0; i < AnimationClip::kBezierSamples; ++i)
    e.samples[static_cast<std::size_t>(i)] =
        BezierY(c[0], c[1], c[2], c[3], static_cast<float>(i) / static_cast<float>(AnimationClip::kBezierSamples - 1));
  return e.samples;
}

// Sets how the key is eased. For a bezier it also appends a block of samples to clip.bezier and
// stores the block's number in the key. Without "curve" the key keeps its defaults.
void ReadCurve(const json& k, const Path& path, AnimationClip& clip, Key& key) {
  auto it = k.find("curve");
  if (it == k.end()) return;
  const Path cp = Member(path, "curve");
  if (it->is_string()) {
    const std::string c = it->get<std::string>();
    if (c == "linear") key.curveKind = CurveKind::Linear;
    else if (c == "stepped") key.curveKind = CurveKind::Stepped;
    else Refuse(cp, "unknown curve " + Quoted(c) + " (linear, stepped or [x1, y1, x2, y2])");
    return;
  }
  if (!it->is_array() || it->size() != 4) Refuse(cp, "expected \"linear\", \"stepped\" or [x1, y1, x2, y2]");
  float c[4];
  for (std::size_t i = 0; i < 4; ++i) c[i] = Number((*it)[i], Item(cp, i));
  // Outside this range x could run backwards along the curve, giving several y values for one x
  // and breaking the bisection in BezierY.
  if (c[0] < 0 || c[0] > 1 || c[2] < 0 || c[2] > 1) Refuse(cp, "the x of a bezier control point runs from 0 to 1");
  key.curveKind = CurveKind::Bezier;
  // Counts whole blocks, not floats: with three curves stored the new index is 3, and its samples
  // start at 3 * kBezierSamples. Equal easings are stored once per key, not shared within the
  // clip.
  const std::size_t index = clip.bezier.size() / AnimationClip::kBezierSamples;
  // Must come before the cast: index 65535 still fits in 16 bits, while 65536 would wrap to 0 and
  // point at the first curve.
  if (index > 0xffff) Refuse(cp, "too many curves in one clip");
  key.curve = static_cast<std::uint16_t>(index);
  const BezierSamples& samples = SampledBezier(c);
  clip.bezier.insert(clip.bezier.end(), samples.begin(), samples.end());
}

// Both ends of the clip are allowed, and so are equal times in a row; only a step back is refused.
// For keys at 0, 0.5 and 0.4, the third fails against a previous time of 0.5.
float KeyTime(const json& k, const Path& path, float duration, float previous) {
  const Path tp = Member(path, "time");
  const float t = Number(Required(k, "time", path), tp);
  if (t < 0 || t > duration) Refuse(tp, "outside the clip (0 to " + std::to_string(duration) + " s)");
  if (t < previous) Refuse(tp, "keys must be in time order");
  return t;
}

// Reads one channel of one bone. clip.duration must be set beforehand, as the key times are
// checked against it.
void ReadBoneTimeline(const json& keys, const Path& path, TimelineKind kind, int bone, float scale,
                      AnimationClip& clip) {
  ExpectArray(keys, path);
  if (keys.empty()) Refuse(path, "a timeline needs at least one key");
  Timeline tl;
  tl.kind = kind;
  tl.target = bone;
  float previous = 0;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const Path kp = Item(path, i);
    const json& k = keys[i];
    ExpectObject(k, kp);
    Key key;
    // Updates `previous` in the same step, so the next key is compared with this one.
    key.time = previous = KeyTime(k, kp, clip.duration, previous);
    if (kind == TimelineKind::Rotate) {
      OnlyFields(k, kp, {"time", "angle", "curve"});
      key.v[0] = Number(Required(k, "angle", kp), Member(kp, "angle"));
    } else {
      OnlyFields(k, kp, {"time", "x", "y", "curve"});
      // A missing axis means no change: 1 for a scale, 0 for a translation. A scale key with only
      // "x": 2 is stored as (2, 1).
      const float fallback = kind == TimelineKind::Scale ? 1.0f : 0.0f;
      // Translations are distances and follow the skeleton's scale, as bone offsets do; scale keys
      // are plain factors.
      const float s = kind == TimelineKind::Translate ? scale : 1.0f;
      key.v[0] = OptionalNumber(k, "x", kp, fallback) * s;
      key.v[1] = OptionalNumber(k, "y", kp, fallback) * s;
      if (kind == TimelineKind::Scale)
        for (const float v : {key.v[0], key.v[1]}) Bounded(v, kLargestBoneScale, kp);
    }
    ReadCurve(k, kp, clip, key);
    tl.keys.push_back(key);
  }
  clip.timelines.push_back(std::move(tl));
}

// Adds up to three timelines per bone, in the order rotate, translate, scale, whatever their order
// in the file. An empty object for a bone is accepted and adds none.
void ReadClipBones(const json& bones, const Path& path, const SkeletonData& data, AnimationClip& clip) {
  ExpectObject(bones, path);
  for (auto b = bones.begin(); b != bones.end(); ++b) {
    const Path bp = Member(path, b.key());
    const int bone = data.FindBone(b.key());
    if (bone < 0) Refuse(bp, "unknown bone " + Quoted(b.key()));
    ExpectObject(b.value(), bp);
    OnlyFields(b.value(), bp, {"rotate", "translate", "scale"});
    if (auto it = b->find("rotate"); it != b->end())
      ReadBoneTimeline(*it, Member(bp, "rotate"), TimelineKind::Rotate, bone, data.scale, clip);
    if (auto it = b->find("translate"); it != b->end())
      ReadBoneTimeline(*it, Member(bp, "translate"), TimelineKind::Translate, bone, data.scale, clip);
    if (auto it = b->find("scale"); it != b->end())
      ReadBoneTimeline(*it, Member(bp, "scale"), TimelineKind::Scale, bone, data.scale, clip);
  }
}

void ReadClipSlots(const json& slots, const Path& path, const SkeletonData& data, AnimationClip& clip) {
  ExpectObject(slots, path);
  for (auto s = slots.begin(); s != slots.end(); ++s) {
    const Path sp = Member(path, s.key());
    const int slot = data.FindSlot(s.key());
    if (slot < 0) Refuse(sp, "unknown slot " + Quoted(s.key()));
    ExpectObject(s.value(), sp);
    OnlyFields(s.value(), sp, {"color", "attachment"});
    if (auto it = s->find("color"); it != s->end()) {
      const Path cp = Member(sp, "color");
      ExpectArray(*it, cp);
      if (it->empty()) Refuse(cp, "a timeline needs at least one key");
      // Colour keys go into the same clip.timelines as the bone channels. `target` is a slot index
      // here and a bone index there, so `kind` must be read before `target` is used.
      Timeline tl;
      tl.kind = TimelineKind::Color;
      tl.target = slot;
      float previous = 0;
      for (std::size_t i = 0; i < it->size(); ++i) {
        const Path kp = Item(cp, i);
        const json& k = (*it)[i];
        ExpectObject(k, kp);
        OnlyFields(k, kp, {"time", "color", "curve"});
        Key key;
        key.time = previous = KeyTime(k, kp, clip.duration, previous);
        const Color c = ParseColor(Required(k, "color", kp), Member(kp, "color"));
        key.v[0] = c.r, key.v[1] = c.g, key.v[2] = c.b, key.v[3] = c.a;
        ReadCurve(k, kp, clip, key);
        tl.keys.push_back(key);
      }
      clip.timelines.push_back(std::move(tl));
    }
    if (auto it = s->find("attachment"); it != s->end()) {
      const Path ap = Member(sp, "attachment");
      ExpectArray(*it, ap);
      if (it->empty()) Refuse(ap, "a timeline needs at least one key");
      // Attachments are switched by index rather than blended, so they have a timeline type of
      // their own, and "curve" is refused on their keys.
      AttachmentTimeline tl;
      tl.slot = slot;
      float previous = 0;
      const SlotData& sd = data.slots[static_cast<std::size_t>(slot)];
      for (std::size_t i = 0; i < it->size(); ++i) {
        const Path kp = Item(ap, i);
        const json& k = (*it)[i];
        ExpectObject(k, kp);
        OnlyFields(k, kp, {"time", "name"});
        AttachmentKey key;
        key.time = previous = KeyTime(k, kp, clip.duration, previous);
        // The name must be present but may be null, which leaves AttachmentKey's default index in
        // place. Any other name must belong to this slot; an attachment of another slot is unknown
        // here.
        const json& n = Required(k, "name", kp);
        if (!n.is_null()) {
          const std::string name = String(n, Member(kp, "name"));
          key.attachment = sd.FindAttachment(name);
          if (key.attachment < 0) Refuse(Member(kp, "name"), "unknown attachment " + Quoted(name));
        }
        tl.keys.push_back(key);
      }
      clip.attachmentTimelines.push_back(std::move(tl));
    }
  }
}

// Unlike keys, events may be listed in any order, and an empty list is accepted.
void ReadClipEvents(const json& events, const Path& path, AnimationClip& clip) {
  ExpectArray(events, path);
  for (std::size_t i = 0; i < events.size(); ++i) {
    const Path ep = Item(path, i);
    const json& e = events[i];
    ExpectObject(e, ep);
    OnlyFields(e, ep, {"time", "name", "int", "float", "string"});
    AnimationEvent ev;
    const Path tp = Member(ep, "time");
    ev.time = Number(Required(e, "time", ep), tp);
    if (ev.time < 0 || ev.time > clip.duration)
      Refuse(tp, "event outside the clip (0 to " + std::to_string(clip.duration) + " s)");
    ev.name = String(Required(e, "name", ep), Member(ep, "name"));
    if (ev.name.empty()) Refuse(Member(ep, "name"), "empty name");
    if (auto it = e.find("int"); it != e.end()) ev.intValue = Integer(*it, Member(ep, "int"));
    ev.floatValue = OptionalNumber(e, "float", ep, 0);
    if (auto it = e.find("string"); it != e.end()) ev.stringValue = String(*it, Member(ep, "string"));
    clip.events.push_back(std::move(ev));
  }
  // The stable sort keeps file order among events at the same time: a at 0.5, b at 0.2 and c at
  // 0.5 become b, a, c.
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

// Runs last because timelines refer to bones and slots by index. Clips are stored in the sorted
// order of their names, as the json type iterates objects by key.
void ReadClips(const json& root, SkeletonData& out) {
  auto it = root.find("clips");
  if (it == root.end()) return;
  const Path clipsPath("clips");
  ExpectObject(*it, clipsPath);
  for (auto c = it->begin(); c != it->end(); ++c) {
    const Path path = Member(clipsPath, c.key());
    const json& j = c.value();
    ExpectObject(j, path);
    OnlyFields(j, path, {"duration", "bones", "slots", "events"});
    AnimationClip clip;
    clip.name = c.key();
    if (clip.name.empty()) Refuse(path, "empty clip name");
    const Path dp = Member(path, "duration");
    // Read before the timelines and events, which are checked against it.
    clip.duration = Number(Required(j, "duration", path), dp);
    if (!(clip.duration > 0)) Refuse(dp, "a clip of zero length (the duration must be greater than 0)");
    if (auto b = j.find("bones"); b != j.end()) ReadClipBones(*b, Member(path, "bones"), out, clip);
    if (auto s = j.find("slots"); s != j.end()) ReadClipSlots(*s, Member(path, "slots"), out, clip);
    if (auto e = j.find("events"); e != j.end()) ReadClipEvents(*e, Member(path, "events"), clip);
    out.clips.push_back(std::move(clip));
  }
}

}  // namespace

// [SECTION] Entry points -------------------------------------------------------------------------

SkeletonLoadResult SkeletonLoader::Parse(std::string_view text, std::string_view sourceName) {
  SkeletonLoadResult result;
  // An owned copy, since a string_view cannot be joined with + in the messages below.
  const std::string source(sourceName);
  json root;
  try {
    root = json::parse(text.begin(), text.end());
  } catch (const json::exception& e) {  // parse_error, or out_of_range for a number too large
    result.error = source + ": malformed JSON: " + e.what();
    return result;
  }
  // `data` is local to this block, so a refusal at any depth discards it and leaves result.data
  // null.
  try {
    auto data = std::make_shared<SkeletonData>();
    ExpectObject(root, "(document)");
    // The empty path makes an unknown top-level field appear under its bare name, with no leading
    // dot.
    OnlyFields(root, "", {"skeleton", "bones", "slots", "clips"});
    // Comes before the bones because data->scale is multiplied into lengths and positions as they
    // are read; setting it later would leave them unscaled.
    if (auto s = root.find("skeleton"); s != root.end()) {
      ExpectObject(*s, "skeleton");
      OnlyFields(*s, "skeleton", {"name", "scale"});
      if (auto n = s->find("name"); n != s->end()) data->name = String(*n, "skeleton.name");
      if (auto sc = s->find("scale"); sc != s->end())
        data->scale = Bounded(Positive(*sc, "skeleton.scale"), kLargestSkeletonScale, "skeleton.scale");
    }
    ReadBones(root, *data);
    ReadSlots(root, *data);
    ReadClips(root, *data);
    // Reached only when all the stages have passed. From here on the skeleton is shared as const.
    result.data = std::move(data);
  } catch (const Refusal& r) {
    result.error = source + ": " + r.field + ": " + r.message;
  } catch (const json::exception& e) {  // a conversion the checks above did not foresee
    result.error = source + ": " + e.what();
  }
  return result;
}

SkeletonLoadResult SkeletonLoader::LoadFile(const std::string& path) {
  // Cleared so that a value left by an earlier call is not reported as the reason. If opening
  // fails without setting errno, the message leaves the reason out.
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    SkeletonLoadResult result;
    result.error = path + ": cannot be read" + (errno ? std::string(" (") + std::strerror(errno) + ")" : "");
    return result;
  }
  std::ostringstream text;
  // An empty file yields an empty string, which Parse then reports as malformed JSON.
  text << in.rdbuf();
  // The temporary string lives until Parse returns, and the result keeps copies of its names, not
  // views into the text.
  return Parse(text.str(), path);
}

}  // namespace eng
