/*
 * Slides one layer's art by its camera-dependent offset and draws the stretch of it that falls in
 * view.
 */
#include "content/backgrounds/parallax_layer.h"

#include "content/backgrounds/local_view.h"
#include "engine/core/engine.h"
#include "engine/core/painter.h"

namespace content {

void ParallaxLayer::Draw(eng::Painter& painter) {
  const LocalView view = ViewInLocalSpace(painter);
  const float offset = OffsetFor(view.center.x);
  eng::Rect visible = view.rect;
  // The art is drawn after the translation, so the view moves back by the same amount: with factor
  // 0.3 and centre 10, both shift by 7.
  visible.x -= offset;
  painter.Push();
  painter.Translate({offset, 0});
  art_.Draw(painter, visible, engine().time().time());
  painter.Pop();
}

}  // namespace content
