/*
 * Runs an enemy from enabling to removal: it finds a fighter, walks up to it, attacks, takes
 * damage and dies. Update picks the behaviour by the style in the kind's row, and the skeleton's
 * callbacks do the rest: ActiveSkill deals the blow in the middle of a clip, and AnimationComplete
 * clears the flags that Update tests before it starts the next action. Damage goes through Hit,
 * which on the first blow to empty the health calls Die, raises EnemyKilled and rolls the drop.
 * HealthMaxEnemy is the health left, localHealthEnemy the amount it started from.
 */
#include "game/enemies/enemy_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "game/audio/audio_controller.h"
#include "game/battle/battle_feel.h"
#include "game/battle/damage_ledger.h"
#include "game/battle/effect_pool.h"
#include "game/enemies/enemy_physics.h"
#include "game/enemies/fighter_link.h"
#include "game/enemies/projectile.h"
#include "game/state/game_manager.h"

namespace game {

namespace t = enemy_tables;
using GM = GameManager;

namespace {

// Tint colours of the variants: pure blue and orange.
constexpr eng::Color kBlue{0, 0, 1, 1};
constexpr eng::Color kOrange{1, 0.6f, 0, 1};

constexpr float kTargetRange = 25;   // fighters farther than this are not chased
constexpr float kWinSelfHit = 10000000;
constexpr float kSplashLife = 0.8f;  // seconds a blood splash stays
constexpr float kNumberRise = 1.3f;  // where a damage number starts, above the feet (world units)
constexpr float kFadeStep = 0.05f;   // alpha per "changeColor" step
constexpr float kFadeInterval = 0.1f;
constexpr float kFlashTime = 0.06f;  // seconds of the white flash of a hit
// Where a blow meets the body: the side facing the fighter, about chest high (world units).
constexpr float kContactSide = 0.28f, kContactHeight = 0.95f, kContactHeightBoss = 1.6f;

// Every use of these two tests the pointer before calling through it, and new code must do the
// same.
EnemyPhysics* Physics() { return EnemyPhysics::Current(); }
AudioController* Audio() { return AudioController::Instance(); }

}  // namespace

EnemyController::EnemyController() = default;
EnemyController::~EnemyController() = default;

// [SECTION] Lifecycle ------------------------------------------------------------------------

void EnemyController::OnEnable() {
  Init();
  isdeath = false;
  leftAllEnemy_ = false;
  distanceAttack += eng::Random::Range(-0.1f, 0.21f);
  ComputeStats();
  // On the first enable Start has not yet fetched the skeleton, so Start subscribes; on later
  // enables Start does not run again and this line does it.
  if (startedOnce_) SubscribeSkeleton();  // back from the pool
}

// The clamp keeps the index into Heso within 0..60. With a row health of 100 and a factor of 1.5,
// health is 150, or 300 in hard mode. Both health fields are overwritten, so scaling from outside
// has to come after enabling.
void EnemyController::ComputeStats() {
  const int stage = std::clamp(GM::stage, 1, 61);
  localHealthEnemy = HealthMaxEnemy =
      (GM::isHard ? 2.0f : 1.0f) * Row().healthMonster * t::Heso[static_cast<std::size_t>(stage - 1)];
  damageEnemy = Row().damageEnemyNormal / t::DamageDivisor(stage) * stage;
}

void EnemyController::Init() {
  // The fighters are not searched for here: nothing reads `player` but FindPlayer, which
  // searches afresh, so a search at enabling would cost the spawning frame a tag look-up and the
  // list's first allocation for a result never read.
  dropcoin = GM::Dog > 0 ? 50 : 30;
}

void EnemyController::Start() {
  skeletonAnimationHead = gameObject().GetComponent<eng::SkeletonAnimation>();
  startedOnce_ = true;
  SubscribeSkeleton();
  for (const eng::Template* splash : {blood, blood1})
    if (splash) EffectPool::Get(engine()).Warm(*splash);
  if (Bow) EffectPool::Get(engine()).Warm(*Bow, EffectPool::kShotCopies);
  if (!IsBoss()) {
    if (Row().tint == t::Tint::Orange) SetColor(2);
    if (Row().tint == t::Tint::Blue) SetColor(1);
  }
}

// `subscribed_` makes a repeated call harmless, and the two ids are kept because OnDisable needs
// them to unsubscribe.
void EnemyController::SubscribeSkeleton() {
  if (!skeletonAnimationHead || subscribed_) return;
  completeSub_ = skeletonAnimationHead->Complete.Subscribe(
      [this](const eng::TrackEntry& entry) { AnimationComplete(entry); }, this);
  eventSub_ = skeletonAnimationHead->EventFired.Subscribe(
      [this](const eng::TrackEntry& entry, const eng::AnimationEvent& e) { ActiveSkill(entry, e); }, this);
  subscribed_ = true;
}

void EnemyController::OnDisable() {
  // Only a live boss times out its laser's impact and lines; a boss that leaves (killed between
  // aiming and firing, say) takes them with it.
  for (eng::Handle<eng::GameObject>* made : {&bcLaze, &lazeBoss3, &childLazeBoss3}) GiveBack(*made);
  // Both callbacks go, so an enemy back from the pool is not wired twice.
  if (skeletonAnimationHead && subscribed_) {
    skeletonAnimationHead->Complete.Unsubscribe(completeSub_);
    skeletonAnimationHead->EventFired.Unsubscribe(eventSub_);
    subscribed_ = false;
  }
}

// [SECTION] Small entries --------------------------------------------------------------------

void EnemyController::SetColor(int idColor) {
  if (!skeletonAnimationHead) return;
  const eng::Color colour = idColor == 1 ? kBlue : kOrange;
  skeletonAnimationHead->SetSlotColor(Row().headSlot, colour);
  for (std::string_view slot : t::kTintSlots) skeletonAnimationHead->SetSlotColor(slot, colour);
}

// The loop runs to its end, so with several fighters in range the last one listed becomes the
// target. `_target` is not cleared here when nobody is near; Update resets it before calling.
void EnemyController::FindPlayer() {
  player.clear();
  engine().FindGameObjectsWithTag("Player", player);
  for (eng::GameObject* p : player) {
    distance = std::fabs(X() - p->transform().position().x);
    if (distance < kTargetRange) _target = p;
  }
}

// Can be called every frame: while the clip runs, its name matches and it is not restarted. Play,
// in contrast, starts the clip from the beginning each time.
void EnemyController::SetAnim(std::string_view nameAnim, bool loop) {
  if (!skeletonAnimationHead) return;
  if (CurrentClip() != nameAnim) skeletonAnimationHead->SetAnimation(0, nameAnim, loop, true);
}

std::string_view EnemyController::CurrentClip() const {
  if (!skeletonAnimationHead || skeletonAnimationHead->isComplete()) return {};
  return skeletonAnimationHead->animationName();
}

void EnemyController::Play(std::string_view name, bool loop) {
  if (skeletonAnimationHead) skeletonAnimationHead->SetAnimation(0, name, loop, true);
}

void EnemyController::FlipEnemy() {
  if (skeletonAnimationHead && Target()) skeletonAnimationHead->setFlipX(!LeftOfTarget());
}

// The mirror of FlipEnemy: a boss is flipped when it stands left of its target, an ordinary enemy
// when it does not. Swapping the two would turn the enemy's back to the fighter.
void EnemyController::FlipBoss() {
  if (skeletonAnimationHead && Target()) skeletonAnimationHead->setFlipX(LeftOfTarget());
}

float EnemyController::X() const { return transform().position().x; }

// False also stands for "no target" and for an equal x, so code that must tell these apart tests
// Target() first.
bool EnemyController::LeftOfTarget() const {
  eng::GameObject* target = Target();
  return target && X() < target->transform().position().x;
}

void EnemyController::RemoveFromAllEnemy() {
  // A dead enemy asks every frame while it fades; the list is searched only the first time.
  if (leftAllEnemy_) return;
  // OnEnable lowers this flag, so an enemy used again is searched for and removed at its next
  // death too.
  leftAllEnemy_ = true;
  auto& all = GM::AllEnemy;
  const eng::Handle<eng::GameObject> self(gameObject());
  all.erase(std::remove(all.begin(), all.end(), self), all.end());
}

void EnemyController::HitTarget(int damage, std::string_view source) {
  if (eng::GameObject* target = Target(); target && FighterLink::Current()) {
    // Lives until the end of the block, so the name is in place while Hit_Enemy deals the damage.
    const DamageLedger::Source named(!source.empty() ? source
                                     : IsBoss()      ? DamageLedger::kBossBlows
                                                     : DamageLedger::kMelee);
    if (IsBoss() && damage > 0) BattleFeel::HeavyBlow.Raise();
    FighterLink::Current()->Hit_Enemy(*target, damage);
  }
}

// Without a lifetime the copy is a plain new object that this class keeps no hold of, as with
// coins and buffs.
void EnemyController::SpawnAt(const eng::Template* tmpl, eng::Vec2 position, float destroyAfter) {
  if (!tmpl) return;
  if (destroyAfter > 0) {
    EffectPool::Get(engine()).Spawn(*tmpl, position, destroyAfter);
    return;
  }
  engine().Instantiate(*tmpl, position, 0);
}

eng::GameObject* EnemyController::Held(eng::Handle<eng::GameObject>& made) {
  // A copy parked in the pool still exists, so the handle alone does not show that it was
  // returned; an inactive or dying copy is therefore let go here.
  if (made && (!made->activeSelf() || made->isDestroying())) made.Reset();
  return made.get();
}

void EnemyController::Borrow(eng::Handle<eng::GameObject>& made, const eng::Template* tmpl, eng::Vec2 at) {
  // A copy still held (a line burning out its last second) goes on by itself.
  if (!tmpl) return;
  EffectPool& pool = EffectPool::Get(engine());
  pool.Warm(*tmpl, EffectPool::kFewCopies);
  made = eng::Handle<eng::GameObject>(pool.Spawn(*tmpl, at, EffectPool::kHeld));
}

void EnemyController::GiveBack(eng::Handle<eng::GameObject>& made, float after) {
  eng::GameObject* o = Held(made);
  if (!o) return;
  EffectPool& pool = EffectPool::Get(engine());
  if (after > 0) {
    if (!pool.GiveBackAfter(*o, after)) engine().Destroy(*o, after);
    return;  // held until then: the laser still moves its lines
  }
  // When the pool does not accept the copy it is destroyed instead, so it leaves the scene either
  // way.
  if (!pool.GiveBack(*o)) engine().Destroy(*o);
  made.Reset();
}

// [SECTION] Frame ----------------------------------------------------------------------------

void EnemyController::Update() {
  const float dt = engine().time().deltaTime();
  currentTime += dt;
  // The flash falls from 1 to 0 in 0.06 s: at 60 frames a second each frame takes off about 0.28,
  // so it is gone in the fourth.
  if (skeletonAnimationHead && skeletonAnimationHead->flash > 0)
    skeletonAnimationHead->flash = std::max(0.0f, skeletonAnimationHead->flash - dt / kFlashTime);
  // The battle is won: whoever still stands falls, with no number over it (it is no blow).
  if (GM::isWin && !isdeath) Hit(static_cast<int>(kWinSelfHit), true, 2, false);
  if (isdeath) {
    // Die starts no clip for a boss, so its fall begins here. Hit does not touch AllEnemy either;
    // the enemy leaves the list in this branch, at its next Update.
    if (IsBoss()) SetAnim(Column(2), false);
    RemoveFromAllEnemy();
    return;
  }
  if (!Target()) {
    _target.Reset();
    FindPlayer();
  } else {
    distance = std::fabs(X() - Target()->transform().position().x);
  }
  if (!Target()) return;

  switch (Row().style) {
    case t::Style::ComboMelee: UpdateComboMelee(dt); break;
    case t::Style::LoopedRanged:
    case t::Style::LoopedMelee: UpdateLooped(dt); break;
    case t::Style::Boss12: AllBoss12(dt); return;
    case t::Style::Boss3: AllBoss3(dt); return;
    case t::Style::Boss4: AllBoss4(dt); return;
    case t::Style::Boss56: AllBoss56(dt); return;
  }
  // Reached by ordinary enemies only, as the boss cases return. Once the fighter is out of reach a
  // looped attacker walks again at once, while a combo attacker is still held by `isAttacking`
  // until its clip completes.
  if (distance > distanceAttack) isattack = false;
}

// At the default speed of 1.5 a frame of 1/60 s moves the enemy 0.025 units. An equal x counts as
// a step to the left.
void EnemyController::WalkTowardsTarget(float dt, float walkSpeed) {
  const float step = walkSpeed * dt;
  const bool left = !LeftOfTarget();
  transform().Translate({left ? -step : step, 0});
}

// The combo is driven by `countAttack` and `chuyen`. The first hit (column 3) starts at 0 and
// false and sets `chuyen`, so it is not started twice. Its "chuyen" event raises the count to 1,
// which lets the second hit (column 4) replace it. When a clip completes, AnimationComplete puts
// both back and the combo can begin again.
void EnemyController::UpdateComboMelee(float dt) {
  if (!isattack && !ishurt && !isNotSkill && isComplete && !isAttacking) {
    const bool movingLeft = !LeftOfTarget();
    WalkTowardsTarget(dt, speed);
    if (skeletonAnimationHead) skeletonAnimationHead->setFlipX(movingLeft);
    SetAnim(Column(0), true);
  }
  if (distance < distanceAttack && !ishurt && !isNotSkill && isComplete) {
    isAttacking = isattack = true;
    FlipEnemy();
    const std::string_view current = CurrentClip();
    if (current != Column(3) && countAttack == 0 && !chuyen) {
      Play(Column(3), false);
      chuyen = true;
    } else if (current != Column(4) && countAttack == 1 && chuyen) {
      Play(Column(4), false);
    }
  }
}

void EnemyController::UpdateLooped(float dt) {
  if (!isattack && !ishurt && !isNotSkill && isComplete) {
    const bool movingLeft = !LeftOfTarget();
    WalkTowardsTarget(dt, speed);
    if (skeletonAnimationHead) skeletonAnimationHead->setFlipX(movingLeft);
    SetAnim(Column(0), true);
  }
  if (distance < distanceAttack && !ishurt && !isNotSkill) {
    isattack = true;
    FlipEnemy();
    // The attack clip loops while the fighter stays in reach, and each "attack" event it fires is
    // one blow or arrow.
    SetAnim(Column(3), true);
  }
}

// [SECTION] Callbacks ------------------------------------------------------------------------

void EnemyController::AnimationComplete(const eng::TrackEntry& entry) {
  const std::string_view name = entry.name();
  // The walk clip frees nothing when it completes, and neither does the fall clip while `isNga` is
  // set. A knocked-down enemy is released by its get-up clip, which starts after
  // OnCollisionEnter2D has lowered `isNga`.
  if (name != Column(0) && !isNga) {
    isAttacking = ishurt = chuyen = isNotSkill = false;
    isComplete = true;
    countAttack = 0;
    attackofBoss3 += 1;
    if (AttackOfBoss4 > 6) Invoke("len", 5, &EnemyController::len);
  }
  if (Row().style == t::Style::Boss56 && (name == Column(1) || name == "attack 2")) {
    // The pause is counted from the end of an attack, not from its start.
    currentTime = 0;
    Boss56Attacks() += 1;
  }
  if (name == "die") engine().Destroy(gameObject());
}

// The order of the tests matters: "chuyen" only counts, whatever the style, and events named
// "attack 1" or "attack 2" go to Boss3Event before the other styles are looked at. What remains
// under "attack" is an arrow or a blow.
void EnemyController::ActiveSkill(const eng::TrackEntry& entry, const eng::AnimationEvent& e) {
  const std::string_view clip = entry.name();
  const std::string_view event = e.name;
  if (event == "chuyen") {
    countAttack += 1;
    return;
  }
  if (Row().style == t::Style::Boss3 || event == "attack 1" || event == "attack 2") {
    Boss3Event(event, clip);
    return;
  }
  if (Row().style == t::Style::Boss4) {
    Boss4Event(event, clip);
    return;
  }
  if (event == "down" || event == "up") return;  // only boss 4 carries them
  if (event != "attack") return;
  if (Row().style == t::Style::Boss56) {
    Boss56Event(clip);
    return;
  }
  if (Row().isArcher()) {
    ShootArrow();
    return;
  }
  // Reach is tested again when the blow falls, so a fighter who has stepped away since the clip
  // began is not hurt.
  if (distance < distanceAttack) HitTarget(damageEnemy);
}

void EnemyController::ShootArrow() {
  if (!Bow || !Target()) return;
  eng::GameObject* point = gameObject().FindChild("attack");
  const eng::Vec2 at = point ? point->transform().position() : transform().position();
  eng::GameObject& arrow = EffectPool::Get(engine()).Spawn(*Bow, at, Projectile::kLifetime);
  const bool left = LeftOfTarget();
  if (Physics()) Physics()->AddForce(arrow, {left ? 400.0f : -400.0f, 0});
  // The flip has to follow Spawn, which gives a reused arrow its built scale back.
  if (!left) arrow.transform().setLocalScale({-1, 1});
}

// [SECTION] Damage and death -----------------------------------------------------------------

void EnemyController::Hit_Player(int damage, bool a, int wayDeath) { Hit(damage, a, wayDeath, true); }

// The order matters: the multiplier and boss 4's immunity settle the damage first, so the number
// shown, the ledger, the health and the bar all work with the same value.
void EnemyController::Hit(int damage, bool a, int wayDeath, bool blow) {
  damage *= GM::hesotangdame;
  // The damage is zeroed rather than the call ended: no number, flash or loss of health follows,
  // but the blood splash still appears.
  if (Row().style == t::Style::Boss4 && !isMet) damage = 0;  // only the exhausted boss 4 can be hurt
  if (damage > 0 && blow) {
    BattleFeel::DamageDealt.Raise(transform().position() + eng::Vec2{0, kNumberRise}, damage,
                                  BattleFeel::IsHeavy(damage, localHealthEnemy));
    DamageLedger::Dealt(damage);
  }
  HealthMaxEnemy -= static_cast<float>(damage);
  if (skeletonAnimationHead && damage > 0) skeletonAnimationHead->flash = 1;  // a landed hit answers at once
  if (damage > 0 && blow) {
    const eng::Vec2 contact{Target() ? (LeftOfTarget() ? kContactSide : -kContactSide) : 0.0f,
                            IsBoss() ? kContactHeightBoss : kContactHeight};
    BattleFeel::BlowLanded.Raise(skeletonAnimationHead, transform().position() + contact, BattleFeel::blowWeight);
  }
  StartRoutine("changeAnimation", changeAnimation());
  // The bar moves by the share of full health lost: 50 damage out of 200 adds 0.25. The test for a
  // positive full health guards the division.
  if (EnemyHealthBar* bar = ClipHealthEnemy.get(); bar && localHealthEnemy > 0)
    bar->clipX += static_cast<float>(damage) / localHealthEnemy;

  // `isdeath` is raised before Die and the event, so later hits on a fading body, or a hit made
  // from inside a handler, cannot kill it twice or roll a second drop.
  if (HealthMaxEnemy <= 0 && !isdeath) {
    ishurt = false;
    isdeath = true;
    Die(wayDeath);
    EnemyKilled.Raise(&gameObject());
    RollDrop();
  }
  if (Target() && !isdeath)
    SpawnAt(LeftOfTarget() ? blood1 : blood, transform().position() + eng::Vec2{0, 0.7f}, kSplashLife);
  // Bosses stop here: they are neither knocked down nor made to flinch, so a hit does not break
  // off their attacks.
  if (IsBoss()) return;

  if (Audio()) Audio()->At(transform().position()).SoundBlood();
  if (a) {
    isNotSkill = false;
    ishurt = true;
    // An enemy already falling is not thrown up again and its landing count stays as it is; a dead
    // one keeps the motion Die gave it.
    if (isNga || isdeath) return;
    if (Physics()) Physics()->AddForce(gameObject(), {0, static_cast<float>(eng::Random::Range(100, 140))});
    countNga = 0;
    isNga = true;
    Play(Column(2), false);
    isComplete = false;
  } else {
    isNotSkill = true;
    ishurt = false;
    // A flinch sets `isNotSkill`, which bars walking and attacking until a clip completes.
    Play(Column(1), false);
    isComplete = false;
  }
}

void EnemyController::Die(int wayDeath) {
  if (IsBoss()) {
    if (Row().style == t::Style::Boss4) {
      // A rise still pending from AnimationComplete would otherwise run on the dead boss.
      CancelInvoke("len");
      if (Audio()) Audio()->At(transform().position()).SoundBoss4Die();
    } else if (Audio()) {
      Audio()->At(transform().position()).SoundBoss123Die();
    }
    StartRoutine("InstanceGoldBoss", InstanceGoldBoss());
    GM::isBossDeath = true;
    return;
  }
  EnemyPhysics* physics = Physics();
  eng::GameObject& self = gameObject();
  if (physics) physics->SetCollidersEnabled(self, false);
  if (Target()) {
    const bool left = LeftOfTarget();
    if (physics) physics->RemoveBody(self);
    if (wayDeath >= 2) {
      Play(Column(2), true);
      if (physics) {
        physics->SetKinematic(self, true);
        physics->Explode(self, left);
      }
    } else {
      // The push points away from the fighter. For an enemy on the left, a factor of 10000 gives
      // (-7000, 15000) and the softer 8000 gives (-5600, 12000).
      const eng::Vec2 push{left ? -0.7f : 0.7f, 1.5f};
      const int factor = wayDeath == 0 ? eng::Random::Range(10000, 14000) : eng::Random::Range(8000, 9000);
      if (physics) physics->Ragdoll(self, 1, push * static_cast<float>(factor));
      Play(Column(2), true);
    }
    Invoke("changeColor", 1.3f, &EnemyController::changeColor);
  } else {
    // With no target there is no side to fling it to, so the body drops without a push and starts
    // to fade sooner.
    if (physics) {
      physics->SetKinematic(self, true);
      physics->Ragdoll(self, 1, {});
    }
    Invoke("changeColor", 0.5f, &EnemyController::changeColor);
  }
  if (Audio()) Audio()->At(transform().position()).SoundEnemyDeath();
}

// The roll is 0..99 and the coin threshold is inclusive: 30 gives coins on 31 rolls of 100, and 50
// on 51. The attack and defence buffs take three rolls each, 91..93 and 94..96; the remaining
// rolls drop nothing.
void EnemyController::RollDrop() {
  const int r = dropRoll ? dropRoll() : eng::Random::Range(0, 100);
  if (r <= dropcoin) {
    StartRoutine("InstanceGold", InstanceGold());
  } else if (r >= 91 && r <= 93) {
    SpawnAt(Item[1], transform().position());
  } else if (r >= 94 && r <= 96) {
    SpawnAt(Item[2], transform().position());
  }
}

eng::Routine EnemyController::changeAnimation() {
  // Only `ishurt` ends after 0.3 s; `isComplete` still keeps an ordinary enemy from walking until
  // its clip has finished.
  co_await eng::Wait{0.3f};
  ishurt = false;
}

eng::Routine EnemyController::InstanceGold() {
  // The upper bound is excluded, so one or two coins fall. The position is read afresh for each
  // coin, and the body is still there, since its fade begins 0.5 s after death at the earliest.
  const int n = eng::Random::Range(1, 3);
  for (int i = 0; i < n; ++i) {
    SpawnAt(Item[0], transform().position() + eng::Vec2{0, 0.5f});
    co_await eng::Wait{0.2f};
  }
}

eng::Routine EnemyController::InstanceGoldBoss() {
  for (int i = 0; i < 8; ++i) {
    SpawnAt(Item[0], transform().position() + eng::Vec2{0, 0.5f});
    co_await eng::Wait{0.05f};
  }
}

void EnemyController::changeColor() {
  if (!skeletonAnimationHead) return;
  skeletonAnimationHead->setAlpha(skeletonAnimationHead->alpha() - kFadeStep);
  // The next step is booked before the test, so the last step has to cancel it. From full alpha,
  // 0.05 every 0.1 s takes about twenty steps, or two seconds.
  Invoke("changeColor", kFadeInterval, &EnemyController::changeColor);
  if (skeletonAnimationHead->alpha() < 0) {
    CancelInvoke("changeColor");
    RemoveFromAllEnemy();
    engine().Destroy(gameObject());
  }
}

// [SECTION] Collisions -----------------------------------------------------------------------

void EnemyController::OnCollisionEnter2D(eng::GameObject& other) {
  if (IsBoss()) return;
  EnemyPhysics* physics = Physics();
  // The first landing after a knockdown bounces the enemy away from its target: a roll of 100 on
  // the left side gives (-60, 120). The second landing ends the fall and starts the get-up clip.
  if (other.CompareTag("Platform") && isNga && countNga == 0) {
    const eng::Vec2 push{LeftOfTarget() ? -0.6f : 0.6f, 1.2f};
    if (physics) physics->AddForce(gameObject(), push * static_cast<float>(eng::Random::Range(100, 150)));
    countNga += 1;
  } else if (other.CompareTag("Platform") && isNga && countNga >= 1) {
    isNga = false;
    Play(Column(Row().getUpColumn()), false);
  } else if (other.CompareTag("TheEnd")) {
    // The end of the ground pushes the enemy back the way it came, whichever side it touches.
    const bool leftOfWall = X() < other.transform().position().x;
    if (physics) physics->AddForce(gameObject(), {leftOfWall ? -200.0f : 200.0f, 0});
  }
}

}  // namespace game
