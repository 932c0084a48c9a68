#include "content/player/fighter_rig.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <vector>

#include "content/art/palette.h"
#include "content/art/weapon_palette.h"
#include "engine/anim/skeleton_loader.h"
#include "engine/core/log.h"

namespace content {
namespace {

using nlohmann::json;

// [SECTION] The weapon table ------------------------------------------------------------------

/// How a blow moves the body; each becomes a wind-up, a strike and a recovery.
enum class Blow { Punch, PunchBack, Kick, Slash, Upper, Thrust, Spin, Overhead, Shoot, Slam, Sweep, Pounce };

// One blow repeated `hits` times within a clip of `seconds`; SkillClip winds up again between the
// hits.
struct Skill {
  Blow blow;
  int hits;        // "attack" events, spread over the strike phase
  float seconds;
};

/// What the game's moves are timed and aimed by: clip lengths, the blows the shots are aimed
/// with, the events. How the body looks is WeaponLook's, its colours the weapon palette's.
struct WeaponBody {
  const char* name;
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
  {"fists",       {0.42f, 0.22f}, 0.04f, true,  0.38f,
   {Blow::Punch, Blow::PunchBack, Blow::Kick, Blow::Punch, Blow::Kick},        {Blow::Kick, 3, 0.9f},     {Blow::Punch, 5, 1.0f}},
  {"staff",       {1.60f, 0.18f}, 0.16f, false, 0.45f,
   {Blow::Slash, Blow::Upper, Blow::Thrust, Blow::Spin, Blow::Overhead},       {Blow::Spin, 3, 1.0f},     {Blow::Slam, 1, 1.1f}},
  {"claw",        {0.60f, 0.29f}, 0.20f, false, 0.40f,
   {Blow::Slash, Blow::Upper, Blow::Slash, Blow::Thrust, Blow::Overhead},      {Blow::Thrust, 2, 1.0f},   {Blow::Slash, 1, 0.9f}},
  {"guan dao",    {1.70f, 0.68f}, 0.25f, false, 0.55f,
   {Blow::Slash, Blow::Upper, Blow::Spin, Blow::Spin, Blow::Overhead},         {Blow::Spin, 4, 1.2f},     {Blow::Slam, 1, 1.4f}},
  {"sword",       {1.20f, 0.29f}, 0.46f, false, 0.45f,
   {Blow::Slash, Blow::Upper, Blow::Thrust, Blow::Spin, Blow::Slash},          {Blow::Thrust, 2, 1.0f},   {Blow::Upper, 1, 1.0f}},
  {"cloud sword", {1.10f, 0.35f}, 0.42f, false, 0.42f,
   {Blow::Slash, Blow::Thrust, Blow::Upper, Blow::Slash, Blow::Spin},          {Blow::Slash, 1, 0.9f},    {Blow::Upper, 1, 1.2f}},
  {"crossbow",    {0.90f, 0.73f}, 0.18f, false, 0.38f,
   {Blow::Shoot, Blow::Shoot, Blow::Shoot, Blow::Shoot, Blow::Shoot},          {Blow::Shoot, 1, 0.9f},    {Blow::Shoot, 3, 1.0f}},
  {"pike",        {1.80f, 0.59f}, 0.27f, false, 0.50f,
   {Blow::Thrust, Blow::Thrust, Blow::Slash, Blow::Thrust, Blow::Overhead},    {Blow::Thrust, 3, 1.0f},   {Blow::Slam, 1, 1.1f}},
  {"axe",         {1.20f, 0.64f}, 0.36f, false, 0.55f,
   {Blow::Slash, Blow::Overhead, Blow::Upper, Blow::Slash, Blow::Overhead},    {Blow::Spin, 4, 1.3f},     {Blow::Slam, 1, 1.4f}},
  {"zed",         {1.00f, 0.16f}, 0.34f, true,  0.40f,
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

constexpr unsigned kBody = RgbOf(palette::kFighterInk), kBodyBack = RgbOf(palette::kFighterInkBack),
                   kRim = RgbOf(palette::kFighterRim);

/// The weapon's own colour: its scarf, the blur of its blows, the light its skills gather.
unsigned AccentOf(int weapon) { return RgbOf(WeaponColorsOf(weapon).accent); }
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

json Swooshes(const WeaponBody& body, unsigned accent) {
  const float reach = std::min(0.55f + body.piece.x * 0.75f, 1.8f);
  auto shape = [&](json points) {
    return json{{"type", "polygon"}, {"points", std::move(points)}, {"color", "ffffff"}};
  };
  json streak = json::array({{0.25, 0.42}, {0.25 + reach * 1.3, 0.47}, {0.25, 0.52}});
  json shock = json::array({{-1.1, -0.86}, {-0.6, -0.7}, {0, -0.62}, {0.6, -0.7}, {1.1, -0.86}, {0, -0.8}});
  json burst = json::array();
  for (int i = 0; i < 10; ++i) {
    const float a = static_cast<float>(i) * 36 * eng::kDegToRad;
    const float r = i % 2 ? 0.09f : 0.22f;
    burst.push_back({0.62 + r * std::cos(a), 0.5 + r * std::sin(a)});
  }
  return {{"name", "swoosh"},
          {"bone", "hip"},
          {"color", Hex(accent) + "00"},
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
  bones.push_back(Bone("weapon", "hand_front", body.gripOffset, 0, 0, 0));
  // The aim chain: the front arm's bones again, undrawn, moving as the shots were tuned.
  bones.push_back(Bone("aim_root", "root", 0, 0, 0, 0));
  bones.push_back(Bone("aim_hip", "aim_root", 0, 0.86f, 0, 0));
  bones.push_back(Bone("aim_torso", "aim_hip", 0, 0, 90, 0.48f));
  bones.push_back(Bone("aim_upper_arm", "aim_torso", 0.44f, 0, -150, 0.3f));
  bones.push_back(Bone("aim_forearm", "aim_upper_arm", 0.3f, 0, 40, 0.27f));
  bones.push_back(Bone("aim_hand", "aim_forearm", 0.27f, 0, 60, 0));
  bones.push_back(Bone("aim_weapon", "aim_hand", body.gripOffset, 0, 0, 0));
  bones.push_back(Bone("muzzle", "aim_weapon", body.piece.x * 0.5f, 0, 0, 0));  // where shots leave
  return bones;
}

json Slots(int weapon, const WeaponBody& body) {
  const unsigned accent = AccentOf(weapon);
  json slots = json::array();
  // The light a skill gathers in the weapon hand, behind the body; empty until a skill keys it.
  slots.push_back({{"name", "charge"},
                   {"bone", "hand_front"},
                   {"color", Hex(accent) + "00"},
                   {"attachments",
                    {{"glow", {{"type", "circle"}, {"x", body.gripOffset}, {"y", 0}, {"radius", 0.2},
                               {"color", "ffffff80"}}}}}});
  if (body.twoHanded) slots.push_back(Piece(kWeaponSlotBack, "weapon_back", weapon, body));
  slots.push_back(Limb("forearm_back", "forearm_back", 0.27f, kBodyBack));
  slots.push_back(Limb("upper_arm_back", "upper_arm_back", 0.3f, kBodyBack));
  slots.push_back(Limb("shin_back", "shin_back", 0.44f, kBodyBack));
  slots.push_back(Limb("thigh_back", "thigh_back", 0.44f, kBodyBack));
  slots.push_back({{"name", "band_tail"},
                   {"bone", "band_tail"},
                   {"attachment", "tail"},
                   {"attachments",
                    {{"tail", {{"type", "polygon"},
                               {"points", {{0, -0.05}, {0.34, -0.02}, {0.3, 0.05}, {0.0, 0.04}}},
                               {"color", Hex(accent)}, {"outline", 0.015}, {"outlineColor", Hex(kRim)}}}}}});
  slots.push_back({{"name", "torso"},
                   {"bone", "torso"},
                   {"attachment", "body"},
                   {"attachments",
                    {{"body", {{"type", "capsule"}, {"from", {0, 0}}, {"to", {0.46, 0}}, {"radius", 0.075},
                               {"color", Hex(kBody)}, {"outline", 0.02}, {"outlineColor", Hex(kRim)}}}}}});
  slots.push_back({{"name", "head"},
                   {"bone", "head"},
                   {"attachment", "head"},
                   {"attachments",
                    {{"head", {{"type", "circle"}, {"x", 0.16}, {"y", 0}, {"radius", 0.17}, {"color", Hex(kBody)},
                               {"outline", 0.02}, {"outlineColor", Hex(kRim)}}}}}});
  slots.push_back({{"name", "headband"},
                   {"bone", "head"},
                   {"attachment", "band"},
                   {"attachments",
                    {{"band", {{"type", "line"}, {"from", {0.2, -0.175}}, {"to", {0.2, 0.18}}, {"width", 0.07},
                               {"color", Hex(accent)}}}}}});
  slots.push_back(Limb("thigh_front", "thigh_front", 0.44f, kBody));
  slots.push_back(Limb("shin_front", "shin_front", 0.44f, kBody));
  slots.push_back(Limb("upper_arm_front", "upper_arm_front", 0.3f, kBody));
  slots.push_back(Piece(kWeaponSlot, "weapon", weapon, body));
  slots.push_back(Limb("forearm_front", "forearm_front", 0.27f, kBody));
  slots.push_back(Swooshes(body, accent));
  return slots;
}

// [SECTION] Poses ------------------------------------------------------------------------------

/// A key of the whole body: bone rotations added to the rest pose, the hip's height change and
/// the body's step forward.
struct Pose {
  // Degrees by bone name. A bone left out means 0, its rest angle, and not "unchanged"; the name
  // must be one from Bones.
  std::map<std::string, float> rot;
  float hipY = 0;
  float rootX = 0;
};

/// `a` plus `k` times `b`.
Pose Plus(Pose a, const Pose& b, float k = 1) {
  for (const auto& [bone, angle] : b.rot) a.rot[bone] += k * angle;
  a.hipY += k * b.hipY;
  a.rootX += k * b.rootX;
  return a;
}

/// A blow struck from a guard: the arms the blow moves take the blow's angles, everything else
/// (the legs' crouch, the lean, the other arm's guard) keeps the guard and adds the blow's.
Pose FromGuard(const Pose& guard, const Pose& blow) {
  Pose p = Plus(guard, blow);
  for (const auto& [bone, angle] : blow.rot) {
    const bool arm = bone.starts_with("upper_arm") || bone.starts_with("forearm") || bone.starts_with("hand");
    if (arm) p.rot[bone] = angle;
  }
  return p;
}

Pose Scaled(Pose p, float k) {
  for (auto& [bone, angle] : p.rot) angle *= k;
  p.hipY *= k;
  p.rootX *= k;
  return p;
}

// Eases towards the next key: the house ease (quick out, settling in), a snap that covers most of
// the way at once (strikes), and a slow-in slow-out (wind-ups and returns).
const json kEase = {0.25, 0.1, 0.25, 1.0};
const json kSnap = {0.1, 0.85, 0.3, 1.0};
const json kInOut = {0.42, 0.0, 0.58, 1.0};

struct Key {
  float t;  // 0..1 of the clip
  Pose pose;
  const json* curve = &kEase;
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
    case Blow::Slam:
      return {{{{"upper_arm_front", 220}, {"forearm_front", 10}, {"hand_front", 70}, {"torso", 12},
                {"thigh_front", 50}, {"shin_front", -60}, {"thigh_back", 30}, {"shin_back", -50}}, 0.55f},
              {{{"upper_arm_front", 0}, {"forearm_front", -10}, {"hand_front", -85}, {"torso", -30},
                {"thigh_front", 40}, {"shin_front", -50}}, -0.18f, 0.25f}};
    case Blow::Sweep:  // low and wide, the back leg braced: staff and fists sweeping the shins
      return {{{{"upper_arm_front", 150}, {"forearm_front", 20}, {"hand_front", 30}, {"torso", 20},
                {"thigh_front", 40}, {"shin_front", -60}, {"thigh_back", -20}, {"shin_back", 30}}, -0.12f, -0.08f},
              {{{"upper_arm_front", 40}, {"forearm_front", -30}, {"hand_front", -110}, {"torso", -30},
                {"thigh_front", 55}, {"shin_front", -75}, {"thigh_back", -35}, {"shin_back", 40}}, -0.22f, 0.22f}};
    case Blow::Pounce:  // a crouched spring and a raking leap: the claw's
      return {{{{"upper_arm_front", 160}, {"forearm_front", 40}, {"hand_front", 20}, {"torso", -35},
                {"thigh_front", 30}, {"shin_front", -45}, {"thigh_back", 15}, {"shin_back", -35}}, -0.1f, -0.1f},
              {{{"upper_arm_front", 60}, {"forearm_front", -30}, {"hand_front", -60}, {"torso", -30},
                {"upper_arm_back", 90}, {"thigh_front", 60}, {"shin_front", -40}, {"thigh_back", -30},
                {"shin_back", 20}}, 0.12f, 0.38f}};
  }
  return {};
}

/// What carries on after the blow has landed, added to the strike: blades keep cutting, a shot
/// kicks back, a kick folds home.
Pose FollowOf(Blow blow) {
  switch (blow) {
    case Blow::Punch: return {{{"upper_arm_front", -15}, {"forearm_front", 25}, {"torso", 4}}, 0, -0.03f};
    case Blow::PunchBack: return {{{"upper_arm_back", -15}, {"forearm_back", 25}, {"torso", 4}}, 0, -0.03f};
    case Blow::Kick: return {{{"thigh_front", -45}, {"shin_front", -50}, {"torso", -8}}, -0.02f};
    case Blow::Slash: return {{{"upper_arm_front", -45}, {"hand_front", -20}, {"torso", -6}}, -0.03f, 0.04f};
    case Blow::Upper: return {{{"upper_arm_front", 25}, {"hand_front", 25}, {"torso", 6}}, 0.03f};
    case Blow::Thrust: return {{{"upper_arm_front", 6}, {"torso", -4}, {"thigh_front", 8}}, -0.02f, 0.06f};
    case Blow::Spin: return {{{"hand_front", 60}, {"torso", -6}}, 0, 0.03f};
    case Blow::Overhead: return {{{"upper_arm_front", -15}, {"torso", -6}}, -0.05f, 0.02f};
    case Blow::Shoot: return {{{"upper_arm_front", 14}, {"hand_front", 16}, {"upper_arm_back", 10}, {"torso", 8}}, 0, -0.07f};
    case Blow::Slam: return {{{"torso", -6}, {"upper_arm_front", -8}}, -0.05f};
    case Blow::Sweep: return {{{"upper_arm_front", -30}, {"hand_front", -30}, {"torso", -8}}, -0.02f, 0.04f};
    case Blow::Pounce: return {{{"upper_arm_front", -50}, {"forearm_front", 20}, {"thigh_front", -20}, {"torso", 6}}, -0.18f, 0.06f};
  }
  return {};
}

// [SECTION] Stances and gaits -----------------------------------------------------------------

/// The body a weapon stands in when not striking: its guard, how the guard breathes and how the
/// fighter walks with it.
struct Gait {
  float stride;      // leg swing, 1 = an ordinary walk
  float bounce;      // hip drop on the passing step, units
  float lean;        // torso tilt while walking, degrees (negative leans into the walk)
  float frontSwing;  // how much the weapon arm swings, 0 keeps the guard
  float backSwing;   // the other arm
};

struct WeaponLook {
  Pose stance;  // the guard, on top of the rest pose
  Pose sway;    // added to the stance at the height of each breath
  Gait gait;
  std::array<Blow, 5> combo;  // the blows the body shows (what the game times and aims is kBodies')
  Blow skill1, skill2;
};

// One row per weapon. Its blows are only drawn (a staff sweeps where the table's step spins, a
// claw pounces): the clip lengths, the events and where shots leave stay kBodies'.
const std::array<WeaponLook, kFighterWeapons>& Looks() {
  using B = Blow;
  // clang-format off
  static const std::array<WeaponLook, kFighterWeapons> looks{{
    // fists: a boxer's guard, both fists by the chin, bouncing on the balls of the feet
    {{{{"torso", -8}, {"upper_arm_front", 20}, {"forearm_front", 83}, {"hand_front", -135}, {"upper_arm_back", 30},
       {"forearm_back", 68}, {"hand_back", -130}, {"thigh_front", 18}, {"shin_front", -14}, {"thigh_back", -12},
       {"shin_back", 10}, {"head", -6}}, -0.04f},
     {{{"upper_arm_front", 8}, {"upper_arm_back", -8}, {"torso", -2}}, -0.05f},
     {0.75f, 0.06f, -6, 0.3f, 0.3f},
     {B::Punch, B::PunchBack, B::Kick, B::Upper, B::Kick}, B::Kick, B::Punch},
    // staff: held low across the body, turning slowly in the hand
    {{{{"torso", -5}, {"upper_arm_front", -10}, {"forearm_front", 5}, {"hand_front", -40}, {"upper_arm_back", 35},
       {"forearm_back", -20}, {"thigh_front", 12}, {"thigh_back", -10}}, -0.05f},
     {{{"hand_front", 38}, {"forearm_front", -12}, {"torso", 2}}, -0.02f},
     {1.0f, 0.03f, -5, 0.0f, 0.6f},
     {B::Slash, B::Upper, B::Thrust, B::Sweep, B::Overhead}, B::Spin, B::Slam},
    // claw: crouched low, the claw hand forward, the other raised to rake
    {{{{"torso", -25}, {"upper_arm_front", 65}, {"forearm_front", -20}, {"hand_front", -50}, {"upper_arm_back", 65},
       {"forearm_back", 10}, {"thigh_front", 40}, {"shin_front", -55}, {"thigh_back", -30}, {"shin_back", 64},
       {"head", 15}}, -0.16f},
     {{{"upper_arm_front", -10}, {"upper_arm_back", 12}, {"torso", -4}}, -0.04f},
     {0.8f, 0.05f, -8, 0.2f, 0.3f},
     {B::Slash, B::Upper, B::Pounce, B::Thrust, B::Overhead}, B::Pounce, B::Slash},
    // guan dao: the pole upright at the side, the blade over the head, feet planted wide
    {{{{"upper_arm_front", -10}, {"forearm_front", 40}, {"hand_front", 10}, {"upper_arm_back", -10},
       {"forearm_back", 30}, {"thigh_front", 16}, {"thigh_back", -16}, {"torso", 3}}, -0.05f},
     {{{"hand_front", 6}, {"torso", 2}, {"upper_arm_back", 5}}, -0.02f},
     {0.9f, 0.02f, -3, 0.0f, 0.5f},
     {B::Slash, B::Upper, B::Spin, B::Sweep, B::Overhead}, B::Spin, B::Slam},
    // sword: the blade raised at the shoulder, point forward, the free arm back for balance
    {{{{"torso", -6}, {"upper_arm_front", 30}, {"forearm_front", 20}, {"hand_front", -35}, {"upper_arm_back", -20},
       {"forearm_back", 20}, {"thigh_front", 14}, {"thigh_back", -12}}, -0.04f},
     {{{"hand_front", -10}, {"upper_arm_front", 4}}, -0.02f},
     {1.0f, 0.03f, -6, 0.1f, 0.8f},
     {B::Slash, B::Upper, B::Thrust, B::Spin, B::Slash}, B::Thrust, B::Upper},
    // cloud sword: the blade trailing low behind, the open hand forward, light on the feet
    {{{{"torso", -10}, {"upper_arm_front", -40}, {"forearm_front", -60}, {"hand_front", -90}, {"upper_arm_back", 50},
       {"forearm_back", 30}, {"thigh_front", 10}, {"thigh_back", -8}}, -0.02f},
     {{{"hand_front", -12}, {"upper_arm_back", 6}, {"band_tail", 12}}, 0.02f},
     {1.1f, 0.04f, -10, 0.2f, 0.2f},
     {B::Slash, B::Thrust, B::Upper, B::Slash, B::Spin}, B::Slash, B::Upper},
    // crossbow: drawn and levelled at the shoulder, the sighting eye along it
    {{{{"torso", 4}, {"upper_arm_front", 50}, {"forearm_front", -30}, {"hand_front", -70}, {"upper_arm_back", 60},
       {"forearm_back", -25}, {"thigh_front", 15}, {"thigh_back", -15}, {"head", -4}}, -0.03f},
     {{{"upper_arm_front", 3}, {"hand_front", -3}, {"torso", 1}}, -0.01f},
     {0.85f, 0.02f, 0, 0.0f, 0.0f},
     {B::Shoot, B::Shoot, B::Shoot, B::Shoot, B::Shoot}, B::Shoot, B::Shoot},
    // pike: levelled forward at the hip, low and long in the legs
    {{{{"torso", -12}, {"upper_arm_front", -10}, {"forearm_front", 25}, {"hand_front", -60}, {"upper_arm_back", 30},
       {"forearm_back", -10}, {"thigh_front", 35}, {"shin_front", -35}, {"thigh_back", -20}, {"shin_back", 25}}, -0.1f},
     {{{"hand_front", 5}, {"torso", -2}}, -0.02f},
     {0.9f, 0.02f, -4, 0.0f, 0.2f},
     {B::Thrust, B::Thrust, B::Slash, B::Thrust, B::Overhead}, B::Thrust, B::Slam},
    // axe: the haft on the shoulder, the head behind, an upright heavy stand
    {{{{"torso", 3}, {"upper_arm_front", -10}, {"forearm_front", 110}, {"hand_front", 0}, {"upper_arm_back", -10},
       {"forearm_back", 20}, {"thigh_front", 12}, {"thigh_back", -12}}, -0.04f},
     {{{"upper_arm_front", 5}, {"forearm_front", -5}, {"torso", 2}}, -0.03f},
     {1.15f, 0.05f, -2, 0.0f, 0.9f},
     {B::Slash, B::Overhead, B::Upper, B::Slash, B::Overhead}, B::Spin, B::Slam},
    // zed: both blades crossed before the chest, knees bent
    {{{{"torso", -6}, {"upper_arm_front", 36}, {"forearm_front", 60}, {"hand_front", -20}, {"upper_arm_back", 36},
       {"forearm_back", 30}, {"hand_back", -40}, {"thigh_front", 20}, {"shin_front", -20}, {"thigh_back", -15},
       {"shin_back", 15}}, -0.06f},
     {{{"hand_front", 8}, {"hand_back", -8}, {"torso", -2}}, -0.02f},
     {0.95f, 0.03f, -8, 0.0f, 0.0f},
     {B::Slash, B::Upper, B::Spin, B::Thrust, B::Shoot}, B::Thrust, B::Upper},
  }};
  // clang-format on
  return looks;
}

// [SECTION] Clips ---------------------------------------------------------------------------------
// Every clip drives two skeletons in one: the body that is drawn, keyed from the weapon's stance
// and blows below, and an undrawn aim chain (aim_root .. muzzle) keyed exactly as the game's
// moves were tuned with, because shots leave from the muzzle and must leave from where they
// always have. The aim chain only ever moves its four bones and two translations.

json Event(float time, const char* name) { return {{"time", time}, {"name", name}}; }

/// The bones a set of keys drives; `aim` renames them into the aim chain and drops the others.
json Timelines(const std::vector<Key>& keys, float duration, bool aim) {
  static const std::map<std::string, std::string> kAimBones{{"torso", "aim_torso"},
                                                            {"upper_arm_front", "aim_upper_arm"},
                                                            {"forearm_front", "aim_forearm"},
                                                            {"hand_front", "aim_hand"}};
  std::map<std::string, bool> bones;
  for (const Key& k : keys)
    for (const auto& [bone, angle] : k.pose.rot) bones[bone] = true;
  json out = json::object();
  for (const auto& [bone, unused] : bones) {
    std::string name = bone;
    if (aim) {
      auto it = kAimBones.find(bone);
      if (it == kAimBones.end()) continue;
      name = it->second;
    }
    json rotate = json::array();
    for (const Key& k : keys) {
      auto it = k.pose.rot.find(bone);
      rotate.push_back({{"time", k.t * duration}, {"angle", it == k.pose.rot.end() ? 0.0f : it->second}, {"curve", *k.curve}});
    }
    out[name]["rotate"] = rotate;
  }
  json hip = json::array(), root = json::array();
  for (const Key& k : keys) {
    // The drawn body steps forward at the hip; the aim chain keeps its own root step.
    hip.push_back({{"time", k.t * duration}, {"x", aim ? 0.0f : k.pose.rootX}, {"y", k.pose.hipY}, {"curve", *k.curve}});
    if (aim) root.push_back({{"time", k.t * duration}, {"x", k.pose.rootX}, {"y", 0}, {"curve", *k.curve}});
  }
  if (aim) {
    out["aim_hip"]["translate"] = hip;
    out["aim_root"]["translate"] = root;
  } else {
    out["hip"]["translate"] = hip;
  }
  return out;
}

/// The drawn body's keys and the aim chain's, merged into one clip's bone timelines.
json BodyAndAim(const std::vector<Key>& body, const std::vector<Key>& aim, float duration) {
  json out = Timelines(body, duration, false);
  out.update(Timelines(aim, duration, true));
  return out;
}

/// The aim chain of a combo step as the moves were tuned: wind-up to 30 %, strike at 45 %, 85 %
/// held to 62 %, rest at the end.
std::vector<Key> AimComboKeys(Blow blow) {
  const BlowPoses p = PosesOf(blow);
  Pose hold = p.strike;  // the arms ease off, the body stays where the strike put it
  for (auto& [bone, angle] : hold.rot) angle *= 0.85f;
  Pose end;
  if (blow == Blow::Spin) hold.rot["hand_front"] = end.rot["hand_front"] = 360;
  return {{0, {}}, {0.3f, p.wind}, {0.45f, p.strike}, {0.62f, hold}, {1.0f, end}};
}

/// A spin ends a whole turn round, which looks like where it started.
Pose TurnedStance(const Pose& stance, Blow blow, int turns) {
  Pose p = stance;
  if (blow == Blow::Spin) p.rot["hand_front"] += 360.0f * static_cast<float>(turns);
  return p;
}

/// A combo step: from the guard into a wind-up (30 %), a snap to the strike ("attack" at 45 %),
/// the strike held as the blow lands (to 56 %), a follow-through past it (74 %) and back to the
/// guard; "chuyen" at 70 %.
json ComboClip(const WeaponLook& look, Blow aimBlow, Blow blow, float duration, const char* extraEvent, unsigned rgb) {
  const BlowPoses p = PosesOf(blow);
  const Pose wind = FromGuard(look.stance, Plus(p.wind, {{}, -0.03f}));
  Pose strike = FromGuard(look.stance, p.strike);
  if (blow == Blow::Spin) strike.rot["hand_front"] = 360;
  Pose landed = Plus(strike, FollowOf(blow), 0.15f);
  const std::vector<Key> keys{{0, look.stance, &kInOut},
                              {0.3f, wind, &kSnap},
                              {0.45f, strike, &kEase},
                              {0.56f, landed, &kEase},
                              {0.74f, Plus(strike, FollowOf(blow)), &kInOut},
                              {1.0f, TurnedStance(look.stance, blow, 1)}};
  json events = json::array({Event(0.45f * duration, "attack")});
  if (extraEvent) events.push_back(Event(0.5f * duration, extraEvent));
  events.push_back(Event(0.7f * duration, "chuyen"));
  json slots = json::object();
  AddSwoosh(slots, blow, rgb, {{0.34f * duration, 0.45f * duration, 0.62f * duration}});
  return {{"duration", duration}, {"bones", BodyAndAim(keys, AimComboKeys(aimBlow), duration)}, {"slots", slots}, {"events", events}};
}

/// Where the `i`th of `hits` strikes of a skill falls, 0..1 of the clip.
float SkillStrike(int i, int hits) {
  return hits == 1 ? 0.5f : 0.4f + 0.45f * static_cast<float>(i) / static_cast<float>(hits - 1);
}

/// The aim chain of a skill as the moves were tuned.
std::vector<Key> AimSkillKeys(Blow blow, int hits) {
  const BlowPoses p = PosesOf(blow);
  Pose crouch = p.wind;
  crouch.hipY -= 0.08f;
  std::vector<Key> keys{{0, {}}, {0.3f, crouch}};
  for (int i = 0; i < hits; ++i) {
    const float strike = SkillStrike(i, hits);
    if (i > 0) keys.push_back({strike - 0.45f / static_cast<float>(2 * (hits - 1)), p.wind});
    Pose s = p.strike;
    if (blow == Blow::Spin) s.rot["hand_front"] = 360.0f * static_cast<float>(i + 1);
    keys.push_back({strike, s});
  }
  Pose end;
  if (blow == Blow::Spin) end.rot["hand_front"] = 360.0f * static_cast<float>(hits);
  keys.push_back({0.9f, keys.back().pose});
  keys.push_back({1.0f, end});
  return keys;
}

/// A skill: a counter-move out of the guard (10 %), a deep crouching wind-up while the weapon
/// gathers light (30 %), then `hits` strikes between 40 % and 85 %, each with its "attack" event
/// and a short re-cock between, a held last blow and the way back to the guard.
json SkillClip(const WeaponLook& look, const Skill& skill, Blow blow, unsigned rgb) {
  const BlowPoses p = PosesOf(blow);
  const Pose counter = Plus(look.stance, Scaled(p.wind, -0.15f));
  const Pose crouch = FromGuard(look.stance, Plus(Scaled(p.wind, 1.1f), {{}, -0.1f}));
  const Pose wind = FromGuard(look.stance, p.wind);
  std::vector<Key> keys{{0, look.stance, &kInOut}, {0.1f, Plus(counter, {{}, 0.03f}), &kInOut}, {0.3f, crouch, &kSnap}};
  json events = json::array();
  std::vector<std::array<float, 3>> windows;
  for (int i = 0; i < skill.hits; ++i) {
    const float strike = SkillStrike(i, skill.hits);
    if (i > 0) keys.push_back({strike - 0.45f / static_cast<float>(2 * (skill.hits - 1)), wind, &kSnap});
    Pose s = FromGuard(look.stance, p.strike);
    if (blow == Blow::Spin) s.rot["hand_front"] = 360.0f * static_cast<float>(i + 1);
    keys.push_back({strike, s});
    events.push_back(Event(strike * skill.seconds, "attack"));
    const float half = std::min(0.12f, skill.hits == 1 ? 0.12f : 0.2f / static_cast<float>(skill.hits));
    windows.push_back({(strike - half * 0.6f) * skill.seconds, strike * skill.seconds,
                       std::min(strike + half, 0.99f) * skill.seconds});
  }
  const Pose last = keys.back().pose;
  keys.push_back({std::min(keys.back().t + 0.08f, 0.92f), Plus(last, FollowOf(blow), 0.3f), &kEase});
  keys.push_back({0.93f, Plus(last, FollowOf(blow)), &kInOut});
  keys.push_back({1.0f, TurnedStance(look.stance, blow, skill.hits)});
  json slots = json::object();
  AddSwoosh(slots, blow, rgb, windows);
  // The weapon hand gathers the weapon's light through the wind-up and lets it go at the blow.
  const float first = SkillStrike(0, skill.hits);
  slots["charge"] = {{"attachment", json::array({{{"time", 0}, {"name", "glow"}}})},
                     {"color", json::array({{{"time", 0}, {"color", Hex(rgb) + "00"}},
                                            {{"time", 0.28f * skill.seconds}, {"color", Hex(rgb) + "d0"}},
                                            {{"time", first * skill.seconds}, {"color", Hex(rgb) + "ff"}},
                                            {{"time", (first + 0.08f) * skill.seconds}, {"color", Hex(rgb) + "00"}}})}};
  return {{"duration", skill.seconds},
          {"bones", BodyAndAim(keys, AimSkillKeys(skill.blow, skill.hits), skill.seconds)},
          {"slots", slots},
          {"events", events}};
}

// The aim chain of the idle, walk, slide and die as they were tuned: only their arm, torso and
// hip keys are kept (see Timelines).
const Pose kAimBreath{{{"torso", 2}, {"upper_arm_front", 4}}, -0.02f};
const Pose kAimStride{{{"upper_arm_front", -20}, {"torso", -4}}};
const Pose kAimStrideBack{{{"upper_arm_front", 22}, {"torso", -4}}};
const Pose kAimPass{{{"torso", -4}}, 0.03f};
const Pose kAimLow{{{"torso", -55}, {"upper_arm_front", 60}}, -0.4f};
const Pose kAimHit{{{"torso", 30}, {"upper_arm_front", 100}}, -0.1f, -0.1f};
const Pose kAimDown{{{"torso", 88}, {"upper_arm_front", 150}}, -0.58f, -0.35f};

json IdleClip(const WeaponLook& look) {
  const Pose breathe = Plus(Plus(look.stance, look.sway),
                            {{{"torso", 2}, {"upper_arm_back", -3}, {"band_tail", 16}, {"head", -2}}, -0.02f});
  const Pose rest = Plus(look.stance, {{{"band_tail", -6}}});
  return {{"duration", 1.2},
          {"bones", BodyAndAim({{0, rest, &kInOut}, {0.5f, breathe, &kInOut}, {1.0f, rest}},
                               {{0, {}}, {0.5f, kAimBreath}, {1.0f, {}}}, 1.2f)}};
}

json WalkClip(const WeaponLook& look) {
  const Gait& g = look.gait;
  auto step = [&](float thighF, float shinF, float thighB, float shinB, float arm, float hip) {
    return Plus(look.stance, {{{"thigh_front", thighF * g.stride}, {"shin_front", shinF * g.stride},
                               {"thigh_back", thighB * g.stride}, {"shin_back", shinB * g.stride},
                               {"upper_arm_front", -arm * g.frontSwing}, {"upper_arm_back", arm * g.backSwing},
                               {"torso", g.lean}, {"band_tail", hip > 0 ? 4.0f : 16.0f}},
                              hip});
  };
  const Pose a = step(30, 5, -28, 25, 21, 0);
  const Pose pass = step(0, 25, 0, 10, 0, g.bounce);
  const Pose b = step(-28, 25, 30, -5, -21, 0);
  const Pose pass2 = step(0, 10, 0, 25, 0, g.bounce);
  return {{"duration", 0.6},
          {"bones", BodyAndAim({{0, a}, {0.25f, pass}, {0.5f, b}, {0.75f, pass2}, {1.0f, a}},
                               {{0, kAimStride}, {0.25f, kAimPass}, {0.5f, kAimStrideBack}, {0.75f, kAimPass}, {1.0f, kAimStride}},
                               0.6f)}};
}

json SlideClip(const WeaponLook& look) {
  const Pose low{{{"torso", -55}, {"thigh_front", 75}, {"shin_front", -10}, {"thigh_back", -10}, {"shin_back", 40},
                  {"upper_arm_front", 60}, {"upper_arm_back", 100}, {"band_tail", 30}}, -0.4f};
  return {{"duration", 0.5},
          {"bones", BodyAndAim({{0, look.stance}, {0.15f, low}, {0.8f, low}, {1.0f, look.stance}},
                               {{0, {}}, {0.15f, kAimLow}, {0.8f, kAimLow}, {1.0f, {}}}, 0.5f)}};
}

json DieClip(const WeaponLook& look) {
  const Pose hit{{{"torso", 30}, {"upper_arm_front", 100}, {"upper_arm_back", 80}, {"head", 20}}, -0.1f, -0.1f};
  const Pose down{{{"torso", 88}, {"thigh_front", 70}, {"shin_front", -20}, {"thigh_back", 50}, {"shin_back", -10},
                   {"upper_arm_front", 150}, {"upper_arm_back", 120}, {"head", 10}, {"band_tail", -40}}, -0.58f, -0.35f};
  return {{"duration", 1.0},
          {"bones", BodyAndAim({{0, look.stance}, {0.3f, hit}, {0.7f, down}, {1.0f, down}},
                               {{0, {}}, {0.3f, kAimHit}, {0.7f, kAimDown}, {1.0f, kAimDown}}, 1.0f)}};
}

// Compares the text of the clip names and not their pointers. Null means no extra event, which
// ComboClip checks for.
const char* ExtraEventFor(int weapon, std::string_view clip) {
  for (const ExtraEvent& e : kExtraEvents)
    if (e.weapon == weapon && clip == e.clip) return e.event;
  return nullptr;
}

}  // namespace

bool FighterTwoHanded(int weapon) { return kBodies[static_cast<std::size_t>(weapon)].twoHanded; }
unsigned FighterAccent(int weapon) { return AccentOf(weapon); }

std::string FighterRigJson(int weapon) {
  const WeaponBody& body = kBodies[static_cast<std::size_t>(weapon)];
  const WeaponLook& look = Looks()[static_cast<std::size_t>(weapon)];
  const unsigned accent = AccentOf(weapon);
  json clips = json::object();
  clips["idle"] = IdleClip(look);
  clips["walk"] = WalkClip(look);
  static constexpr const char* kCombo[5] = {"attack1", "attack2", "attack3", "attack4", "attack5"};
  for (std::size_t step = 0; step < 5; ++step) {
    // The fifth step is the heaviest: a little longer.
    const float seconds = body.comboSeconds * (step == 4 ? 1.25f : 1.0f);
    clips[kCombo[step]] = ComboClip(look, body.combo[step], look.combo[step], seconds, ExtraEventFor(weapon, kCombo[step]), accent);
  }
  clips["skill1"] = SkillClip(look, body.skill1, look.skill1, accent);
  clips["skill2"] = SkillClip(look, body.skill2, look.skill2, accent);
  clips["slide"] = SlideClip(look);
  clips["die"] = DieClip(look);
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
