#pragma once
// StickLoadingController: the loading screen's figure plays its entrance ("animation2") once,
// then loops "animation".

#include <string_view>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class StickLoadingController : public eng::Component {
 public:
  static constexpr std::string_view kEntrance = "animation2";
  static constexpr std::string_view kLoop = "animation";

  /// Taken from this object when the component starts.
  eng::Handle<eng::SkeletonAnimation> skeletonAnimationHead;

  /// Completion of any clip of the figure: after the entrance, the loop.
  void AnimationComplete(const eng::TrackEntry& entry);

 protected:
  void Start() override;
};

}  // namespace game
