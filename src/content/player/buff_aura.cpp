/*
 * Paints the buff glows straight from the player controller's flags at each draw, while Update
 * only advances the clock behind the pulse.
 */
#include "content/player/buff_aura.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/painter.h"
#include "game/player/player_controller.h"

namespace content {
namespace {
constexpr eng::Color kAttack = eng::Color::Hex(0xff4a3a), kDefense = eng::Color::Hex(0x4aa0ff);
}

BuffAura::BuffAura(game::PlayerController& owner) : player(owner) {}

void BuffAura::Update() { clock_ += eng::GameTime().deltaTime(); }

void BuffAura::Draw(eng::Painter& p) {
  const game::PlayerController* owner = player.get();
  if (!owner || owner->PlayerisDeath) return;
  // Shifts the sine into 0..1, so sizes and alphas below never drop under their base value; one
  // beat lasts about 1.05 s.
  const float pulse = 0.5f + 0.5f * std::sin(clock_ * 6.0f);
  if (owner->istangdame) {
    p.FillRadialGradient({0, 0.85f}, 1.0f + 0.1f * pulse, kAttack.WithAlpha(0.28f + 0.12f * pulse), kAttack.WithAlpha(0));
  }
  if (owner->istangthu) {
    p.Push();
    p.Translate({0, 0.85f});
    p.Scale({0.62f, 1});
    p.StrokeCircle({}, 1.05f + 0.05f * pulse, 0.06f, kDefense.WithAlpha(0.45f + 0.25f * pulse));
    p.Pop();
  }
}

}  // namespace content
