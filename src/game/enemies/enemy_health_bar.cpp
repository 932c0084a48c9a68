#include "game/enemies/enemy_health_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/painter.h"

namespace game {

namespace {
constexpr float kStackGap = 0.05f;  // world units between raised bars
}

std::vector<EnemyHealthBar*>& EnemyHealthBar::Live() {
  static std::vector<EnemyHealthBar*> bars;
  return bars;
}

void EnemyHealthBar::OnEnable() { Live().push_back(this); }

void EnemyHealthBar::OnDisable() { std::erase(Live(), this); }

float EnemyHealthBar::Lift() const {
  // Stacked above every shown bar it overlaps that came on before it.
  const eng::Vec2 at = transform().position();
  int below = 0;
  for (const EnemyHealthBar* other : Live()) {
    if (other == this) break;
    if (!other->Shown()) continue;
    const eng::Vec2 d = other->transform().position() - at;
    if (std::abs(d.x) < (width + other->width) / 2 && std::abs(d.y) < (height + other->height) * 1.5f) ++below;
  }
  return static_cast<float>(below) * (height + kStackGap);
}

void EnemyHealthBar::Draw(eng::Painter& painter) {
  if (!Shown()) return;  // empty: the enemy is down, its bar goes with it
  const float left = -width / 2;
  const float y = Lift() - height / 2;
  painter.FillRect({left - 0.02f, y - 0.02f, width + 0.04f, height + 0.04f}, back);
  const float shown = std::clamp(clipX, 0.0f, 1.0f);
  if (shown < 1) painter.FillRect({left + shown * width, y, (1 - shown) * width, height}, fill);
}

}  // namespace game
