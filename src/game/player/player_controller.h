#pragma once
// PlayerController: the fighter. Loads the equipped weapon's body, computes health and damage,
// turns button requests into clips each frame (walk, combo, slide, skills), runs the cooldowns
// and their labels, takes damage, dies into the battle's Lose, and is healed by the fairy and at
// a level-up. The weapon routines that an "attack" event runs, the pickups, potions and the
// battle tutorial are methods of this same component, defined in their own files:
//   player_controller.cpp   start-up, frame update, buttons, cooldowns, damage, healing
//   player_weapon_moves.cpp event dispatch, sweeps, shots, rains, the clone summon
//   player_pickups.cpp      coins, buffs, potions, the battle tutorial
// Targeting, the combo's clips and the sweeps themselves are the Striker's, shared with the clone.
//
// Glossary of the designers' names: chuyen = hand over (to the next combo step), tang = raise,
// thu = defence, heso = factor, Vukhi = weapon, PhanThan = shadow clone, HoiMau = heal,
// bieutuong = icon, Banra = thrown out (a boss's knock-back), Sinh = spawn.

#include <array>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/resources.h"
#include "engine/core/routine.h"
#include "game/player/player_tables.h"
#include "game/player/striker.h"
#include "game/player/weapon_dispatch.h"

namespace game {

class AudioController;

class PlayerController : public Striker {
 public:
  PlayerController() : Striker(true) {}

  // --- Tuning -------------------------------------------------------------------------------
  static constexpr float kMinX = -5.0f;   // walking bounds, world units
  static constexpr float kMaxX = 18.5f;
  static constexpr float kSlideSpeed = 7.5f;
  static constexpr float kSkill1Cooldown = player_tables::kSkill1Cooldown;  // seconds
  static constexpr float kSkill2Cooldown = player_tables::kSkill2Cooldown;
  static constexpr float kSlideCooldown = player_tables::kSlideCooldown;
  static constexpr float kSlideGhost = 0.5f;  // the slide's first half second dodges every blow
  static constexpr float kLockedAlpha = 0.3f;

  // --- Scene-wired ---------------------------------------------------------------------------
  /// Cooldown seconds on the skill 1, skill 2 and slide buttons.
  std::array<eng::Handle<eng::GameObject>, 3> texhMeshNumberCountdown;
  eng::Handle<eng::GameObject> bloodPlayer;  // the health bar (clipped sprite)
  eng::Handle<eng::GameObject> target;       // the battle controller's object
  eng::Handle<eng::GameObject> Boxskill1, Boxskill2, BoxSlide, BoxBigHealth, BoxHealth;
  const eng::Template* Effskill2Cloud = nullptr;
  const eng::Template* Effskill1Cloud = nullptr;
  const eng::Template* Bullet1Cross = nullptr;
  const eng::Template* Bullet2Cross = nullptr;
  const eng::Template* Effskill22Cross = nullptr;
  const eng::Template* Effskill1Cross = nullptr;
  const eng::Template* Effskill2Cross = nullptr;
  const eng::Template* Effskill2Katana = nullptr;
  const eng::Template* Effskill2Claw = nullptr;
  const eng::Template* Effskill2Pike = nullptr;
  const eng::Template* EffOfBuffHealth = nullptr;
  const eng::Template* EffOfLevelUp = nullptr;
  const eng::Template* tangAttack = nullptr;
  const eng::Template* tangDefense = nullptr;
  /// Tutorial hands: 0 walk left, 1 walk right, 2 attack, 3 skill 1, 4 skill 2, 5 slide.
  std::array<eng::Handle<eng::GameObject>, 6> HandTutorial;
  eng::Handle<eng::GameObject> bieutuongAttack, bieutuongThu;  // buff status icons
  eng::Handle<eng::GameObject> PlayerPhanThan;  // the shadow clone, hidden until summoned
  eng::Handle<eng::GameObject> Tinker;          // the fairy, hidden unless owned
  eng::Handle<eng::GameObject> EffStart;        // the appearance effect

  // --- From the weapon body at start (the zed's shot point, AttackZed, is the Striker's) ------
  eng::Handle<eng::GameObject> EffDragCloud;   // the cloud sword's trail
  eng::Handle<eng::GameObject> attackOfCross;  // the crossbow's shot point

  // --- Numbers -------------------------------------------------------------------------------
  float speed = 3.2f;  // world units per second
  float HealthMaxPlayer = 0;  // the CURRENT health (named so by the designers)
  float healthLocal = 0;      // the MAXIMUM health
  float healthOfWeapon = 0;
  float distanceFollowStick = 0;  // the weapon's reach
  float HealthTinkerIncrease = 0, HealthPlayerNotTinker = 0, HealthTinkerBellperSecond = 0;
  float phantramtinker = 0;  // the fairy's health bonus in percent
  /// x of the health bar's clip rectangle, -1 empty .. 0 full.
  float bloodClipX = 0;

  // --- Flags ---------------------------------------------------------------------------------
  bool PlayerisDeath = false;
  bool checkSound = false;
  bool istangdame = false, istangthu = false;
  bool isBanra = false;
  bool isSlide = false, isGhost = false, isAtk4 = false;

  // --- Integers ------------------------------------------------------------------------------
  int idWp = 0;
  int countskill1countdown = player_tables::LabelStart(kSkill1Cooldown);
  int countskill2countdown = player_tables::LabelStart(kSkill2Cooldown);
  int countslidecountdown = player_tables::LabelStart(kSlideCooldown);
  int hesotangthu = 10;  // damage taken, in tenths
  int atkSkAxe = 0;
  int increaseCoin = 0;
  int countskillCross = 0;
  int totaldamageWeapon = 0;

  // --- Buttons (scene) -----------------------------------------------------------------------
  virtual void OnclickAttack();
  void OnclickSkill1();
  void OnclickSkill2();
  void OnclickSlide();
  void Playergoleft();
  void Playergoright();
  void PlayerIdle();
  /// Joystick-style walking: left for x < 0, else right.
  void MoveChar(eng::Vec2 _move);
  void OnclickHelpHealth();   // small potion, +4000
  void OnclickHelpHealth1();  // big potion, +20000

  // --- Called by other parts ---------------------------------------------------------------------
  /// The only way anything damages the fighter.
  void Hit_Enemy(int damage);
  /// Right after a level-up: the effect and the new maximum health, filled.
  virtual void countDownBlood();

  // --- Internal, public for the clone and tests ------------------------------------------------
  void Idle();
  /// True while a clip that ends in a completion plays (not idle or walk).
  bool OneShotPlaying() const;
  void AnimationComplete(const eng::TrackEntry& entry) override;
  void ActiveSkill(const eng::TrackEntry& entry, const eng::AnimationEvent& e) override;
  /// Runs one weapon move (the dispatch table's cell).
  void RunMove(WeaponMove move) override;

  // Timed methods and routines.
  void TinkerBuff();
  void countdown1();
  void countdown2();
  void countdown3();
  void abc();
  eng::Routine countDownSkill1();
  eng::Routine countDownSkill2();
  eng::Routine countDownSlide();
  eng::Routine tangdamage();
  eng::Routine tangthu();
  eng::Routine HoiMau();

  // --- Weapon routines -----------------------------------------------------------------------
  void attack123none();
  void attack4none();
  void attack4gay();
  void attack34Dao();
  void attack5Dao();
  void attack3katana();
  void attack5Cloud();
  void attack1234Cross();
  void attack5Cross();
  void attack3Zed();
  void attack5Zed();
  void skill1none();
  void skill2none();
  void skill1gay();
  void skill2gay();
  void skill1Claw();
  void skill2Claw();
  void skill1Dao();
  void skill2Dao();
  void skill1katana();
  void skill2katana();
  void skill1Cloud();
  void skill2Cloud();
  void skill1Cross();
  void skill2Cross();
  void skill1Pike();
  void skill2Pike();
  void skill1Axe();
  void skill2Axe();
  void skill1Zed();
  void skill2Zed();
  eng::Routine aaCloud();
  eng::Routine aaKatana();
  eng::Routine aaPike();
  eng::Routine aaSkill2Zed();
  void ChangeSoundVuKhi();

  void OnTriggerEnter2D(eng::GameObject& other) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  const player_tables::WeaponRow& Weapon() const { return player_tables::Weapon(idWp); }
  /// The routine's sweep, measured with this weapon's reach.
  void Strike(WeaponMove move) { MeleeSweep(player_tables::SweepOf(move), distanceFollowStick); }
  void SwingSoundOncePerStep();
  void Cue(void (AudioController::*cue)());

  /// Builds, hidden in the battle's effect pool, the copies of the effects this weapon and the
  /// pickups show, as many as are ever out at once: no move then builds one or reads a rig.
  void WarmEffects();
  void WalkRight();
  void WalkLeft();
  void StepCombo();
  void StepSlideAndSkills();

  void LockButton(const eng::Handle<eng::GameObject>& button, bool locked);
  void ShowLabel(int index, bool shown);
  void SetLabel(int index, int value);
  void LoseHealth(float loss);
  void GainHealth(float gain);
  void Show(const eng::Handle<eng::GameObject>& object, bool shown);
  void ShowHand(int index, bool shown);
  void SetNamedCollider(std::string_view name, bool enabled);
  void Countdown(int& counter, int resetValue, int label, std::string_view name, void (PlayerController::*self)());

  // Tutorial actions run after each handler's own.
  void TutorialGoLeft();
  void TutorialGoRight();
  void TutorialAttack();
  void TutorialSkill1();
  void TutorialSkill2();
  void TutorialSlide();
  void TutorialSkill1Hit();
  void TutorialSkill2Rain();
  bool TutorialOn() const;

  class PlayerZedController* Clone() const;
  /// The clone while this weapon has one: it hears the fighter's inputs, also while hidden.
  class PlayerZedController* HearingClone() const;
  bool ghostShown_ = false;
  char labelText_[16] = {};
};

}  // namespace game
