/*
 * Hands the figure from its entrance to its loop through one completion handler, registered at
 * start.
 */
#include "game/menus/stick_loading_controller.h"

#include "engine/core/game_object.h"

namespace game {

void StickLoadingController::Start() {
  skeletonAnimationHead = gameObject().GetComponent<eng::SkeletonAnimation>();
  if (eng::SkeletonAnimation* anim = skeletonAnimationHead.get())
    anim->Complete.Subscribe([this](const eng::TrackEntry& e) { AnimationComplete(e); }, this);
}

void StickLoadingController::AnimationComplete(const eng::TrackEntry& entry) {
  // Completions of any other clip stop here, so the loop, once running, is not set again.
  if (entry.name() != kEntrance) return;
  if (eng::SkeletonAnimation* anim = skeletonAnimationHead.get()) anim->SetAnimation(0, kLoop, true);
}

}  // namespace game
