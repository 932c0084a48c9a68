/*
 * Looks up one component on the given object and reads or changes it, so callers need not know the
 * component types. When the component is absent, setters do nothing and getters return zero, false
 * or empty text, with no error reported. The advert call is the exception, as it works on no scene
 * object.
 */
#include "game/player/scene_ports.h"

#include "engine/core/engine.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/ui/clickable.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text_label.h"
#include "game/ads/ads_video_controller.h"
#include "game/battle/game_play_controller.h"
#include "game/pickups/gold_controller.h"

namespace game {

namespace ports {

eng::Vec2 Velocity(const eng::GameObject& object) {
  const auto* body = object.GetComponent<eng::Rigidbody2D>();
  return body ? body->velocity() : eng::Vec2{};
}

void SetVelocity(eng::GameObject& object, eng::Vec2 velocity) {
  if (auto* body = object.GetComponent<eng::Rigidbody2D>()) body->setVelocity(velocity);
}

void AddForce(eng::GameObject& object, eng::Vec2 force) {
  if (auto* body = object.GetComponent<eng::Rigidbody2D>()) body->AddForce(force);
}

void SetText(eng::GameObject& label, std::string_view text) {
  if (auto* l = label.GetComponent<eng::TextLabel>()) l->text.assign(text);
}

// The view points into the label's own string, so it must not be kept past the next SetText or the
// label's removal.
std::string_view Text(const eng::GameObject& label) {
  const auto* l = label.GetComponent<eng::TextLabel>();
  return l ? std::string_view(l->text) : std::string_view();
}

void SetClipX(eng::GameObject& bar, float x) {
  if (auto* b = bar.GetComponent<eng::SpriteRenderer>()) b->setClipX(x);
}

float ClipX(const eng::GameObject& bar) {
  const auto* b = bar.GetComponent<eng::SpriteRenderer>();
  return b ? b->clip.x : 0.0f;
}

void SetColliderEnabled(eng::GameObject& button, bool enabled) {
  if (auto* b = button.GetComponent<eng::Clickable>()) b->colliderEnabled = enabled;
}

bool ColliderEnabled(const eng::GameObject& button) {
  const auto* b = button.GetComponent<eng::Clickable>();
  return b && b->colliderEnabled;
}

void SetSpriteAlpha(eng::GameObject& button, float alpha) {
  // Replaces the whole colour, so any tint the sprite had is lost along with the old alpha.
  if (auto* s = button.GetComponent<eng::SpriteRenderer>()) s->setColor(eng::Color(1, 1, 1, alpha));
}

float SpriteAlpha(const eng::GameObject& button) {
  const auto* s = button.GetComponent<eng::SpriteRenderer>();
  return s ? s->alpha() : 0.0f;
}

void Lose(eng::GameObject& battle) {
  // The full controller wins when both components are present; the hooks are only a fallback.
  if (auto* c = battle.GetComponent<GamePlayController>()) c->Lose();
  else if (auto* h = battle.GetComponent<BattleHooks>()) h->Lose();
}

void SinhStage1(eng::GameObject& battle) {
  if (auto* c = battle.GetComponent<GamePlayController>()) c->SinhStage1();
  else if (auto* h = battle.GetComponent<BattleHooks>()) h->SinhStage1();
}

bool MagnetCoin(eng::GameObject& coin, int value) {
  auto* c = coin.GetComponent<GoldController>();
  // Returns before anything is written, so a non-coin object stays unchanged.
  if (!c) return false;
  c->_value = value;
  c->isMagnet = true;
  return true;
}

void ShowAdFull() {
  AdsVideoController::ShowAdFull();
  // Tested first because calling an empty std::function throws.
  if (onShowAdFull) onShowAdFull();
}

}  // namespace ports
}  // namespace game
