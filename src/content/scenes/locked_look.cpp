#include "content/scenes/locked_look.h"

#include <memory>
#include <tuple>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/painter.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/clickable.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/sprite_renderer.h"
#include "game/audio/audio_controller.h"

namespace content {

namespace {

constexpr float kVeilCorner = 0.12f;

/// Puts `veil` just over whatever `root` and its children draw.
void PlaceOver(LockedVeil& veil, const eng::GameObject& root) {
  std::vector<eng::Drawable*> drawn;
  root.GetComponentsInChildren(drawn);
  const eng::Drawable* top = nullptr;
  const auto rank = [](const eng::Drawable& d) { return std::make_tuple(d.space, d.sortingLayer, d.orderInLayer); };
  for (const eng::Drawable* d : drawn)
    if (d != &veil && (!top || rank(*top) < rank(*d))) top = d;
  if (!top) return;
  veil.space = top->space;
  veil.sortingLayer = top->sortingLayer;
  veil.orderInLayer = top->orderInLayer + 1;
}

/// One answer to every refused press of an engine, handed to the pressed button's own look: a
/// subscription per button would call every locked button on the screen for each refusal.
class RefusalRouter final : public eng::EngineService {
 public:
  explicit RefusalRouter(eng::Engine& engine) {
    eng::PointerInput::Get(engine).refused().Subscribe([](const eng::TouchGesture& press) {
      eng::GameObject* pressed = press.pickedObject.get();
      LockedLook* look = pressed ? pressed->GetComponent<LockedLook>() : nullptr;
      if (look && look->isActiveAndEnabled()) look->Refuse();
    });
  }
  static void Ensure(eng::Engine& engine) {
    if (!engine.Service<RefusalRouter>()) engine.Provide(std::make_unique<RefusalRouter>(engine));
  }
};

}  // namespace

void LockedVeil::Draw(eng::Painter& painter) { painter.FillRoundedRect(area, kVeilCorner, color); }

void LockedLook::OnEnable() { RefusalRouter::Ensure(engine()); }

void LockedLook::Refuse() {
  if (game::AudioController* audio = game::AudioController::Instance()) audio->SoundRefuse();
  const double now = engine().time().unscaledTime();
  if (now < shakeEnds_) return;  // one shake at a time, so the button ends where it was
  shakeEnds_ = now + 4 * kShakePass;
  eng::TweenDef shake;
  shake.loops = 4;
  shake.loopType = eng::LoopType::Yoyo;
  shake.relative = true;
  shake.unscaled = true;
  shake.ease = eng::Ease::Linear;
  eng::TweenManager::Of(engine()).LocalMoveX(gameObject(), kShake, kShakePass, shake);
}

void LockedLook::Start() {
  if (auto* click = gameObject().GetComponent<eng::Clickable>()) click_ = *click;
  if (auto* sprite = gameObject().GetComponent<eng::SpriteRenderer>()) sprite_ = *sprite;
}

void LockedLook::LateUpdate() {
  const eng::Clickable* click = click_.get();
  if (!click) return;
  const bool locked = !click->colliderEnabled;
  // Only a change of the lock sets the look, so whoever locked the button may dim it its own way.
  if (seen_ && locked == locked_) return;
  seen_ = true;
  locked_ = locked;
  if (eng::SpriteRenderer* sprite = sprite_.get()) {
    eng::Color tint = sprite->tint;
    tint.a = locked ? kLockedAlpha : 1.0f;
    sprite->setColor(tint);
  } else {
    ShowVeil(locked && (click->onClick || click->onRelease));  // a shield with no handler is no button
  }
}

void LockedLook::ShowVeil(bool shown) {
  LockedVeil* veil = veil_.get();
  if (!veil && !shown) return;
  if (!veil) {
    eng::GameObject& o = engine().CreateObject("locked veil", &gameObject());
    veil = &o.AddComponent<LockedVeil>();
    veil_ = *veil;
    const eng::Clickable& click = *click_.get();
    const eng::Vec2 size = click.shape == eng::Clickable::Shape::Box ? click.size : eng::Vec2{2, 2} * click.radius;
    veil->area = {click.offset.x - size.x / 2, click.offset.y - size.y / 2, size.x, size.y};
    veil->space = click.EffectiveSpace();
  }
  veil->color = veilColor;
  if (shown) PlaceOver(*veil, gameObject());  // over what the children draw now (a preview figure comes and goes)
  veil->gameObject().SetActive(shown);
}

}  // namespace content
