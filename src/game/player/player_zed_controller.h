#pragma once
// PlayerZedController: the zed's shadow clone. Shown 4 units in front of the fighter by its
// skill 2 for 20 seconds; it stands where it was put, turns with the fighter's walking input and
// copies its combo taps and skill requests with its own simplified weapon-9 moves. (PhanThan =
// shadow clone; chuyen = hand over to the next combo step.)

#include <array>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"
#include "game/player/player_tables.h"

namespace eng {
class SkeletonAnimation;
struct TrackEntry;
struct AnimationEvent;
}  // namespace eng

namespace game {

class PlayerZedController : public eng::Component {
 public:
  /// The clone's common combo hit has a fixed reach, not the zed's 2.0.
  static constexpr float kCommonReach = 2.2f;

  std::array<std::string_view, 12> AnimationName = player_tables::kAnimationName;
  eng::Handle<eng::SkeletonAnimation> skeletonAnimationHead;
  float distance = 0, distance1 = 0;
  eng::Handle<eng::GameObject> _target, _target1;
  bool attack = false, skill1 = false, skill2 = false;
  int go = -1;
  int a = 0;
  bool isComplete = true;
  const eng::Template* Effatk5Zed = nullptr;
  const eng::Template* Effskill1Zed = nullptr;
  eng::Handle<eng::GameObject> AttackZed;
  bool isright = false;
  bool chuyen = false;
  int damagePlayer = 0;

  void OnclickAttack() { isComplete = false; attack = true; }
  void OnclickSkill1() { skill1 = true; }
  void OnclickSkill2() { skill2 = true; }
  void Playergoleft() { isright = false; go = 0; }
  void Playergoright() { isright = true; go = 1; }
  void PlayerIdle() { go = -1; }

  void SetAnim(std::string_view nameAnim, bool loop);
  void AnimationComplete(const eng::TrackEntry& entry);
  void ActiveSkill(const eng::TrackEntry& entry, const eng::AnimationEvent& e);

  void attack123none();
  void attack3Zed();
  void attack5Zed();
  void skill1Zed();

 protected:
  void Start() override;
  void Update() override;

 private:
  void Sweep(float reach, bool bothSides, bool knockDown, int wayDeath);
  void Shoot(const eng::Template* tmpl, float lifetime);
  float Facing() const { return isright ? 1.0f : -1.0f; }
};

}  // namespace game
