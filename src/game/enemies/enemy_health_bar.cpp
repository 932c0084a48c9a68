#include "game/enemies/enemy_health_bar.h"

#include <algorithm>

#include "engine/core/painter.h"

namespace game {

void EnemyHealthBar::Draw(eng::Painter& painter) {
  if (clipX >= 1) return;  // empty: the enemy is down, its bar goes with it
  const float left = -width / 2;
  painter.FillRect({left - 0.02f, -height / 2 - 0.02f, width + 0.04f, height + 0.04f}, back);
  const float shown = std::clamp(clipX, 0.0f, 1.0f);
  if (shown < 1) painter.FillRect({left + shown * width, -height / 2, (1 - shown) * width, height}, fill);
}

}  // namespace game
