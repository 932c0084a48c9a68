#pragma once
// DestroyItemController: the life of a dropped buff pickup ("Attack" or "Defense"): it lies for
// 7 s, blinks every 0.5 s and is gone at 10 s, unless the fighter takes it first.
// SapMat = about to vanish, NhapNhay = blink.

#include "engine/core/component.h"
#include "engine/core/draw.h"
#include "engine/core/handle.h"

namespace game {

class DestroyItemController : public eng::Component {
 public:
  static constexpr float kLifeSeconds = 10;
  static constexpr float kBlinkFromSeconds = 7;
  static constexpr float kBlinkEverySeconds = 0.5f;
  static constexpr float kBlinkDimSeconds = 0.2f;
  static constexpr float kBlinkAlpha = 0.6f;

  /// Designer-set: the drawn pickup whose alpha blinks (found on the object when left empty).
  eng::Handle<eng::Drawable> sprite;

 protected:
  void Start() override;

 private:
  void ItemSapMat();
  eng::Routine ItemNhapNhay();
};

}  // namespace game
