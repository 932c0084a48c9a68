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
  skeleton->systemSlot_ = skeletons_.size();
  skeletons_.push_back(skeleton);
  ++live_;
}

void AnimationSystem::Remove(SkeletonAnimation* skeleton) {
  // The slot goes null now and the list closes up at the next frame: a teardown of hundreds of
  // skeletons neither searches nor shifts the list once per skeleton.
  const std::size_t slot = skeleton->systemSlot_;
  if (slot >= skeletons_.size() || skeletons_[slot] != skeleton) return;
  skeletons_[slot] = nullptr;
  --live_;
  dirty_ = true;
}

void AnimationSystem::Compact() {
  skeletons_.erase(std::remove(skeletons_.begin(), skeletons_.end(), nullptr), skeletons_.end());
  for (std::size_t i = 0; i < skeletons_.size(); ++i) skeletons_[i]->systemSlot_ = i;
  dirty_ = false;
}

void AnimationSystem::Update(const Time& time) {
  if (dirty_ && updating_ == 0) Compact();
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
  if (--updating_ == 0 && dirty_) Compact();
}

}  // namespace eng
