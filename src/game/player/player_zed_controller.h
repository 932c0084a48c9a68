#pragma once
// PlayerZedController: the zed's shadow clone. Shown 4 units in front of the fighter by its
// skill 2 for 20 seconds; it stands where it was put, turns with the fighter's walking input and
// copies its combo taps and skill requests through the clone weapon's dispatch row, with its own
// simplified moves: a fixed reach for the common hit, no sounds, no summon. (PhanThan = shadow
// clone; chuyen = hand over to the next combo step.)

#include <string_view>

#include "game/player/striker.h"
#include "game/player/weapon_move.h"

namespace eng {
struct TrackEntry;
struct AnimationEvent;
}  // namespace eng

namespace game {

class PlayerZedController : public Striker {
 public:
  static constexpr float kSummonAhead = 4;     // world units in front of the fighter
  static constexpr float kSummonSeconds = 20;  // shown this long per summon
  static constexpr float kSkill1Life = 0.5f;   // the fighter's own skill-1 shot lives on

  PlayerZedController() : Striker(false) {}

  void OnclickAttack() { isComplete = false; attack = true; }
  void OnclickSkill1() { skill1 = true; }
  void OnclickSkill2() { skill2 = true; }
  void Playergoleft() { isright = false; go = 0; }
  void Playergoright() { isright = true; go = 1; }
  void PlayerIdle() { go = -1; }

  void AnimationComplete(const eng::TrackEntry& entry) override;
  void ActiveSkill(const eng::TrackEntry& entry, const eng::AnimationEvent& e) override;
  /// Runs the clone's version of one weapon move; the moves it has not do nothing.
  void RunMove(WeaponMove move) override;

  void attack123none();
  void attack3Zed();
  void attack5Zed();
  void skill1Zed();

 protected:
  void Start() override;
  void Update() override;

 private:
  void TurnWithTheFighter();
  /// The routine's sweep, measured with the clone's own reach.
  void Strike(WeaponMove move);
  void MarkByClone(eng::GameObject* shot);
};

}  // namespace game
