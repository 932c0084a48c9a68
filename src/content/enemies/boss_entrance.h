#pragma once
// BossEntrance: a boss does not just appear. Where it lands, a pillar of its own colour stands,
// dark smoke bursts out along the ground with a shock ring, and embers fly up; gone after
// `kLife` seconds. On a child of the boss, replayed each time the boss comes out of the pool.
// Drawing only.

#include "engine/core/draw.h"

namespace content {

class BossEntrance : public eng::Drawable {
 public:
  static constexpr float kLife = 1.4f;  // seconds

  BossEntrance(eng::Color bossAccent, float bossHeight) : accent(bossAccent), height(bossHeight) {}

  eng::Color accent;
  float height;  // of the boss, world units
  float age = kLife;

  bool playing() const { return age < kLife; }
  void Draw(eng::Painter& painter) override;

 protected:
  void OnEnable() override { age = 0; }
  void Update() override;
};

}  // namespace content
