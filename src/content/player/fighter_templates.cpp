/*
 * Turns the weapon numbers and the kEffects table into builders that the resource system can run
 * by path. RegisterFighterTemplates stores one builder per weapon body and one per effect row; the
 * building itself happens in BuildBody and BuildEffect when a builder is run. A row with a bullet
 * type becomes a physical shot, and a row without one is only a drawing. BuildShadowClone
 * assembles its object directly and loads two of the "Fighter/" templates, so registration has to
 * come first.
 */
#include "content/player/fighter_templates.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "content/art/weapon_palette.h"

#include "content/figure_rim.h"
#include "content/player/fighter_effect.h"
#include "content/player/fighter_rig.h"
#include "content/player/rig_point_follower.h"
#include "content/sorting_layers.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_loader.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/sprite_renderer.h"
#include "game/player/equipment_controller.h"
#include "game/player/player_tables.h"
#include "game/player/player_zed_controller.h"
#include "game/player/scene_ports.h"
#include "content/enemies/register_enemies.h"
#include "game/enemies/projectile.h"
#include "game/player/special.h"

namespace content {
namespace {

// [SECTION] Skeletal shots --------------------------------------------------------------------
// The three shots the moves mirror through their skeleton: the zed's slash and star, the pike's
// spike. One bone each, a looping or one-shot clip named "animation".

constexpr const char* kZedSlashRig = R"({
  "skeleton": {"name": "zed_slash"},
  "bones": [ {"name": "root"}, {"name": "arc", "parent": "root"} ],
  "slots": [
    {"name": "glow", "bone": "arc", "attachment": "glow", "attachments": {
      "glow": {"type": "polygon", "color": "@accent88",
               "points": [[-0.2,-0.75],[0.35,-0.45],[0.55,0],[0.35,0.45],[-0.2,0.75],[0.15,0.35],[0.28,0],[0.15,-0.35]]}}},
    {"name": "arc", "bone": "arc", "attachment": "arc", "attachments": {
      "arc": {"type": "polygon", "color": "@glowee",
              "points": [[-0.1,-0.6],[0.3,-0.35],[0.45,0],[0.3,0.35],[-0.1,0.6],[0.18,0.25],[0.26,0],[0.18,-0.25]]}}}
  ],
  "clips": { "animation": { "duration": 0.35,
    "bones": {"arc": {"scale": [ {"time": 0, "x": 0.5, "y": 0.6}, {"time": 0.12, "x": 1.1, "y": 1.2}, {"time": 0.35, "x": 1.4, "y": 1.3} ]}},
    "slots": {"arc": {"color": [ {"time": 0, "color": "ffffffff"}, {"time": 0.35, "color": "ffffff00"} ]},
              "glow": {"color": [ {"time": 0, "color": "ffffffff"}, {"time": 0.35, "color": "ffffff00"} ]}} } }
})";

// The star turns a full -360 degrees in 0.25 s, four turns a second clockwise. Since the last key
// shows the same pose as the first, the clip can loop without a jump, and BuildEffect loops this
// one alone of the three rigs.
constexpr const char* kZedStarRig = R"({
  "skeleton": {"name": "zed_star"},
  "bones": [ {"name": "root"}, {"name": "star", "parent": "root"} ],
  "slots": [
    {"name": "glow", "bone": "star", "attachment": "glow", "attachments": {
      "glow": {"type": "circle", "radius": 0.42, "color": "@accent55"}}},
    {"name": "star", "bone": "star", "attachment": "star", "attachments": {
      "star": {"type": "polygon", "color": "@dark", "outline": 0.03, "outlineColor": "@glow",
               "points": [[0,0.4],[0.09,0.09],[0.4,0],[0.09,-0.09],[0,-0.4],[-0.09,-0.09],[-0.4,0],[-0.09,0.09]]}}},
    {"name": "eye", "bone": "star", "attachment": "eye", "attachments": {
      "eye": {"type": "circle", "radius": 0.07, "color": "@glow"}}}
  ],
  "clips": { "animation": { "duration": 0.25,
    "bones": {"star": {"rotate": [ {"time": 0, "angle": 0}, {"time": 0.25, "angle": -360} ]}} } }
})";

// Position and scale work together on the spike: its tip starts at -1.0 + 0.95 x 0.3 = -0.715,
// overshoots to -0.8 + 0.95 x 1.15 = 0.29 at 0.1 s and settles at 0.15 by 0.2 s before sinking.
// The crack hangs on the root bone, which has no keys, so it stays put while the spike and its
// tassel move.
constexpr const char* kPikeSpikeRig = R"({
  "skeleton": {"name": "pike_spike"},
  "bones": [ {"name": "root"}, {"name": "spike", "parent": "root"} ],
  "slots": [
    {"name": "crack", "bone": "root", "attachment": "crack", "attachments": {
      "crack": {"type": "polygon", "color": "3a3f48", "points": [[-0.35,-0.92],[0.35,-0.92],[0.2,-0.82],[-0.2,-0.82]]}}},
    {"name": "spike", "bone": "spike", "attachment": "spike", "attachments": {
      "spike": {"type": "polygon", "color": "@glow", "outline": 0.03, "outlineColor": "@dark",
                "points": [[-0.14,0],[0,0.95],[0.14,0],[0.06,-0.1],[-0.06,-0.1]]}}},
    {"name": "tassel", "bone": "spike", "attachment": "tassel", "attachments": {
      "tassel": {"type": "circle", "y": 0.05, "radius": 0.07, "color": "@accent"}}}
  ],
  "clips": { "animation": { "duration": 0.4,
    "bones": {"spike": {"translate": [ {"time": 0, "x": 0, "y": -1.0}, {"time": 0.1, "x": 0, "y": -0.8},
                                        {"time": 0.28, "x": 0, "y": -0.8}, {"time": 0.4, "x": 0, "y": -1.6} ],
                        "scale": [ {"time": 0, "x": 1, "y": 0.3}, {"time": 0.1, "x": 1, "y": 1.15}, {"time": 0.2, "x": 1, "y": 1} ]}} } }
})";

/// The shot rig `json` in the colours of weapon `weapon`: "@accent", "@glow" and "@dark" stand
/// for the palette's accent, glow and accentDark (an alpha may follow, "@accent88").
std::shared_ptr<const eng::SkeletonData> EffectRig(const char* json, const char* name, int weapon) {
  const WeaponColors& c = WeaponColorsOf(weapon);
  auto hex = [](eng::Color color) {
    // Six hex digits and the terminator take seven of the eight bytes. The zero padding matters: a
    // colour of 0x00ff10 must give "00ff10", or an alpha written after the token would slide into
    // the colour digits.
    char text[8];
    std::snprintf(text, sizeof text, "%06x", RgbOf(color));
    return std::string(text);
  };
  std::string text = json;
  // With an accent of 0x12ab34, "@accent88" becomes "12ab3488", and "@glowee" likewise is the glow
  // colour with alpha ee. The search resumes at the replaced spot, and as hex text holds no "@"
  // the loop moves on to the next token and ends.
  for (const auto& [token, color] : {std::pair{"@accent", c.accent}, std::pair{"@glow", c.glow}, std::pair{"@dark", c.accentDark}})
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at))
      text.replace(at, std::string_view(token).size(), hex(color));
  // Parsing comes after the colours are filled in, since the tokens are not colours the loader
  // would know from the palette. BuildEffect keeps the results in statics, so a parse error is
  // logged once and not at every spawn.
  auto r = eng::SkeletonLoader::Parse(text, name);
  if (!r) eng::log::Error(r.error);
  return r.data;
}

// [SECTION] Effect table ------------------------------------------------------------------------

enum class Look : std::uint8_t { Drawn, ZedSlash, ZedStar, PikeSpike, KatanaBlade };

// One row of kEffects, read by BuildEffect. A new row needs its name in kFighterEffectNames as
// well; the static_assert below the table compares the two counts, not the spelling or the order.
struct EffectDef {
  std::string_view name;
  Look look;
  // Rigged and sprite looks carry Bolt here and draw nothing from it, but BuildEffect compares the
  // kind with FireArrow for every shot, whatever its look.
  EffectKind kind;   // for drawn effects
  // Goes to FighterEffect alone. A rigged shot is timed by its clip: the star's row says 1.5 while
  // its clip lasts 0.25 s and repeats.
  float seconds;     // how long the drawing plays
  // Zero counts as a bullet type (the claw's slash), so the test for a shot is >= 0, not non-zero.
  int bullet;        // TypeOfBullet, -1 for effects that hurt no one
  int layer;
  // Not read when bullet is -1, which is why those rows hold 0.
  float radius;      // of the shot's trigger, units
  float gravity = 0; // gravity scale of a shot that falls; 0 flies straight where pushed
};

// The sword's rain: blades dropped 3-4 units above the fighter land in under half a second.
constexpr float kBladeFall = 4.5f;
// The blade in flight points down at the ground.
constexpr float kBladeFlightAngle = -90;

// clang-format off
constexpr EffectDef kEffects[] = {
  {"Effskill2Claw",   Look::Drawn,     EffectKind::ClawSlash,   1.5f,  0, sorting::kProjectiles, 0.5f},
  {"Effskill1Cloud",  Look::Drawn,     EffectKind::CloudWave,   1.5f,  2, sorting::kProjectiles, 0.6f},
  {"Effskill2Cloud",  Look::Drawn,     EffectKind::CloudStrike, 0.55f, 3, sorting::kEffects, 0.45f},
  {"Effskill2Katana", Look::KatanaBlade, EffectKind::Bolt,      1.0f,  1, sorting::kEffects, 0.3f, kBladeFall},
  {"Effskill2Pike",   Look::PikeSpike, EffectKind::Bolt,        0.4f, 15, sorting::kEffects, 0.35f},
  {"Bullet1Cross",    Look::Drawn,     EffectKind::Bolt,        1.0f,  4, sorting::kProjectiles, 0.2f},
  {"Bullet2Cross",    Look::Drawn,     EffectKind::HeavyBolt,   0.6f,  5, sorting::kProjectiles, 0.3f},
  {"Effskill1Cross",  Look::Drawn,     EffectKind::CrossBeam,   1.5f,  6, sorting::kProjectiles, 0.4f},
  {"Effskill2Cross",  Look::Drawn,     EffectKind::FireArrow,   1.5f, 10, sorting::kProjectiles, 0.25f},
  {"Effskill22Cross", Look::Drawn,     EffectKind::FireArrow,   1.5f, 11, sorting::kProjectiles, 0.25f},
  {"Effatk5Zed",      Look::ZedSlash,  EffectKind::Bolt,        0.35f, 16, sorting::kProjectiles, 0.6f},
  {"Effskill1Zed",    Look::ZedStar,   EffectKind::Bolt,        1.5f, 17, sorting::kProjectiles, 0.4f},
  {"EffOfBuffHealth", Look::Drawn,     EffectKind::BuffHealth,  1.5f, -1, sorting::kEffects, 0.0f},
  {"EffOfLevelUp",    Look::Drawn,     EffectKind::LevelUp,     1.0f, -1, sorting::kEffects, 0.0f},
  {"tangAttack",      Look::Drawn,     EffectKind::AttackBuff,  1.0f, -1, sorting::kEffects, 0.0f},
  {"tangDefense",     Look::Drawn,     EffectKind::DefenseBuff, 1.0f, -1, sorting::kEffects, 0.0f},
  {"EffStart",        Look::Drawn,     EffectKind::Appear,      2.0f, -1, sorting::kEffects, 0.0f},
};
// clang-format on
static_assert(std::size(kEffects) == kFighterEffectNames.size());

// The rigged shots wear the colours of the weapon whose row spawns them.
constexpr int kZedSlashWeapon = game::player_tables::WeaponSpawning(game::player_tables::Shot::Effatk5Zed);
constexpr int kZedStarWeapon = game::player_tables::WeaponSpawning(game::player_tables::Shot::Effskill1Zed);
constexpr int kPikeSpikeWeapon = game::player_tables::WeaponSpawning(game::player_tables::Shot::Effskill2Pike);
// Checked while compiling, so a change to the weapon table that leaves one of these shots without
// a weapon stops the build instead of passing a negative weapon number to WeaponColorsOf.
static_assert(kZedSlashWeapon >= 0 && kZedStarWeapon >= 0 && kPikeSpikeWeapon >= 0, "a weapon spawns each rigged shot");

constexpr const char* kKatanaFlightSprite = "shot_katana";

// Base damage of the claw's thrown slash (bullet type 0), before the weapon-0 bonus.
constexpr int kClawShotDamage = 5000;

// Builds the object in two steps: first the physics and Projectile for rows that have a bullet
// type, then the look. Every look hands its drawable to `drawn`, so the sorting layer is set in
// one place at the end.
eng::GameObject& BuildEffect(eng::Engine& engine, const EffectDef& def) {
  eng::GameObject& o = engine.CreateObject(std::string(def.name));
  if (def.bullet >= 0) {
    // Shots fly straight where they are pushed and touch what they pass through.
    o.setLayer(eng::PhysicsLayers::kProjectile);
    auto& body = o.AddComponent<eng::Rigidbody2D>();
    body.setGravityScale(def.gravity);
    body.setBullet(true);
    o.AddComponent<eng::CircleCollider2D>(def.radius).setTrigger(true);
    auto& shot = o.AddComponent<game::Projectile>();
    shot.TypeOfBullet = def.bullet;
    // The same number as the body's gravity scale, kept on the shot too: 4.5 for the katana's
    // blade and 0 for the other rows. Both must come from def.gravity to agree.
    shot.flightGravity = def.gravity;
    shot.damageBullet = kClawShotDamage;  // read by type 0 only
    // Both fire arrows, Effskill2Cross and Effskill22Cross, get the blast. It is looked up when
    // the arrow is built, so its template must be registered by then.
    if (def.kind == EffectKind::FireArrow) shot.EffButllet4Cross = engine.resources().Load(kCrossBlastPath);
  }
  // Null until the switch fills it. A new Look needs a case that sets it, because the line after
  // the switch dereferences it unconditionally.
  eng::Drawable* drawn = nullptr;
  switch (def.look) {
    case Look::Drawn:
      drawn = &o.AddComponent<FighterEffect>(def.kind, def.seconds);
      break;
    case Look::ZedSlash:
    case Look::ZedStar:
    case Look::PikeSpike: {
      // The first rigged shot of any kind parses all three rigs, and later shots share them. Their
      // palette colours are therefore fixed from that moment on.
      static const auto slash = EffectRig(kZedSlashRig, "zed_slash", kZedSlashWeapon);
      static const auto star = EffectRig(kZedStarRig, "zed_star", kZedStarWeapon);
      static const auto spike = EffectRig(kPikeSpikeRig, "pike_spike", kPikeSpikeWeapon);
      const auto& rig = def.look == Look::ZedSlash ? slash : def.look == Look::ZedStar ? star : spike;
      auto& anim = o.AddComponent<eng::SkeletonAnimation>(rig);
      // Must match the clip name written in the three rig texts above.
      anim.startingAnimation = "animation";
      // The star spins for as long as it flies; the slash and the spike play once, 0.35 s and 0.4
      // s.
      anim.startingLoop = def.look == Look::ZedStar;
      drawn = &anim;
      break;
    }
    case Look::KatanaBlade: {
      // A sprite of its own, which the landing swaps for the blade stuck in the ground.
      eng::GameObject& look = engine.CreateObject("Look", &o);
      // The turn is made on the child, so the shot object that carries the body and collider keeps
      // its own rotation.
      look.transform().setLocalRotation(kBladeFlightAngle);
      drawn = &look.AddComponent<eng::SpriteRenderer>(kKatanaFlightSprite);
      break;
    }
  }
  drawn->sortingLayer = def.layer;
  return o;
}

// [SECTION] Weapon bodies ---------------------------------------------------------------------

eng::GameObject& BuildBody(eng::Engine& engine, int weapon) {
  // Builds weapon `weapon`'s body: the shared rig playing "idle", the skin that dresses its weapon
  // slots, and the Special marker that holds the shot point and, for some weapons, a trail. The
  // point and the trail are children, so they go where the body goes.
  eng::GameObject& body = engine.CreateObject("Body" + std::to_string(weapon));
  auto& anim = body.AddComponent<eng::SkeletonAnimation>(FighterRig(weapon));
  anim.startingAnimation = "idle";
  anim.sortingLayer = sorting::kPlayer;
  anim.rim = kFigureRim;
  anim.ghostColor = eng::Color::Hex(FighterAccent(weapon), 0.5f);

  auto& skin = body.AddComponent<game::EquipmentController>();
  skin.typeOfWeapon = weapon;
  skin.atlasAsset = &eng::SpriteAtlas::Get(engine);
  std::vector<std::string> regions;
  // Six pictures per weapon, levels 0 to 5: weapon 3 lists "weapon_3_0" up to "weapon_3_5". The
  // atlas must name its regions this way.
  for (int level = 0; level < 6; ++level)
    regions.push_back("weapon_" + std::to_string(weapon) + "_" + std::to_string(level));
  skin.attachments.push_back({kWeaponSlot, regions});
  // The back hand gets the same list as the front, so a given index shows the same picture in both
  // hands. The list is still needed here, so the push above must not move it away.
  if (FighterTwoHanded(weapon)) skin.attachments.push_back({kWeaponSlotBack, regions});

  auto& special = body.AddComponent<game::Special>();
  eng::GameObject& point = engine.CreateObject("pointAtk", &body);
  // Keeps the point on the rig's "muzzle" in LateUpdate, so code reading pointAtk gets the
  // animated position and not a fixed offset from the feet.
  point.AddComponent<RigPointFollower>(anim, "muzzle");
  special.pointAtk = point;
  if (game::player_tables::Weapon(weapon).trailsCloud()) {
    eng::GameObject& trail = engine.CreateObject("EffDragCloud", &body);
    trail.AddComponent<FighterEffect>(EffectKind::DragCloud, 1.0f).sortingLayer = sorting::kEffects;
    // Starts hidden; EffSpecial is the reference through which it can be switched on. Weapons that
    // trail no cloud leave EffSpecial unset here.
    trail.SetActive(false);
    special.EffSpecial = trail;
  }
  return body;
}

}  // namespace

// Only stores builders under their paths; no body or effect is created in this function itself.
void RegisterFighterTemplates(eng::Engine& engine) {
  // The weapon number is captured by value, since the loop variable no longer exists when a
  // builder runs later.
  for (int w = 0; w < kFighterWeapons; ++w)
    engine.resources().Register("Player/" + std::to_string(w),
                                [w](eng::Engine& e) -> eng::GameObject& { return BuildBody(e, w); });
  // Capturing the row by reference works because kEffects has static storage and outlives the
  // builders. Rows held in a local container would have to be copied into the lambda.
  for (const EffectDef& def : kEffects)
    engine.resources().Register("Fighter/" + std::string(def.name),
                                [&def](eng::Engine& e) -> eng::GameObject& { return BuildEffect(e, def); });
}

// The clone is a root object, not a child of the fighter, so it does not inherit the fighter's
// position, facing or active state.
eng::GameObject& BuildShadowClone(eng::Engine& engine) {
  eng::Engine::BuildScope scope(engine);
  eng::GameObject& clone = engine.CreateObject("PlayerPhanThan");
  auto& anim = clone.AddComponent<eng::SkeletonAnimation>(FighterRig(game::player_tables::kCloneWeapon));
  anim.startingAnimation = "idle";
  anim.sortingLayer = sorting::kPlayer;
  // The clone shares the bodies' sorting layer, so the order within the layer is what sets it
  // behind them.
  anim.orderInLayer = -1;
  // A shadow of the fighter: see-through and washed violet, so a player never takes it for
  // themselves (a multiplied tint leaves the black figure black).
  anim.setColor(eng::Color(1, 1, 1, kShadowCloneAlpha));
  anim.wash = kShadowCloneWash;
  auto& zed = clone.AddComponent<game::PlayerZedController>();
  // The same two templates WireFighter gives the player, so the clone's shots look and count as
  // the fighter's own.
  zed.Effatk5Zed = engine.resources().Load("Fighter/Effatk5Zed");
  zed.Effskill1Zed = engine.resources().Load("Fighter/Effskill1Zed");
  eng::GameObject& point = engine.CreateObject("AttackZed", &clone);
  point.AddComponent<RigPointFollower>(anim, "muzzle");
  zed.AttackZed = point;
  // Hidden last, once the controller has its templates and shot point, so whoever activates the
  // clone finds it fully wired.
  clone.SetActive(false);
  return clone;
}

}  // namespace content
