#include "content/enemies/register_enemies.h"

#include <cmath>
#include <cstdint>

#include "content/enemies/boss_entrance.h"
#include "content/enemies/effect_burst.h"
#include "content/enemies/enemy_kinds.h"
#include "content/enemies/enemy_sprites.h"
#include "content/figure_rim.h"
#include "content/sorting_layers.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/capsule_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/explosion_ragdoll.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/ragdoll.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/sprite_renderer.h"
#include "game/enemies/boom_controller.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_health_bar.h"
#include "game/enemies/enemy_tables.h"
#include "game/enemies/equipment_enemy_controller.h"
#include "game/enemies/laze_line.h"
#include "game/enemies/projectile.h"

namespace content {

namespace {

using eng::Engine;
using eng::GameObject;
using eng::PhysicsLayers;
using eng::Vec2;
namespace t = game::enemy_tables;

// Body masses: a launching hit (0, 100..139) lifts an enemy about 1 unit, the wall's 200 pushes
// it back a few.
constexpr float kEnemyMass = 0.7f;
constexpr float kBossMass = 50;

struct EffectDef {
  const char* path;
  const char* sprite;
  float life, startScale, endScale, spin;
  bool selfDestroy, loop;
};
constexpr EffectDef kEffects[] = {
    {kBloodPath, "blood_splash", 0.8f, 0.5f, 1.2f, 0, false, false},
    {kBlood1Path, "blood_splash_left", 0.8f, 0.5f, 1.2f, 0, false, false},
    {kBoomBlastPath, "boom_blast", 0.8f, 0.3f, 1.0f, 40, false, false},
    {kCrossBlastPath, "cross_blast", 0.8f, 0.3f, 1.0f, 0, false, false},
    {kLazeImpactPath, "laze_impact", 0.25f, 0.9f, 1.1f, 180, false, true},
    {kBoss4UltiPath, "boss4_ulti", 1.4f, 0.2f, 1.3f, 90, true, false},
};

void RegisterEffect(Engine& engine, const EffectDef& def) {
  engine.resources().Register(def.path, [def](Engine& e) -> GameObject& {
    GameObject& o = e.CreateObject(def.path);
    o.Reserve(2);
    o.setLayer(PhysicsLayers::kEffect);
    auto& sprite = o.AddComponent<eng::SpriteRenderer>(def.sprite);
    sprite.sortingLayer = sorting::kEffects;
    auto& burst = o.AddComponent<EffectBurst>();
    burst.life = def.life;
    burst.startScale = def.startScale;
    burst.endScale = def.endScale;
    burst.spin = def.spin;
    burst.selfDestroy = def.selfDestroy;
    burst.loop = def.loop;
    if (def.loop) burst.pulse = 0.08f;
    return o;
  });
}

GameObject& Shot(Engine& e, const char* name, const char* sprite, int type, float mass, float gravity, Vec2 box) {
  GameObject& o = e.CreateObject(name);
  o.Reserve(4);
  o.setLayer(PhysicsLayers::kEnemyShot);
  o.AddComponent<eng::SpriteRenderer>(sprite).sortingLayer = sorting::kProjectiles;
  auto& body = o.AddComponent<eng::Rigidbody2D>();
  body.setMass(mass);
  body.setGravityScale(gravity);
  body.setBullet(true);
  body.setFreezeRotation(true);
  o.AddComponent<eng::BoxCollider2D>(box).setTrigger(true);
  o.AddComponent<game::Projectile>().TypeOfBullet = type;
  return o;
}

void RegisterShots(Engine& engine) {
  // The arrow's (400, 0) sends it at 10 units per second, dropping a little.
  engine.resources().Register(kArrowPath, [](Engine& e) -> GameObject& {
    return Shot(e, kArrowPath, "enemy_arrow", 7, 0.8f, 0.12f, {0.6f, 0.1f});
  });
  // Boss 4's falling shots, thrown down and out at about 4 units per second.
  engine.resources().Register(kBoss4ShotPath, [](Engine& e) -> GameObject& {
    return Shot(e, kBoss4ShotPath, "boss4_shot", 8, 1.0f, 0.6f, {0.45f, 0.45f});
  });
  engine.resources().Register(kBombPath, [](Engine& e) -> GameObject& {
    GameObject& o = e.CreateObject(kBombPath);
    o.Reserve(4);  // a new object for every bomb thrown: its list made once
    o.setLayer(PhysicsLayers::kProjectile);
    o.AddComponent<eng::SpriteRenderer>("boss3_bom").sortingLayer = sorting::kProjectiles;
    auto& body = o.AddComponent<eng::Rigidbody2D>();
    body.setMass(1.5f);
    body.setFreezeRotation(false);
    auto& c = o.AddComponent<eng::CircleCollider2D>(0.22f);
    c.setBounciness(0.35f);
    c.setFriction(0.8f);
    auto& bomb = o.AddComponent<game::BoomController>();
    bomb.EffOfBoom = e.resources().Load(kBoomBlastPath);
    return o;
  });
  const auto line = [](const char* path, float width, eng::Color color, eng::Color core) {
    return [=](Engine& e) -> GameObject& {
      GameObject& o = e.CreateObject(path);
      auto& l = o.AddComponent<game::LazeLine>();
      l.width = width;
      l.color = color;
      l.core = core;
      l.sortingLayer = sorting::kEffects;
      return o;
    };
  };
  // The aiming line is a thin dim thread; the firing line a wide hot beam.
  engine.resources().Register(kLazePath, line(kLazePath, 0.03f, eng::Color::Hex(0x35d0e0, 0.6f),
                                              eng::Color::Hex(0xc8f6ff, 0.8f)));
  engine.resources().Register(kChildLazePath, line(kChildLazePath, 0.16f, eng::Color::Hex(0xff3b3b),
                                                   eng::Color::Hex(0xfff1e0)));
}

void RegisterDrops(Engine& engine) {
  struct Drop {
    const char* path;
    const char* sprite;
    const char* tag;
    float radius;
  };
  constexpr Drop kDrops[] = {{kDropCoinPath, "coin", "Coin", 0.17f},
                             {kDropAttackPath, "pickup_attack", "Attack", 0.28f},
                             {kDropDefensePath, "pickup_defense", "Defense", 0.28f}};
  for (const Drop& d : kDrops) {
    engine.resources().Register(d.path, [d](Engine& e) -> GameObject& {
      GameObject& o = e.CreateObject(d.path);
      o.Reserve(3);
      o.setTag(d.tag);
      o.setLayer(PhysicsLayers::kItem);
      o.AddComponent<eng::SpriteRenderer>(d.sprite).sortingLayer = sorting::kPickups;
      auto& body = o.AddComponent<eng::Rigidbody2D>();
      body.setMass(0.2f);
      o.AddComponent<eng::CircleCollider2D>(d.radius).setBounciness(0.3f);
      return o;
    });
  }
}

// The weapon slot's looks of a group, one list for every enemy of the group.
std::span<const game::SlotRegionPair> WeaponDressing(char group) {
  static const auto kDressing = [] {
    std::array<game::SlotRegionPair, kGroupRows.size()> pairs;
    for (std::size_t g = 0; g < pairs.size(); ++g) {
      const char name = static_cast<char>('A' + g);
      pairs[g] = {"weapon", EnemyWeaponLooks(name), EnemyWeaponOffset(name), 0};
    }
    return pairs;
  }();
  const auto g = static_cast<std::size_t>(group - 'A');
  return g < kDressing.size() ? std::span(kDressing).subspan(g, 1) : std::span<const game::SlotRegionPair>();
}

// Enemies built since the battle began, for their crowd phases.
std::uint32_t builtThisBattle = 0;

/// Seconds into its walk and idle each new enemy is posed, spread by the golden ratio so a crowd
/// of one kind never moves as one figure. A count, not the game's random stream: drawing only,
/// and the same battle draws the same.
float CrowdPhase() {
  const float f = std::fmod(static_cast<float>(builtThisBattle++) * 0.6180339887f, 1.0f);
  return f * 1.2f;
}

GameObject& BuildEnemy(Engine& e, int id) {
  const EnemyKind& kind = KindOf(id);
  const t::KindRow& row = t::Kind(id);
  const bool boss = row.isBoss();
  const bool boss3 = row.style == t::Style::Boss3, boss4 = row.style == t::Style::Boss4;
  const std::string path = EnemyPath(id);
  GameObject& o = e.CreateObject(path);
  // The skeleton, body and capsule, the controller, and for the rank and file two ragdolls and
  // the dressing; the attack point(s), a boss's entrance and the health bar below.
  o.Reserve(boss ? 4 : 7, (boss3 ? 3 : 2) + (boss ? 1 : 0));
  o.setTag(boss ? "Boss" : "Enemy");
  o.setLayer(PhysicsLayers::kEnemy);

  auto& skeleton = o.AddComponent<eng::SkeletonAnimation>(kind.rig);
  skeleton.startingAnimation = std::string(row.AnimationName[0]);
  skeleton.sortingLayer = boss ? sorting::kBosses : sorting::kEnemies;
  skeleton.rim = kFigureRim;
  if (!boss) skeleton.loopPhase = CrowdPhase();

  auto& body = o.AddComponent<eng::Rigidbody2D>();
  body.setMass(boss ? kBossMass : kEnemyMass);
  body.setFreezeRotation(true);
  o.AddComponent<eng::CapsuleCollider2D>(Vec2{kind.width, kind.height}, Vec2{0, kind.height / 2});
  if (!boss) {
    o.AddComponent<eng::Ragdoll>();
    o.AddComponent<eng::ExplosionRagdoll>();
  }

  // Where arrows leave (chest height), and boss 3's bombs: thrown up and to the left, they leave
  // from its left, clear of its own body (a bomb touching a boss blows up on it).
  const Vec2 attackPoint = boss3 ? Vec2{-(kind.width / 2 + 0.45f), kind.height * 0.7f} : Vec2{0, kind.height * 0.62f};
  e.CreateObject("attack", &o).transform().setLocalPosition(attackPoint);
  if (boss3) e.CreateObject("attack1", &o).transform().setLocalPosition({-0.15f, kind.height * 0.9f});

  if (boss) {
    auto& entrance = e.CreateObject("Entrance", &o).AddComponent<BossEntrance>(eng::Color::Hex(kind.accent), kind.height);
    entrance.sortingLayer = sorting::kEffects;
  }

  GameObject& barObject = e.CreateObject("HealthBar", &o);
  barObject.transform().setLocalPosition({0, kind.height + 0.22f});
  auto& bar = barObject.AddComponent<game::EnemyHealthBar>();
  bar.width = boss ? 1.8f : 0.8f;
  bar.height = boss ? 0.14f : 0.09f;
  bar.sortingLayer = sorting::kEffects;

  auto& c = o.AddComponent<game::EnemyController>();
  c.typeOfEnemy = id;
  c.speed = kind.speed;
  c.distanceAttack = kind.reach;
  c.ClipHealthEnemy = &bar;
  const auto& res = e.resources();
  c.Item = {res.Load(kDropCoinPath), res.Load(kDropAttackPath), res.Load(kDropDefensePath)};
  c.blood = res.Load(kBloodPath);
  c.blood1 = res.Load(kBlood1Path);
  if (row.isArcher() || boss3) c.Bow = res.Load(kArrowPath);
  if (boss3) {
    c.Bom = res.Load(kBombPath);
    c.Laze = res.Load(kLazePath);
    c.childLaze = res.Load(kChildLazePath);
    c.effHitlaze = res.Load(kLazeImpactPath);
  }
  if (boss4) {
    c.EffHitOfBoss4 = res.Load(kBoss4ShotPath);
    c.EffSkillUltoBoss4 = res.Load(kBoss4UltiPath);
    c.sunkSortingLayer = sorting::kGround - 1;
  }

  if (!boss) {
    auto& dress = o.AddComponent<game::EquipmentEnemyController>();
    dress.atlasAsset = &eng::SpriteAtlas::Get(e);
    dress.attachments = WeaponDressing(row.group);
  }
  return o;
}

}  // namespace

std::string EnemyPath(int id) { return "Enemy/" + std::to_string(id); }

void ResetCrowdPhases() { builtThisBattle = 0; }

void RegisterEnemies(Engine& engine) {
  // Enemies of a wave spawn side by side and walk through one another; the pieces of the dead
  // fall to the ground without tripping the living, the fighter, the shots or the drops.
  auto& world = eng::PhysicsWorld::Get(engine);
  world.SetLayerCollision(PhysicsLayers::kEnemy, PhysicsLayers::kEnemy, false);
  // An enemy's own shot does nothing to an enemy or a boss it flies through (its damage is for the
  // fighter's side): no Box2D contact is made for such a pair, which in a crowd is most of them.
  world.SetLayerCollision(PhysicsLayers::kEnemyShot, PhysicsLayers::kEnemy, false);
  for (int layer : {PhysicsLayers::kEnemy, PhysicsLayers::kPlayer, PhysicsLayers::kProjectile, PhysicsLayers::kItem,
                    PhysicsLayers::kEnemyShot})
    world.SetLayerCollision(PhysicsLayers::kRagdoll, layer, false);
  RegisterEnemySprites(eng::SpriteAtlas::Get(engine));
  for (const EffectDef& def : kEffects) RegisterEffect(engine, def);
  RegisterShots(engine);
  RegisterDrops(engine);
  for (int id = 0; id < t::kKinds; ++id)
    engine.resources().Register(EnemyPath(id), [id](Engine& e) -> GameObject& { return BuildEnemy(e, id); });
}

}  // namespace content
