/*
 * Builds the coins, buffs, companions and ornaments, one function per object tree, and registers
 * each function as a template under its path. Coins and buffs keep body, trigger and controller on
 * the root and the picture on a child, so spinning or bobbing the picture leaves the colliders
 * alone. Two backgrounds get an ornament by wrapping the template already registered for them.
 * SetPickupCollisions is a separate entry point that sets the layer rules the solid feet rely on.
 */
#include "content/pickups/register_pickups.h"

#include <array>
#include <string>

#include "content/pickups/coin_sparkle.h"
#include "content/pickups/glow.h"
#include "content/pickups/sorting_layer_names.h"
#include "content/sorting_layers.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/engine.h"
#include "engine/core/painter.h"
#include "engine/core/random.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/sprite_renderer.h"
#include "game/pickups/destroy_item_controller.h"
#include "game/pickups/dog_get_coin_controller.h"
#include "game/pickups/frog_controller.h"
#include "game/pickups/gold_controller.h"
#include "game/pickups/random_bone_movement.h"
#include "game/pickups/rotate.h"
#include "game/pickups/sort_layer_in_game.h"
#include "game/pickups/tinker_controller.h"

namespace content {
namespace {

using eng::Color;
using eng::PhysicsLayers;
using eng::Vec2;

// Masses chosen so the enemies' hop force (about (±12, 17.5) for one 0.02 s step) throws a coin
// about 0.8 units up and a buff a little less.
constexpr float kCoinMass = 0.09f;
// The hop's upward impulse is 17.5 * 0.02 = 0.35, which starts a coin at about 3.9 units per
// second and a buff at 2.5.
constexpr float kBuffMass = 0.14f;
constexpr float kCoinSize = 0.35f;
constexpr float kBuffSize = 0.6f;

/// The small solid circle a pickup or companion stands on.
void AddFeet(eng::Engine& e, eng::GameObject& root, float radius, float y) {
  auto& feet = e.CreateObject("Feet", &root);
  // The feet sit on another layer than the root: SetPickupCollisions lets kEffect touch only the
  // ground, so this solid circle holds the object up without bumping into units or other pickups.
  feet.setLayer(PhysicsLayers::kEffect);
  feet.transform().setLocalPosition({0, y});
  auto& c = feet.AddComponent<eng::CircleCollider2D>(radius);
  c.setFriction(1);
  c.setBounciness(0.25f);
}

// Shared by coins and buffs. The dog sets up its own body, without this drag.
eng::Rigidbody2D& AddBody(eng::GameObject& root, float mass) {
  auto& rb = root.AddComponent<eng::Rigidbody2D>();
  rb.setMass(mass);
  rb.setLinearDrag(0.4f);
  return rb;
}

eng::GameObject& BuildCoin(eng::Engine& e) {
  auto& coin = e.CreateObject("Coin");
  // The counts match what is added below: body, trigger and GoldController as components; Feet,
  // Face and Sparkle as children. Raise them when adding more.
  coin.Reserve(3, 3);  // a new object for every coin dropped: its lists made once
  coin.setTag("Coin");
  coin.setLayer(PhysicsLayers::kItem);
  auto& rb = AddBody(coin, kCoinMass);
  // Wider than the 0.13 feet and only a trigger, so it reports an overlap without pushing
  // anything.
  coin.AddComponent<eng::CircleCollider2D>(0.24f).setTrigger(true);
  AddFeet(e, coin, 0.13f, 0);

  // A child of its own, so that Rotate turns the picture but not the colliders or the glint.
  auto& face = e.CreateObject("Face", &coin);
  face.Reserve(2);
  auto& sprite = face.AddComponent<eng::SpriteRenderer>("coin", Vec2{kCoinSize, kCoinSize});
  sprite.sortingLayer = sorting::kPickups;
  face.AddComponent<game::Rotate>();  // the coin turns on its edge

  auto& glint = e.CreateObject("Sparkle", &coin);
  auto& sparkle = glint.AddComponent<CoinSparkle>();
  sparkle.sortingLayer = sorting::kPickups;
  sparkle.orderInLayer = 1;
  // The range is one whole period, so coins dropped together are spread over the full cycle.
  sparkle.phase = eng::Random::Range(0.0f, CoinSparkle::kPeriod);

  auto& gold = coin.AddComponent<game::GoldController>();
  gold.sprite = sprite;
  gold.body = rb;
  return coin;
}

// The tag also names the object: "Attack" gives "ItemAttack".
eng::GameObject& BuildBuff(eng::Engine& e, const char* tag, const char* spriteName, Color glowColor) {
  auto& item = e.CreateObject(std::string("Item") + tag);
  item.Reserve(3, 3);
  item.setTag(tag);
  item.setLayer(PhysicsLayers::kItem);
  AddBody(item, kBuffMass);
  // Centre and radius are both 0.3, so the circle's lowest point is the root's origin. The feet,
  // 0.12 and 0.12, end there too, which makes the origin the spot where the buff touches the
  // ground.
  item.AddComponent<eng::CircleCollider2D>(0.3f, Vec2{0, 0.3f}).setTrigger(true);
  AddFeet(e, item, 0.12f, 0.12f);

  auto& halo = e.CreateObject("Glow", &item);
  halo.transform().setLocalPosition({0, 0.3f});
  auto& glow = halo.AddComponent<Glow>(0.55f, glowColor, 0.8f);
  glow.sortingLayer = sorting::kPickups;
  // Same sorting layer as the face, one step lower, so the halo stays behind the picture.
  glow.orderInLayer = -1;

  auto& face = e.CreateObject("Face", &item);
  // The relative yoyo tween below starts from this height: the face rises from 0.3 to 0.38 and
  // returns, 1.2 seconds for the round trip.
  face.transform().setLocalPosition({0, 0.3f});
  auto& sprite = face.AddComponent<eng::SpriteRenderer>(spriteName, Vec2{kBuffSize, kBuffSize});
  sprite.sortingLayer = sorting::kPickups;
  // It floats a little over the spot where it lies.
  eng::TweenManager::Of(e).LocalMoveY(face, 0.08f, 0.6f,
                                      {.ease = eng::Ease::InOutCirc, .loops = -1, .loopType = eng::LoopType::Yoyo,
                                       .relative = true});

  item.AddComponent<game::DestroyItemController>().sprite = sprite;
  return item;
}

eng::GameObject& BuildDog(eng::Engine& e) {
  auto& dog = e.CreateObject("DOG");
  dog.setLayer(PhysicsLayers::kPlayer);
  auto& rb = dog.AddComponent<eng::Rigidbody2D>();
  rb.setMass(2);
  dog.AddComponent<eng::CircleCollider2D>(0.3f, Vec2{0.05f, 0.3f}).setTrigger(true);
  AddFeet(e, dog, 0.1f, 0.1f);
  auto& rig = dog.AddComponent<eng::SkeletonAnimation>(kDogRig);
  rig.sortingLayer = sorting::kCompanions;
  rig.startingAnimation = "walk";
  // The controller is given the rig, so the rig has to be added before it.
  dog.AddComponent<game::DogGetCoinController>().skeleton = rig;
  return dog;
}

eng::GameObject& BuildTinker(eng::Engine& e) {
  auto& fairy = e.CreateObject("Tinker");
  // Rig and glow hang on this child because the endless bob writes its local height; the root's
  // own position stays free of the tween.
  auto& body = e.CreateObject("Body", &fairy);
  auto& glow = body.AddComponent<Glow>(0.42f, Color(1, 0.95f, 0.55f, 0.55f), 1.1f);
  glow.sortingLayer = sorting::kCompanions;
  glow.orderInLayer = -1;
  auto& rig = body.AddComponent<eng::SkeletonAnimation>(kFairyRig);
  rig.sortingLayer = sorting::kCompanions;
  rig.startingAnimation = "fly";
  eng::TweenManager::Of(e).LocalMoveY(body, 0.12f, 0.9f,
                                      {.ease = eng::Ease::InOutCirc, .loops = -1, .loopType = eng::LoopType::Yoyo,
                                       .relative = true});
  fairy.AddComponent<game::TinkerController>().skeleton = rig;
  return fairy;
}

eng::GameObject& BuildFrog(eng::Engine& e) {
  auto& frog = e.CreateObject("Frog");
  auto& rig = frog.AddComponent<eng::SkeletonAnimation>(kFrogRig);
  rig.sortingLayer = sorting::kOrnaments;
  rig.startingAnimation = "hop";
  frog.AddComponent<game::FrogController>();
  return frog;
}

void DrawCrystal(eng::Painter& p) {
  const std::array<Vec2, 6> gem{{{0, 0.5f}, {0.26f, 0.18f}, {0.2f, -0.3f}, {0, -0.5f}, {-0.2f, -0.3f}, {-0.26f, 0.18f}}};
  const std::array<Vec2, 4> facet{{{0, 0.5f}, {0.1f, 0.1f}, {0, -0.5f}, {-0.12f, 0.08f}}};
  p.FillPolygon(gem, Color::Hex(0x1c1a1f));
  p.Push();
  p.Scale({0.88f, 0.9f});
  p.FillPolygon(gem, Color::Hex(0x5fd0e8));
  p.FillPolygon(facet, Color::Hex(0xb8f2ff));
  p.Pop();
  p.Line({-0.12f, 0.22f}, {-0.04f, 0.36f}, 0.03f, Color(1, 1, 1, 0.8f));
}

eng::GameObject& BuildCrystal(eng::Engine& e) {
  auto& crystal = e.CreateObject("Crystal");
  auto& glow = crystal.AddComponent<Glow>(0.5f, Color(0.45f, 0.9f, 1, 0.5f), 1.6f);
  glow.sortingLayer = sorting::kOrnaments;
  auto& gem = e.CreateObject("Gem", &crystal);
  gem.AddComponent<eng::SpriteRenderer>("ornament_crystal", Vec2{0.3f, 0.5f}).sortingLayer = sorting::kOrnaments;
  // Only the gem child turns; the glow sits on the root and keeps still.
  gem.AddComponent<game::Rotate>();
  return crystal;
}

eng::GameObject& BuildCairnBurst(eng::Engine& e) {
  auto& cairn = e.CreateObject("CairnBurst");
  auto& rig = cairn.AddComponent<eng::SkeletonAnimation>(kCairnRig);
  rig.sortingLayer = sorting::kOrnaments;
  auto& sort = cairn.AddComponent<game::SortLayerInGame>();
  sort._name = "Effects";  // the burst flies over the units
  cairn.AddComponent<game::RandomBoneMovement>().skeleton = rig;
  // Every burst books its own removal while it is being built, so whoever spawns one need not
  // clean it up.
  e.Destroy(cairn, 1.2f);
  return cairn;
}

/// Adds `ornament` at `at` (world units: the backgrounds' roots sit at the origin) to the
/// background template `path`, keeping whatever the background builds itself.
void Decorate(eng::Engine& engine, const std::string& path, std::string_view ornament, Vec2 at) {
  // A background that is not registered is left alone, so the backgrounds must be registered
  // before this runs.
  const eng::Template* bg = engine.resources().Has(path) ? engine.resources().Load(path) : nullptr;
  if (!bg) return;
  // The old build function is copied into the new one before Register replaces the template under
  // the same path. Decorating a path twice nests the wrappers, and both ornaments appear.
  engine.resources().Register(path, [build = bg->build, piece = std::string(ornament), at](eng::Engine& e)
                                        -> eng::GameObject& {
    eng::GameObject& root = build(e);
    // The ornament is looked up when the background is built, so it may be registered after
    // Decorate. If it is not found, the background comes out plain.
    if (const eng::Template* t = e.resources().Load(piece)) e.Instantiate(*t, at, 0, &root);
    return root;
  });
}

}  // namespace

void SetPickupCollisions(eng::Engine& engine) {
  auto& world = eng::PhysicsWorld::Get(engine);
  // Goes through every layer, kEffect itself included, and switches on the pair with kGround
  // alone. This holds for everything on kEffect, not just the feet.
  for (int layer = 0; layer < eng::kLayerCount; ++layer)
    world.SetLayerCollision(PhysicsLayers::kEffect, layer, layer == PhysicsLayers::kGround);
}

void RegisterPickups(eng::Engine& engine) {
  // Gives SortLayerInGame the lookup from names to layers, which the cairn burst's "Effects"
  // depends on.
  game::SortLayerInGame::SetLayerNames(&sorting::LayerByName);
  eng::SpriteAtlas::Get(engine).Register("ornament_crystal", {0.3f, 0.5f}, DrawCrystal);
  auto& r = engine.resources();
  r.Register(std::string(kCoinPath), BuildCoin);
  r.Register(std::string(kAttackItemPath), [](eng::Engine& e) -> eng::GameObject& {
    return BuildBuff(e, "Attack", "pickup_attack", Color(1, 0.35f, 0.25f, 0.55f));
  });
  r.Register(std::string(kDefenseItemPath), [](eng::Engine& e) -> eng::GameObject& {
    return BuildBuff(e, "Defense", "pickup_defense", Color(0.35f, 0.6f, 1, 0.55f));
  });
  r.Register(std::string(kDogPath), BuildDog);
  r.Register(std::string(kTinkerPath), BuildTinker);
  r.Register(std::string(kFrogPath), BuildFrog);
  r.Register(std::string(kCrystalPath), BuildCrystal);
  r.Register(std::string(kCairnBurstPath), BuildCairnBurst);

  // Ornaments of the backgrounds: a frog in the dawn forest, a crystal turning over the temple.
  Decorate(engine, "BG/0", kFrogPath, {-8, -2.3f});
  // The position is in world units and is fixed here, so it has to be adjusted if the background's
  // picture moves.
  Decorate(engine, "BG/4", kCrystalPath, {11, -0.9f});
}

}  // namespace content
