/*
 * Turns two battle signals into short jolts of a camera's `shake`. Heavy blows and finishers start
 * a kick on the shared `shake_`, and LateUpdate steps it and writes the offset. The player's
 * setting is read both at the kick and on each step.
 */
#include "content/effects/camera_shaker.h"

#include "engine/core/draw.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/settings.h"
#include "game/battle/battle_feel.h"

namespace content {

void CameraShaker::Awake() {
  subscription_ = game::BattleFeel::HeavyBlow.Subscribe([this] { Kick(); }, &gameObject());
  // Blows of every weight arrive here; only a finisher jolts the view.
  landed_ = game::BattleFeel::BlowLanded.Subscribe(
      [this](eng::SkeletonAnimation*, eng::Vec2, game::BlowWeight weight) {
        if (weight == game::BlowWeight::Finisher) KickFinisher();
      },
      &gameObject());
}

void CameraShaker::OnDestroy() {
  game::BattleFeel::HeavyBlow.Unsubscribe(subscription_);
  game::BattleFeel::BlowLanded.Unsubscribe(landed_);
}

bool CameraShaker::ShakeWanted() const { return eng::Settings::Get(engine()).config().cameraShake; }

void CameraShaker::Kick() {
  if (ShakeWanted()) shake_.Kick(kAmplitude, kDuration);
}

void CameraShaker::KickFinisher() {
  if (ShakeWanted()) shake_.Kick(kFinisherAmplitude, kFinisherDuration);
}

void CameraShaker::Advance(float dt) {
  if (!ShakeWanted()) shake_.Stop();  // switched off mid-jolt: the view settles at once
  // With no Camera on this object the shake is not stepped either, so a kick stays pending.
  if (auto* camera = gameObject().GetComponent<eng::Camera>()) camera->shake = shake_.Advance(dt);
}

// Unscaled time: a slowed or paused battle should not leave the view hanging off-centre.
void CameraShaker::LateUpdate() { Advance(engine().time().unscaledDeltaTime()); }

}  // namespace content
