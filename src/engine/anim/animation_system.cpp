#include "engine/anim/animation_system.h"

#include <algorithm>

#include "engine/anim/skeleton_animation.h"

namespace eng {

AnimationSystem::AnimationSystem(Engine& engine) : engine_(engine) {
  skeletons_.reserve(256);
  engine_.AddSystem(this);
}

AnimationSystem::~AnimationSystem() { engine_.RemoveSystem(this); }

AnimationSystem& AnimationSystem::Get(Engine& engine) {
  if (AnimationSystem* s = engine.Service<AnimationSystem>()) return *s;
  return engine.Provide(std::make_unique<AnimationSystem>(engine));
}

AnimationSystem* AnimationSystem::Find(const Engine& engine) { return engine.Service<AnimationSystem>(); }

void AnimationSystem::Add(SkeletonAnimation* skeleton) {
  skeletons_.push_back(skeleton);
  ++live_;
}

void AnimationSystem::Remove(SkeletonAnimation* skeleton) {
  auto it = std::find(skeletons_.begin(), skeletons_.end(), skeleton);
  if (it == skeletons_.end()) return;
  *it = nullptr;
  --live_;
  dirty_ = true;
  if (updating_ == 0) {
    skeletons_.erase(std::remove(skeletons_.begin(), skeletons_.end(), nullptr), skeletons_.end());
    dirty_ = false;
  }
}

void AnimationSystem::Update(const Time& time) {
  ++updating_;
  const std::size_t n = skeletons_.size();
  // Pose everyone first, so that a callback reading another skeleton's points sees this frame.
  for (std::size_t i = 0; i < n; ++i) {
    SkeletonAnimation* s = skeletons_[i];
    if (!s || !s->isActiveAndEnabled()) continue;
    const float dt = s->unscaledTime ? time.unscaledDeltaTime() : time.deltaTime();
    s->Advance(dt * s->timeScale);
  }
  for (std::size_t i = 0; i < n; ++i) {
    SkeletonAnimation* s = skeletons_[i];
    if (s) s->DispatchCallbacks();
  }
  if (--updating_ == 0 && dirty_) {
    skeletons_.erase(std::remove(skeletons_.begin(), skeletons_.end(), nullptr), skeletons_.end());
    dirty_ = false;
  }
}

}  // namespace eng
