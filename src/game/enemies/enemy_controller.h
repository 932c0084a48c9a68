#pragma once
// EnemyController: drives every enemy on the battle ground, ordinary enemies and the six bosses.
//
// [SECTION] index
//   Designer-set   resources and per-kind numbers wired on "Enemy/<id>"
//   Run-time       target, stats, flags, counters
//   Entries        Hit_Player, Init, SetColor, FindPlayer, SetAnim, FlipEnemy, FlipBoss
//   Frame          Update: ordinary walk/attack, or the boss behaviour (boss_*.cpp)
//   Callbacks      AnimationComplete, ActiveSkill (animation completion and events)
//   Death          ragdoll or explosion, "changeColor" fade, drops, EnemyKilled
//
// Names are the game's own (Vietnamese mixed in): nga = fall, chuyen = switch (the combo's
// second hit), dung len / dung day = get up, met = exhausted, len = up, Laze = laser.

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/routine.h"
#include "game/enemies/enemy_health_bar.h"
#include "game/enemies/enemy_tables.h"

namespace game {

class EnemyController : public eng::Component {
 public:
  EnemyController();
  ~EnemyController() override;

  // --- Designer-set -----------------------------------------------------------------------
  /// Enemy type id, its row of the kind table (enemy_tables.h); names the resource "Enemy/<id>".
  int typeOfEnemy = 0;
  /// Drops: [0] the coin, [1] the attack buff, [2] the defence buff.
  std::array<const eng::Template*, 3> Item{};
  const eng::Template* Bow = nullptr;  // the arrow
  const eng::Template* Bom = nullptr;  // boss 3's bomb
  const eng::Template* Laze = nullptr;       // boss 3's aiming line
  const eng::Template* childLaze = nullptr;  // boss 3's firing line
  const eng::Template* effHitlaze = nullptr;  // boss 3's laser impact
  const eng::Template* EffHitOfBoss4 = nullptr;      // boss 4's falling shot
  const eng::Template* EffSkillUltoBoss4 = nullptr;  // boss 4's ultimate
  /// Boss 4's sorting layer while sunk: under the ground's drawing, so only what stands above
  /// the ground shows.
  int sunkSortingLayer = 0;
  const eng::Template* blood = nullptr;   // splash when standing right of the target
  const eng::Template* blood1 = nullptr;  // splash when standing left of it
  eng::Handle<EnemyHealthBar> ClipHealthEnemy;
  /// Walking speed, world units per second.
  float speed = 1.5f;
  /// Horizontal reach of a blow, world units.
  float distanceAttack = 1;

  // --- Targeting --------------------------------------------------------------------------
  std::vector<eng::GameObject*> player;  // objects tagged "Player" at the last search
  eng::Handle<eng::GameObject> _target;
  float distance = 0;  // horizontal, to the target
  eng::Vec2 posPlayer{};  // boss 3's laser aim point

  // --- Stats ------------------------------------------------------------------------------
  /// Current health; the spawner may scale it right after enabling.
  float HealthMaxEnemy = 0;
  float localHealthEnemy = 0;  // health at enabling: the bar's full scale
  int damageEnemy = 0;
  int dropcoin = 30;       // coin-drop threshold of the drop roll
  float currentTime = 0;   // seconds since the last boss 5/6 attack

  // --- Flags ------------------------------------------------------------------------------
  bool isattack = false, isAttacking = false, ishurt = false, isdeath = false, isNga = false;
  bool isNotSkill = false, isComplete = true, chuyen = false;
  bool isLaze = false, isEff = false, isMet = false, isSkill = false;

  // --- Counters ---------------------------------------------------------------------------
  int countNga = 0, countAttack = 0;
  int AttackOfBoss4 = 0, attackofBoss5 = 0, attackofBoss6 = 0, HitOfBoss4 = 0, attackofBoss3 = 0;

  // --- Boss 3 run-time objects ------------------------------------------------------------
  eng::Handle<eng::GameObject> lazeBoss3, childLazeBoss3, bcLaze;
  /// Boss 3's laser damage owed but not yet dealt (points, fraction kept between frames).
  float lazeDamageDue = 0;

  eng::SkeletonAnimation* skeletonAnimationHead = nullptr;

  /// Raised once per death, bosses included, with the dying enemy's object.
  eng::Event<eng::GameObject*> EnemyKilled;

  /// The drop roll, 0..99; tests replace it. Empty: the engine's random source.
  std::function<int()> dropRoll;

  // --- Entries ----------------------------------------------------------------------------
  /// The one way anything damages an enemy: `damage` before the global multiplier; `a` knocks
  /// down (true) or makes it flinch; `wayDeath` 0 hard fling, 1 soft fling, 2+ explosion.
  virtual void Hit_Player(int damage, bool a, int wayDeath);
  /// Sets `dropcoin` (50 with the dog, else 30); the fighters are found by FindPlayer.
  void Init();
  /// Tints the tint slots blue (1) or orange (any other value).
  void SetColor(int idColor);
  void FindPlayer();
  /// Plays `nameAnim` on track 0 unless it is already the current clip.
  void SetAnim(std::string_view nameAnim, bool loop);
  /// The clip playing on track 0; "" once a one-shot has finished, so a finished attack counts
  /// as not playing and can start again (the combo's first hit replays without "chuyen").
  std::string_view CurrentClip() const;
  void FlipEnemy();
  void FlipBoss();

  void AnimationComplete(const eng::TrackEntry& entry);
  void ActiveSkill(const eng::TrackEntry& entry, const eng::AnimationEvent& e);

  /// The row of this enemy's kind.
  const enemy_tables::KindRow& Row() const { return enemy_tables::Kind(typeOfEnemy); }
  /// Name of column `column` of this kind's animation row ("" past its end).
  std::string_view Column(int column) const { return Row().AnimationName[column]; }
  bool IsBoss() const { return Row().isBoss(); }
  /// Boss 3's laser: points per second of contact (70 per 1/60 s).
  static constexpr float kLazeDamagePerSecond = 70.0f * 60.0f;

  // Timed methods and delayed routines, by the names the game schedules them under.
  void changeColor();
  void len();
  void normal();

  void OnCollisionEnter2D(eng::GameObject& other) override;

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  eng::GameObject* Target() const { return _target.get(); }
  float X() const;
  bool LeftOfTarget() const;
  void Play(std::string_view name, bool loop);
  void ComputeStats();
  void SubscribeSkeleton();
  void RemoveFromAllEnemy();
  void UpdateComboMelee(float dt);
  void UpdateLooped(float dt);
  void WalkTowardsTarget(float dt, float walkSpeed);
  void Die(int wayDeath);
  void RollDrop();
  // With `destroyAfter` (seconds) the copy comes from the battle's effect pool and goes back to it.
  void SpawnAt(const eng::Template* tmpl, eng::Vec2 position, float destroyAfter = 0);
  // Boss 3's lines and impact are borrowed from the battle's effect pool: `made` holds the copy
  // until it is given back (now, or after `after` seconds); a copy parked again counts as gone.
  void Borrow(eng::Handle<eng::GameObject>& made, const eng::Template* tmpl, eng::Vec2 at);
  void GiveBack(eng::Handle<eng::GameObject>& made, float after = 0);
  static eng::GameObject* Held(eng::Handle<eng::GameObject>& made);
  void ShootArrow();
  /// Hurts the target; `source` names the blow for the damage books (empty: a melee blow, or a
  /// boss's).
  void HitTarget(int damage, std::string_view source = {});
  /// Hit_Player's work; a `blow` shows its number and is booked, the win's end of the rest is not.
  void Hit(int damage, bool a, int wayDeath, bool blow);

  // Bosses (boss_*.cpp).
  void AllBoss12(float dt);
  void AllBoss3(float dt);
  void AllBoss4(float dt);
  void AllBoss56(float dt);
  void LazeContact(float dt);
  void Boss3Event(std::string_view event, std::string_view clip);
  void Boss4Event(std::string_view event, std::string_view clip);
  void Boss56Event(std::string_view clip);
  /// Boss 5's or boss 6's completed attacks: their parity picks the next.
  int& Boss56Attacks() { return Row().boss == 5 ? attackofBoss5 : attackofBoss6; }
  void KnockBackTarget(eng::Vec2 velocity);

  eng::Routine changeAnimation();
  eng::Routine InstanceGold();
  eng::Routine InstanceGoldBoss();
  eng::Routine isBanraFalse(eng::Handle<eng::GameObject> fighter);
  eng::Routine deleteRayCast();

  int completeSub_ = 0, eventSub_ = 0;
  bool subscribed_ = false;
  bool startedOnce_ = false;
  bool leftAllEnemy_ = false;  // dead and out of AllEnemy since the last enable
  // Boss 4 between its sink and the end of its rise, and the layer it is drawn on standing.
  bool sunk_ = false;
  int standingSortingLayer_ = 0;
  /// The end of boss 4's rise: its body falls and stands again, drawn over the ground.
  void StandUp();
  double bcLazeExpire_ = 0;  // game time at which the laser impact goes, re-armed on contact
};

}  // namespace game
