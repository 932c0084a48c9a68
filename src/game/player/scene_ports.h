#pragma once
// The fighter's narrow ports to facilities that are wired in the battle scene: its body's
// velocity and pushes, the HUD's labels, health bar and buttons, the battle controller's two
// entries, a coin's magnet and the interstitial hook.
//
// Each port works on a scene object and reads the component that the scene gives it: bodies are
// `eng::Rigidbody2D`, labels `eng::TextLabel`, the bar and the buttons' looks
// `eng::SpriteRenderer`, the buttons' colliders `eng::Clickable`, the battle `GamePlayController`,
// coins `GoldController`. `BattleHooks` is the same two entries for a battle without the whole
// controller (tests and tools). The free functions are the only thing the fighter calls.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace game {

/// The battle controller's entries the fighter calls.
class BattleHooks : public eng::Component {
 public:
  virtual void Lose() {}
  virtual void SinhStage1() {}
};

namespace ports {

/// The 2D body's velocity, world units per second (zero without a body).
eng::Vec2 Velocity(const eng::GameObject& object);
void SetVelocity(eng::GameObject& object, eng::Vec2 velocity);
/// A one-time force: the velocity changes at once by force x 0.02 / mass.
void AddForce(eng::GameObject& object, eng::Vec2 force);

void SetText(eng::GameObject& label, std::string_view text);
std::string_view Text(const eng::GameObject& label);

/// Sets x of the bar's clip rectangle (x, 0, 1, 1).
void SetClipX(eng::GameObject& bar, float x);
float ClipX(const eng::GameObject& bar);

/// Whether the button's collider takes clicks.
void SetColliderEnabled(eng::GameObject& button, bool enabled);
bool ColliderEnabled(const eng::GameObject& button);
/// The button's sprite colour is (1, 1, 1, alpha).
void SetSpriteAlpha(eng::GameObject& button, float alpha);
float SpriteAlpha(const eng::GameObject& button);

void Lose(eng::GameObject& battle);
void SinhStage1(eng::GameObject& battle);

/// A touched coin: sets its value, then its magnet; false when the object is not a coin.
bool MagnetCoin(eng::GameObject& coin, int value);

/// The advert layer's interstitial (`AdsVideoController::ShowAdFull`).
void ShowAdFull();
/// Called after each interstitial request (tests count them); empty normally.
inline std::function<void()> onShowAdFull;

}  // namespace ports
}  // namespace game
