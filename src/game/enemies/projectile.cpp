/*
 * Works out a shot's damage from the game state, then turns each trigger contact into a blow, a
 * blast or a blade resting in the ground. The other object's tag chooses the handler and
 * TypeOfBullet chooses what the handler does. Shots may be pooled, so OnEnable clears what the
 * last flight left, and Leave either hands the shot back or destroys it. Damage must be computed
 * before the first contact, since the handlers only read the stored values.
 */
#include "game/enemies/projectile.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/sprite_renderer.h"
#include "game/battle/battle_feel.h"
#include "game/battle/damage_ledger.h"
#include "game/battle/effect_pool.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_physics.h"
#include "game/enemies/fighter_link.h"
#include "game/state/game_manager.h"

namespace game {

using GM = GameManager;

namespace {

// Upgrade level of weapon `w`, as an index: an unowned weapon (-1) reads level 0.
std::size_t Level(int w) {
  // A weapon past the end of the list reads level 0 too, and a level of 7 reads as 5.
  const auto& levels = GM::levelUpgrade;
  const int l = w < static_cast<int>(levels.size()) ? levels[static_cast<std::size_t>(w)] : 0;
  return static_cast<std::size_t>(std::clamp(l, 0, 5));
}
// Player level 1 reads entry 0 and level 90 entry 89; levels outside that range read the nearer
// end.
int LevelBonus() {
  return Projectile::damageNormal[static_cast<std::size_t>(std::clamp(GM::levelPlayer, 1, 90) - 1)];
}
// The collider hit may belong to a child of the enemy, so the search climbs the parents and the
// nearest controller wins; null when there is none.
EnemyController* ControllerOf(eng::GameObject& o) {
  for (eng::GameObject* p = &o; p; p = p->parent())
    if (auto* c = p->GetComponent<EnemyController>()) return c;
  return nullptr;
}

}  // namespace

// The percentage comes from weapon 0's level, whichever weapon fired. Fractions are dropped: 130
// at 15 percent gives 149.
int Projectile::WithBonus(int x) { return x + x * tangdamePlayer[Level(0)] / 100; }

// On the first enabling started_ is still false and Start computes the damage; later flights
// compute it here.
void Projectile::OnEnable() {
  // A pooled shot flies again: fresh damage from the game state, as a new one would start with.
  used_ = false;
  weight_ = BattleFeel::blowWeight;  // spawned inside the move that throws it
  byClone = false;  // the clone marks its own shots after spawning them
  if (stuck) Unstick();
  ++flights;
  if (started_) ComputeDamage();
}

void Projectile::Start() {
  started_ = true;
  if (!PoolLifetime()) engine().Destroy(gameObject(), kLifetime);  // a pooled one's lifetime hands it back
  ComputeDamage();
}

// A lifetime component without a pool counts as none, so such a shot is destroyed rather than
// expired.
PooledLifetime* Projectile::PoolLifetime() const {
  auto* lifetime = gameObject().GetComponent<PooledLifetime>();
  return lifetime && lifetime->pool ? lifetime : nullptr;
}

// Raising used_ first makes OnTriggerEnter2D drop any contact that still arrives while the shot is
// going.
void Projectile::Leave() {
  used_ = true;
  if (PooledLifetime* lifetime = PoolLifetime())
    lifetime->Expire();
  else
    engine().Destroy(gameObject());
}

void Projectile::ComputeDamage() {
  // On any other map dameArrow keeps the value it had.
  if (GM::map >= 1 && GM::map <= 6) {
    const auto i = static_cast<std::size_t>(GM::map - 1);
    dameArrow = GM::isHard ? kArrowHard[i] : kArrowNormal[i];
  }
  dameBullet1Boss = GM::isHard ? 60000 : 30000;
  dameBullet2Boss = GM::isHard ? 100000 : 50000;
  const int t = TypeOfBullet;
  if (t == 1) {
    // The level bonus is added before the percentage and so is raised with it: 200 + 10 at 10
    // percent gives 231.
    dameKatana = dameBulletKatana[Level(4)] + LevelBonus();
    dameMaxKatana = WithBonus(dameKatana);
  } else if (t == 2 || t == 3) {
    dameCloud = dameBulletCloud[Level(5)] + LevelBonus();
    dameMaxCloud = WithBonus(dameCloud);
  } else if ((t >= 4 && t <= 6) || (t >= 10 && t <= 14)) {
    dameCrossFire = dameCross[Level(6)] + LevelBonus();
    dameMaxCross = WithBonus(dameCrossFire);
  } else if (t == 15) {
    damePike = dameBulletPike[Level(7)] + LevelBonus();
    dameMaxPike = WithBonus(damePike);
  } else if (t == 16 || t == 17) {
    dameZed = dameBulletZed[Level(9)] + LevelBonus();
    dameMaxZed = WithBonus(dameZed);
  }
}

void Projectile::OnTriggerEnter2D(eng::GameObject& other) {
  if (used_) return;
  // Must outlive the handler call below, so that the damage is booked under this name; HitFighter
  // sets its own.
  const DamageLedger::Source source(byClone ? DamageLedger::kClone : DamageLedger::ShotOf(TypeOfBullet));
  if (other.CompareTag("Enemy")) HitEnemy(other);
  else if (other.CompareTag("Boss")) HitBoss(other);
  else if (other.CompareTag("Platform")) HitGround();
  else if (other.CompareTag("Player")) HitFighter(other);
}

// Only type 4 is spent by the hit; the others fly on and can strike further enemies.
void Projectile::HitEnemy(eng::GameObject& other) {
  EnemyController* enemy = ControllerOf(other);
  if (!enemy) return;
  const BattleFeel::BlowScope weight(weight_);
  switch (TypeOfBullet) {
    case 0: enemy->Hit_Player(WithBonus(damageBullet), true, 2); break;
    case 1: enemy->Hit_Player(2 * dameMaxKatana, true, 2); break;
    case 2: enemy->Hit_Player(dameMaxCloud, true, 2); break;
    // Multiplying before halving keeps the half: 231 gives 346, where 3 / 2 alone would be 1.
    case 3: enemy->Hit_Player(dameMaxCloud * 3 / 2, true, 2); break;
    case 4:
      enemy->Hit_Player(dameMaxCross, false, 1);
      Leave();
      break;
    case 5: enemy->Hit_Player(2 * dameMaxCross, true, 2); break;
    case 6: enemy->Hit_Player(dameMaxCross, true, 0); break;
    case 15: enemy->Hit_Player(dameMaxPike, true, 2); break;
    case 16: enemy->Hit_Player(dameMaxZed, true, 0); break;
    case 17: enemy->Hit_Player(2 * dameMaxZed, true, 2); break;
    default: break;
  }
}

// Types without a case here do nothing to a boss, and the shot flies on.
void Projectile::HitBoss(eng::GameObject& other) {
  EnemyController* boss = ControllerOf(other);
  const BattleFeel::BlowScope weight(weight_);
  if (!boss) return;
  switch (TypeOfBullet) {
    case 4:
      boss->Hit_Player(dameMaxCross, false, 0);
      Leave();
      break;
    case 5: boss->Hit_Player(2 * dameMaxCross, true, 0); break;
    case 6: boss->Hit_Player(dameMaxCross, true, 0); break;
    case 15: boss->Hit_Player(dameMaxPike, true, 0); break;
    case 16: boss->Hit_Player(dameMaxZed, true, 0); break;
    case 17: boss->Hit_Player(2 * dameMaxZed, true, 0); break;
    default: break;
  }
}

void Projectile::HitGround() {
  if (TypeOfBullet == 1) {
    // Sticking twice would save the stuck sprite as the flight sprite, and Unstick could not bring
    // the blade back.
    if (!stuck) Stick();
  } else if (TypeOfBullet == 10 || TypeOfBullet == 11) {
    if (EffButllet4Cross) EffectPool::Get(engine()).SpawnKept(*EffButllet4Cross, transform().position(), 0, kEffectLife);
    // The blast is centred on the shot's position, so it comes before Leave gives the shot up.
    KillEnemy();
    Leave();
  }
}

void Projectile::Stick() {
  if (EnemyPhysics* physics = EnemyPhysics::Current()) {
    // With its colliders off nothing holds the blade up, so gravity and speed have to go as well.
    physics->SetGravityScale(gameObject(), 0);
    physics->SetCollidersEnabled(gameObject(), false);
    physics->SetVelocity(gameObject(), {});
  }
  if (auto* look = gameObject().GetComponentInChildren<eng::SpriteRenderer>(true)) {
    // Sprite and angle are saved before they are overwritten, for Unstick to restore on the next
    // flight.
    flightSprite_ = look->sprite;
    flightAngle_ = look->transform().localRotation();
    look->sprite = kStuckSprite;
    // The stuck sprite stands in the ground by itself, whatever angle the blade flew at.
    if (&look->gameObject() != &gameObject()) look->transform().setLocalRotation(0);
  }
  stuck = true;
}

void Projectile::Unstick() {
  // A blade that rested in the ground falls and touches again, as a new one does.
  if (EnemyPhysics* physics = EnemyPhysics::Current()) {
    physics->SetCollidersEnabled(gameObject(), true);
    physics->SetGravityScale(gameObject(), flightGravity);
  }
  if (auto* look = gameObject().GetComponentInChildren<eng::SpriteRenderer>(true); look && !flightSprite_.empty()) {
    look->sprite = flightSprite_;
    if (&look->gameObject() != &gameObject()) look->transform().setLocalRotation(flightAngle_);
  }
  stuck = false;
}

void Projectile::HitFighter(eng::GameObject& other) {
  FighterLink* fighter = FighterLink::Current();
  // The default link books the fighter's loss during Hit_Enemy, so the name has to be in place
  // before the call.
  const DamageLedger::Source source(TypeOfBullet == 7 ? DamageLedger::kArrows : DamageLedger::kBossBlows);
  if (TypeOfBullet == 7) {
    if (fighter) fighter->Hit_Enemy(other, dameArrow);
    Leave();
  } else if (TypeOfBullet == 8) {
    if (fighter) fighter->Hit_Enemy(other, dameBullet1Boss);
    Leave();
  } else if (TypeOfBullet == 9) {
    // Unlike types 7 and 8, this shot is not spent on the fighter.
    if (fighter) fighter->Hit_Enemy(other, dameBullet2Boss);
  }
}

void Projectile::KillEnemy() {
  const eng::Vec2 here = transform().position();
  // Hits may end enemies and edit AllEnemy; walk a copy.
  const auto enemies = GM::AllEnemy;
  for (const auto& handle : enemies) {
    // An enemy ended by an earlier blow of this walk may leave an empty handle in the copy.
    eng::GameObject* o = handle.get();
    if (!o) continue;
    // Measured between object positions, not collider edges; an enemy exactly at the radius is
    // spared.
    distance = eng::Distance(here, o->transform().position());
    if (distance < kCrossBlastRadius)
      if (auto* enemy = o->GetComponent<EnemyController>()) enemy->Hit_Player(2 * dameMaxCross, true, 2);
  }
}

}  // namespace game
