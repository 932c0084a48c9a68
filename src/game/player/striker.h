#pragma once
// Striker: what the fighter and its shadow clone share. Both track an enemy and a bomb, step the
// same five-clip combo, strike through the same sweeps and fire the zed's shots from a point;
// each keeps its own rules for when it may act and what else a blow does.

#include <array>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/resources.h"
#include "game/battle/effect_pool.h"
#include "game/player/player_tables.h"
#include "game/player/weapon_move.h"

namespace eng {
class SkeletonAnimation;
struct TrackEntry;
struct AnimationEvent;
}  // namespace eng

namespace game {

class Striker : public eng::Component {
 public:
  static constexpr float kEnemyTrackRange = 10, kBombTrackRange = 2;
  static constexpr eng::Vec2 kBombBatTarget{18.8f, 0.8f};
  static constexpr float kZedShotPush = 500;
  static constexpr float kZedWaveLife = 0.35f;  // the zed's fifth combo hit

  std::array<std::string_view, 12> AnimationName = player_tables::kAnimationName;
  eng::Handle<eng::SkeletonAnimation> skeletonAnimationHead;
  float distance = 0, distance1 = 0;               // last measured to an enemy and to a bomb
  eng::Handle<eng::GameObject> _target, _target1;  // tracked enemy and bomb
  bool attack = false, skill1 = false, skill2 = false;
  bool isComplete = true;
  bool chuyen = false;
  bool isright;  // facing right
  int go = -1;  // walking input: 1 right, 0 left, -1 none
  int a = 0;    // combo steps handed over so far
  int damagePlayer = 0;
  const eng::Template* Effatk5Zed = nullptr;
  const eng::Template* Effskill1Zed = nullptr;
  eng::Handle<eng::GameObject> AttackZed;  // the zed's shot point

  /// Plays `nameAnim` on track 0 unless it is already the current clip.
  void SetAnim(std::string_view nameAnim, bool loop);
  virtual void AnimationComplete(const eng::TrackEntry& entry) = 0;
  virtual void ActiveSkill(const eng::TrackEntry& entry, const eng::AnimationEvent& e) = 0;
  /// Runs this striker's version of one weapon move.
  virtual void RunMove(WeaponMove move) = 0;

 protected:
  explicit Striker(bool facingRight) : isright(facingRight) {}

  /// Plays through `skeleton` and hears its completions and events.
  void ListenTo(eng::SkeletonAnimation* skeleton);
  /// An "attack" event in `clip`: runs the move of `weapon`'s dispatch row, a skill's landing heavy.
  void StrikeFor(int weapon, std::string_view clip);
  /// A "chuyen" event: the playing combo step hands over to the next.
  void HandOver() {
    chuyen = true;
    ++a;
  }

  /// Finds an enemy and a bomb in range when none is tracked, else measures the tracked ones.
  void TrackTargets();
  /// Starts the combo clip due this frame: the first at a fresh tap, the next once the playing
  /// one has handed over, the first again for a tap left waiting. Returns the step started
  /// (0 for "attack1" .. 4 for "attack5") when the tap is served, else -1.
  int StepComboClip();
  /// Starts the clip of the one skill requested once no start is pending; true when it did.
  bool StepSkillClip();
  /// One blow of `sweep` on every enemy it reaches, `weaponReach` added where the sweep says.
  void MeleeSweep(const player_tables::Sweep& sweep, float weaponReach);
  /// The tracked bomb, batted back to the right when a bomb lies within `reach` on the right
  /// and the striker faces right.
  void BatBombs(float reach);
  bool OnFacingSide(float x) const;
  float Facing() const { return isright ? 1.0f : -1.0f; }
  /// A copy of `tmpl` from the battle's effect pool at `position` (world units) and `rotation`
  /// (degrees), back in the pool after `life` seconds (a shot also by its own lifetime); null
  /// without a template.
  eng::GameObject* Spawn(const eng::Template* tmpl, eng::Vec2 position, float rotation = 0,
                         float life = EffectPool::kHeld);
  /// A zed shot from the shot point, pushed ahead, its skeleton mirrored facing left.
  eng::GameObject* ShootZed(const eng::Template* tmpl, float life);
};

}  // namespace game
