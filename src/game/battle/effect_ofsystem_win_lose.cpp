/*
 * Starts a linear tween to full vertical scale on both panel parts at enable; a part that is not
 * set is skipped.
 */
#include "game/battle/effect_ofsystem_win_lose.h"

#include "engine/tween/tween_manager.h"

namespace game {

void EffectOfsystemWinLose::OnEnable() {
  eng::TweenManager& tweens = eng::TweenManager::Of(engine());
  const eng::TweenDef open{.ease = eng::Ease::Linear, .unscaled = true};
  if (tab_center) tweens.ScaleY(*tab_center, 1, kOpenSeconds, open);
  if (inTab_center) tweens.ScaleY(*inTab_center, 1, kOpenSeconds, open);
}

}  // namespace game
