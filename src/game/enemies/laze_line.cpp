/*
 * Draws a lit beam as three nested capsules, faintest and widest first so the core lands on top,
 * with world ends turned into the object's space.
 */
#include "game/enemies/laze_line.h"

#include "engine/core/game_object.h"
#include "engine/core/painter.h"

namespace game {

void LazeLine::Draw(eng::Painter& painter) {
  if (!lit) return;
  const eng::Transform& tf = gameObject().transform();
  const eng::Vec2 a = tf.InverseTransformPoint(positions[0]);
  const eng::Vec2 b = tf.InverseTransformPoint(positions[1]);
  painter.Capsule(a, b, width * 1.6f, color.WithAlpha(color.a * 0.35f));
  painter.Capsule(a, b, width * 0.6f, color);
  painter.Capsule(a, b, width * 0.22f, core);
}

}  // namespace game
