/*
 * Writes the fighter's skeleton as JSON text, one rig for each weapon index, and hands out the
 * parsed result from a cache. A table row gives the colour, piece size, timings and blows; PosesOf
 * turns a blow into poses, the clip builders place these in time, Timelines writes them as bone
 * tracks and AddSwoosh adds the blur. Bones, slots and attachments are tied together by plain
 * strings, so a rename has to be made in Bones, Slots and the poses alike. FighterRig is the
 * cached way in; FighterRigJson builds the text anew on each call.
 */
#include "content/player/fighter_rig.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/anim/skeleton_loader.h"
#include "engine/core/log.h"

namespace content {
namespace {

using nlohmann::json;

// [SECTION] The weapon table ------------------------------------------------------------------

/// How a blow moves the body; each becomes a wind-up, a strike and a recovery.
enum class Blow { Punch, PunchBack, Kick, Slash, Upper, Thrust, Spin, Overhead, Shoot, Slam };

// One blow repeated `hits` times within a clip of `seconds`; SkillClip winds up again between the
// hits.
struct Skill {
  Blow blow;
  int hits;        // "attack" events, spread over the strike phase
  float seconds;
};

// One row of the table below. The row's position is the weapon index, which also goes into the
// sprite name and kExtraEvents, so moving a row changes the meaning of the index in all of them.
struct WeaponBody {
  const char* name;
  unsigned scarf;          // scarf and headband colour, 0xRRGGBB
  eng::Vec2 piece;         // size of the "weapon_W_L" sprite, units
  float gripOffset;        // from the hand to the sprite's centre, along the weapon
  bool twoHanded;          // the back hand shows a piece too (gloves, twin blades)
  float comboSeconds;      // length of each combo clip
  // The blows of clips "attack1" to "attack5", in that order.
  std::array<Blow, 5> combo;
  Skill skill1, skill2;
};

// clang-format off
constexpr std::array<WeaponBody, kFighterWeapons> kBodies{{
  {"fists",       0xe0413a, {0.42f, 0.22f}, 0.04f, true,  0.38f,
   {Blow::Punch, Blow::PunchBack, Blow::Kick, Blow::Punch, Blow::Kick},        {Blow::Kick, 3, 0.9f},     {Blow::Punch, 5, 1.0f}},
  {"staff",       0xe8b13a, {1.60f, 0.18f}, 0.16f, false, 0.45f,
   {Blow::Slash, Blow::Upper, Blow::Thrust, Blow::Spin, Blow::Overhead},       {Blow::Spin, 3, 1.0f},     {Blow::Slam, 1, 1.1f}},
  {"claw",        0x4fbf5a, {0.60f, 0.29f}, 0.20f, false, 0.40f,
   {Blow::Slash, Blow::Upper, Blow::Slash, Blow::Thrust, Blow::Overhead},      {Blow::Thrust, 2, 1.0f},   {Blow::Slash, 1, 0.9f}},
  {"guan dao",    0xb3262e, {1.70f, 0.68f}, 0.25f, false, 0.55f,
   {Blow::Slash, Blow::Upper, Blow::Spin, Blow::Spin, Blow::Overhead},         {Blow::Spin, 4, 1.2f},     {Blow::Slam, 1, 1.4f}},
  {"sword",       0x3a8de0, {1.20f, 0.29f}, 0.46f, false, 0.45f,
   {Blow::Slash, Blow::Upper, Blow::Thrust, Blow::Spin, Blow::Slash},          {Blow::Thrust, 2, 1.0f},   {Blow::Upper, 1, 1.0f}},
  {"cloud sword", 0x7fd3ff, {1.10f, 0.35f}, 0.42f, false, 0.42f,
   {Blow::Slash, Blow::Thrust, Blow::Upper, Blow::Slash, Blow::Spin},          {Blow::Slash, 1, 0.9f},    {Blow::Upper, 1, 1.2f}},
  {"crossbow",    0xf08a2c, {0.90f, 0.73f}, 0.18f, false, 0.38f,
   {Blow::Shoot, Blow::Shoot, Blow::Shoot, Blow::Shoot, Blow::Shoot},          {Blow::Shoot, 1, 0.9f},    {Blow::Shoot, 3, 1.0f}},
  {"pike",        0x2cc0a8, {1.80f, 0.59f}, 0.27f, false, 0.50f,
   {Blow::Thrust, Blow::Thrust, Blow::Slash, Blow::Thrust, Blow::Overhead},    {Blow::Thrust, 3, 1.0f},   {Blow::Slam, 1, 1.1f}},
  {"axe",         0xc2562b, {1.20f, 0.64f}, 0.36f, false, 0.55f,
   {Blow::Slash, Blow::Overhead, Blow::Upper, Blow::Slash, Blow::Overhead},    {Blow::Spin, 4, 1.3f},     {Blow::Slam, 1, 1.4f}},
  {"zed",         0xa36bff, {1.00f, 0.16f}, 0.34f, true,  0.40f,
   {Blow::Slash, Blow::Upper, Blow::Spin, Blow::Thrust, Blow::Shoot},          {Blow::Thrust, 1, 0.9f},   {Blow::Upper, 1, 1.0f}},
}};
// clang-format on

/// Extra events some clips carry besides "attack" and "chuyen": the fists' flying kick sweeps
/// once more ("attack1"), the cloud sword's third and fourth slashes throw a cloud ("attack 1").
struct ExtraEvent {
  // The row in kBodies: 0 is the fists, 5 the cloud sword.
  int weapon;
  const char* clip;
  // "attack1" and "attack 1" are different names to any exact comparison, so the space has to stay
  // as it is in the table.
  const char* event;
};
constexpr std::array<ExtraEvent, 3> kExtraEvents{{
    {0, "attack5", "attack1"}, {5, "attack3", "attack 1"}, {5, "attack4", "attack 1"}}};

// The back limbs take the lighter ink, which keeps them apart from the front ones where they
// cross.
constexpr unsigned kInk = 0x1a1c24, kInkBack = 0x2c303b, kRim = 0x07080b;
constexpr float kLimb = 0.055f;  // capsule radius: limbs 0.11 wide

// Six digits without a prefix, padded with zeros; the mask keeps larger values from overflowing
// into more digits. Callers may append two digits of alpha: Hex(0x4fbf5a) + "b0" gives "4fbf5ab0".
std::string Hex(unsigned rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "%06x", rgb & 0xffffffu);
  return text;
}

// [SECTION] Bones and slots ---------------------------------------------------------------------

json Bone(const char* name, const char* parent, float x, float y, float rotation, float length) {
  // In nlohmann's lists, pairs that each start with a string become an object, while plain numbers
  // such as {0, 0} become an array. The whole file leans on this.
  json b{{"name", name}, {"x", x}, {"y", y}, {"rotation", rotation}, {"length", length}};
  // The root passes null and gets no "parent" key at all.
  if (parent) b["parent"] = parent;
  return b;
}

// The capsule runs from the bone's origin along its x axis, so `length` has to equal the offset of
// the next bone in Bones, or the joint shows a gap.
json Limb(const char* slot, const char* bone, float length, unsigned color) {
  return {{"name", slot},
          {"bone", bone},
          {"attachment", "limb"},
          {"attachments",
           {{"limb", {{"type", "capsule"}, {"from", {0, 0}}, {"to", {length, 0}}, {"radius", kLimb},
                      {"color", Hex(color)}, {"outline", 0.02}, {"outlineColor", Hex(kRim)}}}}}};
}

json Piece(const char* slot, const char* bone, int weapon, const WeaponBody& body) {
  char sprite[16];
  // The sprite name doubles as the attachment's name, so both uses below must stay the same text.
  // The size comes from the table row and not from the sprite.
  std::snprintf(sprite, sizeof sprite, "weapon_%d_0", weapon);
  return {{"name", slot},
          {"bone", bone},
          {"attachment", sprite},
          {"attachments",
           {{sprite, {{"type", "region"}, {"sprite", sprite}, {"width", body.piece.x}, {"height", body.piece.y}}}}}};
}

// The blur a blow leaves, in the hip's space (the shoulder sits about 0.45 above the hip): an
// arc for cuts, a streak for thrusts and shots, a near-full ring for spins, a shock wave on the
// ground for slams, a burst for punches and kicks. Shown only around the strike frames.
json Arc(float radius, float from, float to, float thickness) {
  // The outer edge is laid forwards and the inner one backwards, which closes the 2 x 19 points
  // into one outline.
  json pts = json::array();
  const int steps = 18;
  const eng::Vec2 centre{0.05f, 0.45f};
  for (int i = 0; i <= steps; ++i) {
    const float a = (from + (to - from) * static_cast<float>(i) / steps) * eng::kDegToRad;
    pts.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
  }
  for (int i = steps; i >= 0; --i) {
    // The inner edge thins towards both ends, so the blur tapers.
    const float f = static_cast<float>(i) / steps;
    const float a = (from + (to - from) * f) * eng::kDegToRad;
    // The half sine is 0 at both ends and 1 in the middle. For the staff's "arc", with radius 1.75
    // and thickness 0.6125, the inner radius goes from 1.75 down to 1.1375 and back.
    const float r = radius - thickness * std::sin(f * 3.14159f);
    pts.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
  }
  return pts;
}

json Swooshes(const WeaponBody& body) {
  // Longer weapons leave wider blurs: 0.865 for the fists, 1.75 for the staff. The guan dao would
  // get 1.825 and the pike 1.9, so both are held at 1.8.
  const float reach = std::min(0.55f + body.piece.x * 0.75f, 1.8f);
  auto shape = [&](json points) {
    return json{{"type", "polygon"}, {"points", std::move(points)}, {"color", "ffffff"}};
  };
  json streak = json::array({{0.25, 0.42}, {0.25 + reach * 1.3, 0.47}, {0.25, 0.52}});
  json shock = json::array({{-1.1, -0.86}, {-0.6, -0.7}, {0, -0.62}, {0.6, -0.7}, {1.1, -0.86}, {0, -0.8}});
  json burst = json::array();
  // Radii alternate between 0.22 and 0.09 every 36 degrees, which makes a star with five points.
  for (int i = 0; i < 10; ++i) {
    const float a = static_cast<float>(i) * 36 * eng::kDegToRad;
    const float r = i % 2 ? 0.09f : 0.22f;
    burst.push_back({0.62 + r * std::cos(a), 0.5 + r * std::sin(a)});
  }
  // The slot names no starting attachment and its alpha is 00, so clips without swoosh keys, such
  // as the walk, show no blur.
  return {{"name", "swoosh"},
          {"bone", "hip"},
          {"color", Hex(body.scarf) + "00"},
          {"attachments",
           {{"arc", shape(Arc(reach, 115, -55, reach * 0.35f))},
            {"streak", shape(streak)},
            {"ring", shape(Arc(reach * 0.85f, 200, -130, reach * 0.3f))},
            {"shock", shape(shock)},
            {"burst", shape(burst)}}}};
}

// The names returned must be attachment keys in Swooshes. Slash, Upper and Overhead take the
// default.
const char* SwooshOf(Blow blow) {
  switch (blow) {
    case Blow::Punch:
    case Blow::PunchBack:
    case Blow::Kick: return "burst";
    case Blow::Thrust:
    case Blow::Shoot: return "streak";
    case Blow::Spin: return "ring";
    case Blow::Slam: return "shock";
    default: return "arc";
  }
}

/// Shows `blow`'s blur from `from` to `to` seconds, brightest at `peak`, in `rgb`.
void AddSwoosh(json& slots, Blow blow, unsigned rgb, const std::vector<std::array<float, 3>>& windows) {
  // Each window holds start, peak and end in seconds. The attachment appears at the start and a
  // null name removes it at the end, while the alpha climbs from 00 to b0 and falls back, so the
  // blur never pops in or out. Keys are appended as they come, so windows must be in time order
  // and must not overlap.
  json attach = json::array(), color = json::array();
  for (const auto& w : windows) {
    attach.push_back({{"time", w[0]}, {"name", SwooshOf(blow)}});
    attach.push_back({{"time", w[2]}, {"name", nullptr}});
    color.push_back({{"time", w[0]}, {"color", Hex(rgb) + "00"}});
    color.push_back({{"time", w[1]}, {"color", Hex(rgb) + "b0"}});
    color.push_back({{"time", w[2]}, {"color", Hex(rgb) + "00"}});
  }
  slots["swoosh"] = {{"attachment", attach}, {"color", color}};
}

json Bones(const WeaponBody& body) {
  json bones = json::array();
  bones.push_back(Bone("root", nullptr, 0, 0, 0, 0));
  bones.push_back(Bone("hip", "root", 0, 0.86f, 0, 0));
  // Turned 90 degrees, so the torso's x axis points up: the shoulders at x 0.44 and the head at
  // 0.5 are heights above the hip.
  bones.push_back(Bone("torso", "hip", 0, 0, 90, 0.48f));
  bones.push_back(Bone("head", "torso", 0.5f, 0, 0, 0.34f));
  bones.push_back(Bone("band_tail", "head", 0.2f, 0.15f, 150, 0.34f));
  bones.push_back(Bone("upper_arm_back", "torso", 0.44f, 0, -160, 0.3f));
  bones.push_back(Bone("forearm_back", "upper_arm_back", 0.3f, 0, 50, 0.27f));
  bones.push_back(Bone("hand_back", "forearm_back", 0.27f, 0, 60, 0));
  bones.push_back(Bone("weapon_back", "hand_back", body.gripOffset, 0, 0, 0));
  bones.push_back(Bone("thigh_back", "hip", 0, 0, -100, 0.44f));
  bones.push_back(Bone("shin_back", "thigh_back", 0.44f, 0, 10, 0.44f));
  bones.push_back(Bone("thigh_front", "hip", 0, 0, -80, 0.44f));
  bones.push_back(Bone("shin_front", "thigh_front", 0.44f, 0, -15, 0.44f));
  bones.push_back(Bone("upper_arm_front", "torso", 0.44f, 0, -150, 0.3f));
  bones.push_back(Bone("forearm_front", "upper_arm_front", 0.3f, 0, 40, 0.27f));
  bones.push_back(Bone("hand_front", "forearm_front", 0.27f, 0, 60, 0));
  // Angles add up along the chain: 90 - 150 + 40 + 60 = 40, so at rest the weapon points forward
  // and 40 degrees upwards. The grip offset then moves the bone from the hand to the sprite's
  // centre.
  bones.push_back(Bone("weapon", "hand_front", body.gripOffset, 0, 0, 0));
  // The weapon bone sits at the sprite's centre, so half the piece's length further on is its tip.
  bones.push_back(Bone("muzzle", "weapon", body.piece.x * 0.5f, 0, 0, 0));  // where shots leave
  return bones;
}

// Runs from the far side of the body to the near one, with the weapon between the front upper arm
// and forearm and the blur last. A new slot has to go in at its depth.
json Slots(int weapon, const WeaponBody& body) {
  json slots = json::array();
  // Rigs of one-handed weapons have no such slot at all, so a lookup of kWeaponSlotBack has
  // nothing to find there.
  if (body.twoHanded) slots.push_back(Piece(kWeaponSlotBack, "weapon_back", weapon, body));
  slots.push_back(Limb("forearm_back", "forearm_back", 0.27f, kInkBack));
  slots.push_back(Limb("upper_arm_back", "upper_arm_back", 0.3f, kInkBack));
  slots.push_back(Limb("shin_back", "shin_back", 0.44f, kInkBack));
  slots.push_back(Limb("thigh_back", "thigh_back", 0.44f, kInkBack));
  slots.push_back({{"name", "band_tail"},
                   {"bone", "band_tail"},
                   {"attachment", "tail"},
                   {"attachments",
                    {{"tail", {{"type", "polygon"},
                               {"points", {{0, -0.05}, {0.34, -0.02}, {0.3, 0.05}, {0.0, 0.04}}},
                               {"color", Hex(body.scarf)}, {"outline", 0.015}, {"outlineColor", Hex(kRim)}}}}}});
  slots.push_back({{"name", "torso"},
                   {"bone", "torso"},
                   {"attachment", "body"},
                   {"attachments",
                    {{"body", {{"type", "capsule"}, {"from", {0, 0}}, {"to", {0.46, 0}}, {"radius", 0.075},
                               {"color", Hex(kInk)}, {"outline", 0.02}, {"outlineColor", Hex(kRim)}}}}}});
  slots.push_back({{"name", "head"},
                   {"bone", "head"},
                   {"attachment", "head"},
                   {"attachments",
                    {{"head", {{"type", "circle"}, {"x", 0.16}, {"y", 0}, {"radius", 0.17}, {"color", Hex(kInk)},
                               {"outline", 0.02}, {"outlineColor", Hex(kRim)}}}}}});
  slots.push_back({{"name", "headband"},
                   {"bone", "head"},
                   {"attachment", "band"},
                   {"attachments",
                    {{"band", {{"type", "line"}, {"from", {0.2, -0.175}}, {"to", {0.2, 0.18}}, {"width", 0.07},
                               {"color", Hex(body.scarf)}}}}}});
  slots.push_back(Limb("thigh_front", "thigh_front", 0.44f, kInk));
  slots.push_back(Limb("shin_front", "shin_front", 0.44f, kInk));
  slots.push_back(Limb("upper_arm_front", "upper_arm_front", 0.3f, kInk));
  slots.push_back(Piece(kWeaponSlot, "weapon", weapon, body));
  slots.push_back(Limb("forearm_front", "forearm_front", 0.27f, kInk));
  slots.push_back(Swooshes(body));
  return slots;
}

// [SECTION] Poses and clips ---------------------------------------------------------------------

/// A key of the whole body: bone rotations added to the rest pose, the hip's height change and
/// the root's step forward.
struct Pose {
  // Degrees by bone name. A bone left out means 0, its rest angle, and not "unchanged"; the name
  // must be one from Bones.
  std::map<std::string, float> rot;
  float hipY = 0;
  float rootX = 0;
};

// A clip's keys must be listed with rising `t`, as Timelines writes them in the order given.
struct Key {
  float t;  // 0..1 of the clip
  Pose pose;
};

struct BlowPoses {
  Pose wind, strike;
};

BlowPoses PosesOf(Blow blow) {
  switch (blow) {
    case Blow::Punch:
      return {{{{"upper_arm_front", 30}, {"forearm_front", 110}, {"torso", 6}}},
              {{{"upper_arm_front", 95}, {"forearm_front", -40}, {"hand_front", -60}, {"torso", -12}}, 0, 0.18f}};
    case Blow::PunchBack:
      return {{{{"upper_arm_back", 30}, {"forearm_back", 110}, {"torso", 4}}},
              {{{"upper_arm_back", 105}, {"forearm_back", -50}, {"hand_back", -60}, {"torso", -14}}, 0, 0.2f}};
    case Blow::Kick:
      return {{{{"thigh_front", 40}, {"shin_front", -70}, {"torso", 10}, {"upper_arm_front", 40}}, 0.02f},
              {{{"thigh_front", 100}, {"shin_front", 10}, {"torso", 22}, {"upper_arm_front", 70},
                {"upper_arm_back", -30}}, 0.05f, 0.12f}};
    case Blow::Slash:
      return {{{{"upper_arm_front", 190}, {"forearm_front", 30}, {"hand_front", 40}, {"torso", 8}}},
              {{{"upper_arm_front", 20}, {"forearm_front", -20}, {"hand_front", -70}, {"torso", -12},
                {"thigh_front", 15}}, -0.03f, 0.15f}};
    case Blow::Upper:
      return {{{{"upper_arm_front", -20}, {"forearm_front", -30}, {"hand_front", -100}, {"torso", -10}}, -0.06f},
              {{{"upper_arm_front", 200}, {"forearm_front", -10}, {"hand_front", 20}, {"torso", 10}}, 0.04f, 0.1f}};
    case Blow::Thrust:
      return {{{{"upper_arm_front", -10}, {"forearm_front", 80}, {"hand_front", -20}, {"torso", 6}}, 0, -0.05f},
              {{{"upper_arm_front", 75}, {"forearm_front", -40}, {"hand_front", -80}, {"torso", -15},
                {"thigh_front", 30}, {"shin_front", -10}}, -0.02f, 0.3f}};
    // The strike takes the hand through a whole turn, to 360. The clip builders treat Spin apart
    // for this reason, since going back to 0 would unwind the turn.
    case Blow::Spin:
      return {{{{"upper_arm_front", 100}, {"hand_front", 0}, {"torso", 5}}},
              {{{"upper_arm_front", 110}, {"hand_front", 360}, {"torso", -8}, {"thigh_back", -15}}, -0.02f, 0.1f}};
    case Blow::Overhead:
      return {{{{"upper_arm_front", 210}, {"forearm_front", 20}, {"hand_front", 60}, {"torso", 15}}, 0.03f},
              {{{"upper_arm_front", 10}, {"forearm_front", -10}, {"hand_front", -80}, {"torso", -25},
                {"thigh_front", 25}, {"shin_front", -25}}, -0.12f, 0.2f}};
    case Blow::Shoot:
      return {{{{"upper_arm_front", 60}, {"forearm_front", -40}, {"hand_front", -80}, {"upper_arm_back", 70},
                {"forearm_back", -30}}},
              {{{"upper_arm_front", 68}, {"forearm_front", -40}, {"hand_front", -86}, {"upper_arm_back", 60},
                {"forearm_back", -30}, {"torso", 6}}, 0, -0.06f}};
    // The wind-up lifts the hip by 0.55 with the legs drawn up and the strike drops it to 0.18
    // below rest, so the blow reads as a leap and a landing.
    case Blow::Slam:
      return {{{{"upper_arm_front", 220}, {"forearm_front", 10}, {"hand_front", 70}, {"torso", 12},
                {"thigh_front", 50}, {"shin_front", -60}, {"thigh_back", 30}, {"shin_back", -50}}, 0.55f},
              {{{"upper_arm_front", 0}, {"forearm_front", -10}, {"hand_front", -85}, {"torso", -30},
                {"thigh_front", 40}, {"shin_front", -50}}, -0.18f, 0.25f}};
  }
  // Every Blow has a case above, so this serves only a value outside the enum and gives no
  // movement.
  return {};
}

/// Rotate timelines for every bone any key moves, a translate timeline for the hip and root.
json Timelines(const std::vector<Key>& keys, float duration) {
  // First gathers every bone named in any key, so that each gets a key at every time. Without
  // that, a bone missing from one pose would glide past it between its neighbours.
  std::map<std::string, bool> bones;
  for (const Key& k : keys)
    for (const auto& [bone, angle] : k.pose.rot) bones[bone] = true;
  json out = json::object();
  const json ease = {0.25, 0.1, 0.25, 1.0};  // quick out of each key, easing into the next
  for (const auto& [bone, unused] : bones) {
    json rotate = json::array();
    for (const Key& k : keys) {
      auto it = k.pose.rot.find(bone);
      // For the fists' Punch clip, hand_front is named only in the strike and the hold, so its
      // angles come out as 0, 0, -60, -51, 0.
      rotate.push_back({{"time", k.t * duration}, {"angle", it == k.pose.rot.end() ? 0.0f : it->second}, {"curve", ease}});
    }
    out[bone]["rotate"] = rotate;
  }
  // Hip and root get their tracks even when they stay still, so every clip states both positions
  // itself.
  json hip = json::array(), root = json::array();
  for (const Key& k : keys) {
    hip.push_back({{"time", k.t * duration}, {"x", 0}, {"y", k.pose.hipY}, {"curve", ease}});
    root.push_back({{"time", k.t * duration}, {"x", k.pose.rootX}, {"y", 0}, {"curve", ease}});
  }
  out["hip"]["translate"] = hip;
  out["root"]["translate"] = root;
  return out;
}

json Event(float time, const char* name) { return {{"time", time}, {"name", name}}; }

/// A combo step: wind-up to 30 %, strike at 45 % ("attack"), recovery; "chuyen" at 70 %.
json ComboClip(Blow blow, float duration, const char* extraEvent, unsigned rgb) {
  const BlowPoses p = PosesOf(blow);
  Pose hold = p.strike;
  // The arms and torso give back 15 % of the blow by 62 %, while the hip and root stay where the
  // strike put them, so the hit seems to linger.
  for (auto& [bone, angle] : hold.rot) angle *= 0.85f;
  // The scaling above would leave 306 degrees and turn the hand backwards, so the full turn is put
  // back, and the end pose keeps it too.
  if (blow == Blow::Spin) hold.rot["hand_front"] = 360;
  Pose end;
  if (blow == Blow::Spin) end.rot["hand_front"] = 360;  // a full turn looks like the rest pose
  const std::vector<Key> keys{{0, {}}, {0.3f, p.wind}, {0.45f, p.strike}, {0.62f, hold}, {1.0f, end}};
  json events = json::array({Event(0.45f * duration, "attack")});
  // Placed between the other two so that the events stay in time order.
  if (extraEvent) events.push_back(Event(0.5f * duration, extraEvent));
  events.push_back(Event(0.7f * duration, "chuyen"));
  json slots = json::object();
  // Opens just after the wind-up key, is brightest on the strike and closes with the hold key.
  AddSwoosh(slots, blow, rgb, {{0.34f * duration, 0.45f * duration, 0.62f * duration}});
  return {{"duration", duration}, {"bones", Timelines(keys, duration)}, {"slots", slots}, {"events", events}};
}

/// A skill: a crouching wind-up to 30 %, then `hits` strikes between 40 % and 85 %, each with
/// its "attack" event, and a recovery.
json SkillClip(const Skill& skill, unsigned rgb) {
  const BlowPoses p = PosesOf(skill.blow);
  Pose crouch = p.wind;
  // Comes on top of the blow's own hip change: Slam's wind-up goes from 0.55 to 0.47.
  crouch.hipY -= 0.08f;
  std::vector<Key> keys{{0, {}}, {0.3f, crouch}};
  json events = json::array();
  std::vector<std::array<float, 3>> windows;
  for (int i = 0; i < skill.hits; ++i) {
    // Spreads the hits evenly over 0.4 to 0.85: three fall at 0.4, 0.625 and 0.85. A single hit
    // goes to 0.5, as the formula would divide by zero.
    const float strike = skill.hits == 1 ? 0.5f : 0.4f + 0.45f * static_cast<float>(i) / static_cast<float>(skill.hits - 1);
    // A fresh wind-up halfway between two strikes; with three hits these land at 0.5125 and
    // 0.7375.
    if (i > 0) keys.push_back({strike - 0.45f / static_cast<float>(2 * (skill.hits - 1)), p.wind});
    Pose s = p.strike;
    if (skill.blow == Blow::Spin) s.rot["hand_front"] = 360.0f * static_cast<float>(i + 1);
    keys.push_back({strike, s});
    events.push_back(Event(strike * skill.seconds, "attack"));
    // More hits get shorter blurs, so neighbouring windows stay apart: 0.12 of the clip for one
    // hit, 0.04 for five. The blur opens 0.6 of this before the strike and closes a whole one
    // after it.
    const float half = std::min(0.12f, skill.hits == 1 ? 0.12f : 0.2f / static_cast<float>(skill.hits));
    windows.push_back({(strike - half * 0.6f) * skill.seconds, strike * skill.seconds,
                       std::min(strike + half, 0.99f) * skill.seconds});
  }
  json slots = json::object();
  AddSwoosh(slots, skill.blow, rgb, windows);
  Pose end;
  // Matches the last strike's angle, 1440 degrees after four hits, so the hand does not unwind
  // during the recovery.
  if (skill.blow == Blow::Spin) end.rot["hand_front"] = 360.0f * static_cast<float>(skill.hits);
  // Holds the last strike until 90 %, which leaves the final tenth for the return to rest.
  keys.push_back({0.9f, keys.back().pose});
  keys.push_back({1.0f, end});
  return {{"duration", skill.seconds}, {"bones", Timelines(keys, skill.seconds)}, {"slots", slots}, {"events", events}};
}

// Starts and ends on the same pose, so a loop shows no jump. In between the hip sinks by 0.02 and
// the scarf's tail lifts.
json IdleClip() {
  Pose breathe{{{"torso", 2}, {"upper_arm_front", 4}, {"upper_arm_back", -3}, {"band_tail", 10}, {"head", -2}}, -0.02f};
  Pose rest{{{"band_tail", -6}}};
  return {{"duration", 1.2}, {"bones", Timelines({{0, rest}, {0.5f, breathe}, {1.0f, rest}}, 1.2f)}};
}

// Two strides, `a` and `b`, swap the legs and arms, and the passing poses between them raise the
// hip by 0.03. The last key repeats the first for a clean loop. No pose sets a root step, so the
// clip walks on the spot.
json WalkClip() {
  Pose a{{{"thigh_front", 30}, {"shin_front", 5}, {"thigh_back", -28}, {"shin_back", 25}, {"upper_arm_front", -20},
          {"upper_arm_back", 22}, {"torso", -4}, {"band_tail", 14}}};
  Pose pass{{{"thigh_front", 0}, {"shin_front", 25}, {"thigh_back", 0}, {"shin_back", 10}, {"torso", -4},
             {"band_tail", 4}}, 0.03f};
  Pose b{{{"thigh_front", -28}, {"shin_front", 25}, {"thigh_back", 30}, {"shin_back", -5}, {"upper_arm_front", 22},
          {"upper_arm_back", -20}, {"torso", -4}, {"band_tail", 14}}};
  Pose pass2{{{"thigh_front", 0}, {"shin_front", 10}, {"thigh_back", 0}, {"shin_back", 25}, {"torso", -4},
              {"band_tail", 4}}, 0.03f};
  return {{"duration", 0.6}, {"bones", Timelines({{0, a}, {0.25f, pass}, {0.5f, b}, {0.75f, pass2}, {1.0f, a}}, 0.6f)}};
}

// Down by 0.075 s, held low until 0.4 s and back at rest by 0.5 s; a change of the duration
// stretches all three.
json SlideClip() {
  Pose low{{{"torso", -55}, {"thigh_front", 75}, {"shin_front", -10}, {"thigh_back", -10}, {"shin_back", 40},
            {"upper_arm_front", 60}, {"upper_arm_back", 100}, {"band_tail", 30}}, -0.4f};
  return {{"duration", 0.5}, {"bones", Timelines({{0, {}}, {0.15f, low}, {0.8f, low}, {1.0f, {}}}, 0.5f)}};
}

// Ends on `down` instead of the rest pose, so the last frame leaves the body lying: the torso's 88
// degrees on top of its resting 90 turn it almost level, with the hip 0.28 above the ground.
json DieClip() {
  Pose hit{{{"torso", 30}, {"upper_arm_front", 100}, {"upper_arm_back", 80}, {"head", 20}}, -0.1f, -0.1f};
  Pose down{{{"torso", 88}, {"thigh_front", 70}, {"shin_front", -20}, {"thigh_back", 50}, {"shin_back", -10},
             {"upper_arm_front", 150}, {"upper_arm_back", 120}, {"head", 10}, {"band_tail", -40}}, -0.58f, -0.35f};
  return {{"duration", 1.0}, {"bones", Timelines({{0, {}}, {0.3f, hit}, {0.7f, down}, {1.0f, down}}, 1.0f)}};
}

// Compares the text of the clip names and not their pointers. Null means no extra event, which
// ComboClip checks for.
const char* ExtraEventFor(int weapon, std::string_view clip) {
  for (const ExtraEvent& e : kExtraEvents)
    if (e.weapon == weapon && clip == e.clip) return e.event;
  return nullptr;
}

}  // namespace

// The index is not checked here or in the functions below, so it must be from 0 to kFighterWeapons
// - 1.
bool FighterTwoHanded(int weapon) { return kBodies[static_cast<std::size_t>(weapon)].twoHanded; }
unsigned FighterAccent(int weapon) { return kBodies[static_cast<std::size_t>(weapon)].scarf; }

std::string FighterRigJson(int weapon) {
  const WeaponBody& body = kBodies[static_cast<std::size_t>(weapon)];
  json clips = json::object();
  clips["idle"] = IdleClip();
  clips["walk"] = WalkClip();
  // These names also pick the rows of kExtraEvents, so both lists must spell them alike.
  static constexpr const char* kCombo[5] = {"attack1", "attack2", "attack3", "attack4", "attack5"};
  for (int step = 0; step < 5; ++step) {
    // The fifth step is the heaviest: a little longer.
    const float seconds = body.comboSeconds * (step == 4 ? 1.25f : 1.0f);
    clips[kCombo[step]] = ComboClip(body.combo[static_cast<std::size_t>(step)], seconds, ExtraEventFor(weapon, kCombo[step]), body.scarf);
  }
  clips["skill1"] = SkillClip(body.skill1, body.scarf);
  clips["skill2"] = SkillClip(body.skill2, body.scarf);
  clips["slide"] = SlideClip();
  clips["die"] = DieClip();
  const json rig{{"skeleton", {{"name", std::string("fighter_") + body.name}, {"scale", 1}}},
                 {"bones", Bones(body)},
                 {"slots", Slots(weapon, body)},
                 {"clips", clips}};
  return rig.dump();
}

std::shared_ptr<const eng::SkeletonData> FighterRig(int weapon) {
  // One rig for each weapon, kept until the program ends and shared by all who ask for it, hence
  // the pointer to const.
  static std::array<std::shared_ptr<const eng::SkeletonData>, kFighterWeapons> rigs;
  static std::mutex lock;
  // Held through the parsing as well, so a second thread asking for the same rig waits for it
  // instead of building its own.
  std::lock_guard guard(lock);
  auto& rig = rigs[static_cast<std::size_t>(weapon)];
  if (!rig) {
    auto result = eng::SkeletonLoader::Parse(FighterRigJson(weapon), "fighter_" + std::to_string(weapon));
    // A failure is logged and whatever data came back is stored. If that is null, the caller
    // receives null and the next call parses, and logs, again.
    if (!result) eng::log::Error(result.error);
    rig = result.data;
  }
  return rig;
}

}  // namespace content
