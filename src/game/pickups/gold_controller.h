#pragma once
// GoldController: a dropped coin. It hops out of the enemy, lies on the ground, blinks from its
// fifth second and vanishes at its eighth, unless the fighter or the dog touches it first; then
// it flies to the coin counter (tagged "TotalGold") and credits `_value` once on arrival.
//
// Names as the designers gave them: SapMat = about to vanish, NhapNhay = blink.
//
// One change from the original design: a coin already flying is never destroyed by the 8-second
// timer. The player saw the coin picked up, so it must arrive and count.

#include "engine/core/component.h"
#include "engine/core/draw.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/tween/tween.h"

namespace game {

class GoldController : public eng::Component {
 public:
  static constexpr float kLifeSeconds = 8;        // untouched, it is gone then
  static constexpr float kBlinkFromSeconds = 5;   // first blink
  static constexpr float kBlinkEverySeconds = 0.5f;
  static constexpr float kBlinkDimSeconds = 0.2f;
  static constexpr float kBlinkAlpha = 0.6f;
  static constexpr float kFlightMinSeconds = 0.3f;
  static constexpr float kFlightMaxSeconds = 0.7f;

  /// Set by the picker when it touches the coin (after `_value`); from then on the coin flies.
  bool isMagnet = false;
  /// Coins credited on arrival; the last picker's value counts.
  int _value = 0;
  /// The coin counter, found by its tag when the flight starts.
  eng::Handle<eng::GameObject> TotalGold;

  // Designer-set: the drawn coin whose tint blinks, and the body that hops.
  eng::Handle<eng::Drawable> sprite;
  eng::Handle<eng::Rigidbody2D> body;

  /// True from the moment the flight started until the coin is destroyed.
  bool isFlying() const { return flying_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void CoinSapMat();
  eng::Routine CoinNhapNhay();
  void CoinFly();
  void CoinMoveFinish();
  void Vanish();
  /// Where the counter stands in world units, even when the HUD camera draws it.
  eng::Vec2 CounterWorldPosition(const eng::GameObject& counter) const;

  bool flying_ = false;
  bool credited_ = false;
  eng::Tween flight_;
};

}  // namespace game
