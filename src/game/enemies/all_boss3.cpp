// Boss 3 stands where it spawns: a laser at long range, bombs at middle range, a pushing strike up
// close. The laser's damage is counted per second of contact (70 per 1/60 s), so it does not
// depend on the frame rate.
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "game/audio/audio_controller.h"
#include "game/battle/damage_ledger.h"
#include "game/enemies/enemy_controller.h"
#include "game/enemies/enemy_physics.h"
#include "game/enemies/fighter_link.h"
#include "game/enemies/laze_line.h"
#include "game/state/game_manager.h"

namespace game {

namespace {
constexpr float kLaserFar = 22, kLaserNear = 13;  // laser band, world units
constexpr float kMelee = 2.5f;                    // below: melee; up to kLaserNear: bombs
constexpr float kRayLength = 100;
constexpr float kImpactLinger = 1.2f;  // seconds the impact stays after the last contact
constexpr float kLaserLive = 1.0f;     // seconds the laser burns after firing
// The fighter's transform sits at its feet; the laser aims at its body, this far above them.
constexpr float kAimHeight = 0.8f;

eng::Vec2 PointOf(eng::GameObject& boss, std::string_view child) {
  eng::GameObject* p = boss.FindChild(child);
  return p ? p->transform().position() : boss.transform().position();
}
void SetLine(eng::GameObject* line, int index, eng::Vec2 at) {
  if (!line) return;
  if (auto* l = line->GetComponent<LazeLine>()) l->SetPosition(index, at);
}
/// Both ends at `at`, drawn or waiting unseen.
void ResetLine(eng::GameObject* line, eng::Vec2 at, bool lit) {
  if (!line) return;
  if (auto* l = line->GetComponent<LazeLine>()) {
    l->positions = {at, at};
    l->lit = lit;
  }
}
}  // namespace

void EnemyController::AllBoss3(float dt) {
  LazeContact(dt);
  if (!isattack && !isdeath) {
    FlipBoss();
    SetAnim(Column(0), true);
  }
  if (distance > kLaserNear && distance < kLaserFar && !isdeath) {
    isAttacking = isattack = true;
    SetAnim("attack", true);
  }
  if (distance > kMelee && distance < kLaserNear && !isdeath && !isAttacking) {
    GiveBack(lazeBoss3);
    isattack = true;
    SetAnim("attack3", true);
  }
  if (distance < kMelee && !isdeath) {
    isattack = true;
    SetAnim("attack2", true);
  }
}

void EnemyController::LazeContact(float dt) {
  if (Held(bcLaze) && engine().time().time() >= bcLazeExpire_) GiveBack(bcLaze);
  EnemyPhysics* physics = EnemyPhysics::Current();
  if (!physics) return;
  const eng::Vec2 origin = PointOf(gameObject(), "attack1");
  const auto hit = physics->Raycast(origin, posPlayer - origin, kRayLength, true);
  if (!hit || !isLaze || !hit->object || !hit->object->CompareTag("Player")) {
    lazeDamageDue = 0;
    return;
  }
  if (!isEff) {
    isEff = true;
    // The last shot's impact may still linger (it outlives the shot's 1 s by 0.2 s): it goes now
    // rather than being left behind for good.
    GiveBack(bcLaze);
    Borrow(bcLaze, effHitlaze, hit->point);
  }
  if (Held(bcLaze)) {
    bcLaze->transform().setPosition(hit->point);
    bcLazeExpire_ = engine().time().time() + kImpactLinger;
  }
  lazeDamageDue += kLazeDamagePerSecond * dt;
  const int whole = static_cast<int>(std::floor(lazeDamageDue + 1e-3f));
  if (whole > 0) {
    lazeDamageDue -= static_cast<float>(whole);
    HitTarget(whole, DamageLedger::kLaser);
  }
  if (Held(lazeBoss3)) {
    SetLine(Held(lazeBoss3), 1, hit->point);
    SetLine(Held(childLazeBoss3), 1, hit->point);
  }
}

void EnemyController::Boss3Event(std::string_view event, std::string_view clip) {
  AudioController* audio = AudioController::Instance();
  const eng::Vec2 here = transform().position();
  if (event == "attack 1" && clip == "attack") {
    if (audio) audio->At(here).SoundLazeBoss3();
    Borrow(lazeBoss3, Laze, here);
    Borrow(childLazeBoss3, childLaze, here);
    // Both lines start at the muzzle; the firing line stays unseen until the shot, though the
    // last shot's contact may move its far end meanwhile.
    const eng::Vec2 from = PointOf(gameObject(), "attack1");
    ResetLine(Held(lazeBoss3), from, true);
    ResetLine(Held(childLazeBoss3), from, false);
    if (eng::GameObject* fighter = engine().FindWithTag("Player")) {
      const eng::Vec2 at = fighter->transform().position() + eng::Vec2{0, kAimHeight};
      SetLine(Held(lazeBoss3), 0, from);
      SetLine(Held(lazeBoss3), 1, at + eng::Vec2{0, 0.3f});
      posPlayer = at;
    }
  } else if (event == "attack 2") {
    if (audio) audio->At(here).SoundPlayeLazeBoss3();
    isLaze = true;
    ResetLine(Held(childLazeBoss3), PointOf(gameObject(), "attack1"), true);
    SetLine(Held(childLazeBoss3), 1, posPlayer);
    StartRoutine("deleteRayCast", deleteRayCast());
    GiveBack(lazeBoss3, kLaserLive);
    GiveBack(childLazeBoss3, kLaserLive);
  } else if (event == "attack 1" && clip == "attack2") {
    if (distance < kMelee) {
      HitTarget(damageEnemy);
      KnockBackTarget(eng::Vec2{-1.5f, 0.8f} * 5);  // always to the left, as the designers had it
    }
  } else if (event == "attack 1" && clip == "attack3") {
    if (!Bom) return;
    eng::GameObject& bomb = engine().Instantiate(*Bom, PointOf(gameObject(), "attack"), 0);
    GameManager::AllBoom.emplace_back(bomb);
    const eng::Vec2 throwDir = eng::Rotate({0, 1}, 30);  // (-0.5, 0.866)
    if (EnemyPhysics::Current())
      EnemyPhysics::Current()->AddForce(bomb, throwDir * static_cast<float>(eng::Random::Range(200, 600)));
  } else if (event == "attack" && Row().style == enemy_tables::Style::Boss3) {
    ShootArrow();
  }
}

eng::Routine EnemyController::deleteRayCast() {
  co_await eng::Wait{kLaserLive};
  isLaze = false;
  isEff = false;
}

}  // namespace game
