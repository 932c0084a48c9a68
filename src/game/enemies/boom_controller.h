#pragma once
// BoomController: boss 3's bomb. It blows up 4.2..5.1 s after it starts, hurting the fighter and
// ordinary enemies within 1.1 units (nobody once the battle is won), or at once on a boss it
// touches (the fighter can knock bombs back). Listed in `AllBoom` while it lives.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/resources.h"

namespace game {

class BoomController : public eng::Component {
 public:
  static constexpr float kBlastReach = 1.1f;  // horizontal, world units
  static constexpr int kBossDamage = 8000;    // on a boss it touches, both modes
  static constexpr float kEffectLife = 0.8f;  // seconds

  const eng::Template* EffOfBoom = nullptr;  // designer-set blast
  int damageboomInBoss = 0;    // to ordinary enemies in the blast
  int damageboomInPlayer = 0;  // to the fighter in the blast
  std::vector<eng::GameObject*> player, enemy;  // found by tag for the blast
  float distance = 0;

  /// The timed explosion (scheduled as "BoomExploder").
  void BoomExploder();
  void FindTarget();
  void FindEnemy();

  void OnCollisionEnter2D(eng::GameObject& other) override;

 protected:
  void Start() override;

 private:
  void Blast();
  void LeaveAllBoom();
  bool gone_ = false;
};

}  // namespace game
