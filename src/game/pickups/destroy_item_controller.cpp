/*
 * Runs a pickup's last seconds on timers set at start: one destroys it, the other starts a chain
 * of blinks.
 */
#include "game/pickups/destroy_item_controller.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace game {

void DestroyItemController::Start() {
  if (!sprite) sprite = gameObject().GetComponentInChildren<eng::Drawable>();
  engine().Destroy(gameObject(), kLifeSeconds);
  Invoke("ItemSapMat", kBlinkFromSeconds, &DestroyItemController::ItemSapMat);
}

void DestroyItemController::ItemSapMat() {
  StartRoutine("ItemNhapNhay", ItemNhapNhay());
  // Re-arms itself, so blinks begin at 7, 7.5, 8 s and so on; each dims for 0.2 s and ends before
  // the next.
  Invoke("ItemSapMat", kBlinkEverySeconds, &DestroyItemController::ItemSapMat);
}

eng::Routine DestroyItemController::ItemNhapNhay() {
  if (sprite) sprite->tint.a = kBlinkAlpha;
  co_await eng::Wait{kBlinkDimSeconds};
  if (sprite) sprite->tint.a = 1;
}

}  // namespace game
