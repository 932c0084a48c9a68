#pragma once
// DogGetCoinController: the dog companion. It trots to the fighter, paces back and forth across
// it while it stands near, and runs off to any coin lying within 10 units; touching a coin sends
// it to the counter worth `increaseCoin`, which rises with the stage.
//
// The rig faces right, so "flip" (facing right) is the skeleton's flipX off.

#include <array>
#include <string_view>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/tween/tween.h"

namespace game {

class DogGetCoinController : public eng::Component {
 public:
  static constexpr float kNearFighter = 1;        // within this it paces, world units
  static constexpr float kLegSeconds = 1.5f;      // one pacing leg
  static constexpr float kSpeed = 2;              // following and chasing, units per second
  static constexpr float kChaseRange = 10;        // coins nearer than this are chased

  struct StageCoin {
    int lastStage;  // this row holds for stages up to here
    int coin;
  };
  /// Coins credited per coin the dog picks up, by stage (endless 61 in the last row).
  static constexpr std::array<StageCoin, 5> kCoinByStage{{
      {20, 15},
      {30, 25},
      {40, 30},
      {50, 50},
      {61, 80},
  }};
  /// The value of one coin picked up by the dog on `stage`.
  static int CoinForStage(int stage);

  // Designer-set.
  eng::Handle<eng::GameObject> Player;               // the fighter it follows
  eng::Handle<eng::SkeletonAnimation> skeleton;      // its rig (found on the object when empty)

  int increaseCoin = 0;
  eng::Handle<eng::GameObject> _target;              // the coin being chased
  std::vector<eng::Handle<eng::GameObject>> Coin;    // coins found at the last search
  float distance = 0;                                // horizontal, to the fighter
  float distance1 = 0;                               // horizontal, to the last coin examined
  bool isGetCoin = false;                            // chasing a coin
  eng::Tween _tweenMove;                             // the current pacing leg
  bool isMove = false;                               // a pacing leg is running

  void OnTriggerEnter2D(eng::GameObject& other) override;

  /// Completion of a pacing leg: starts the next one across the fighter.
  void FlipMove();
  /// Looks for a coin to chase among every object tagged "Coin".
  void FindTarget();

 protected:
  void Start() override;
  void Update() override;

 private:
  void StopPacing();
  void Face(bool right);
  void Play(std::string_view clip);

  std::vector<eng::GameObject*> found_;  // reused by FindTarget
};

}  // namespace game
