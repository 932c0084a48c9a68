#pragma once
// AnimationSystem: steps every skeleton of an engine once per frame.
//
// Runs as an engine system, after components' Update, invokes and routines: first every active
// skeleton advances and is posed, then the callbacks of each fire, in the order the skeletons
// woke. Skeletons made during the callbacks start on the next frame.

#include <vector>

#include "engine/core/engine.h"

namespace eng {

class SkeletonAnimation;

class AnimationSystem final : public EngineService, public EngineSystem {
 public:
  explicit AnimationSystem(Engine& engine);
  ~AnimationSystem() override;
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  /// The system of `engine`, made and registered on first use.
  static AnimationSystem& Get(Engine& engine);
  /// The system of `engine` if made, else null.
  static AnimationSystem* Find(const Engine& engine);

  void Add(SkeletonAnimation* skeleton);
  void Remove(SkeletonAnimation* skeleton);
  std::size_t size() const { return live_; }

  void Update(const Time& time) override;

 private:
  void Compact();

  Engine& engine_;
  std::vector<SkeletonAnimation*> skeletons_;  // wake order; null once removed
  std::size_t live_ = 0;
  bool dirty_ = false;
  int updating_ = 0;
};

}  // namespace eng
