/*
 * Turns the engine's drawable list into one sorted pass over a canvas. Render computes both space
 * views once, then uses them to cull by world box and again as the transform for drawing, so the
 * two steps agree. The painter writes to a forwarding canvas that has a target only while Render
 * runs.
 */
#include "engine/ui/renderer.h"

#include <algorithm>
#include <tuple>

#include "engine/core/draw.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/view.h"

namespace eng {
namespace {

// Touching edges count as overlap, so a box ending at x = 5 is kept by a view starting at 5.
bool Overlaps(const Rect& a, const Rect& b) {
  return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// The world box around `local` once mapped by `m`.
Rect MapBounds(const Affine& m, const Rect& local) {
  // All four corners are needed because a turned box grows: a 2 x 2 box at 45 degrees spans about
  // 2.83.
  const Vec2 corners[4] = {m.Apply({local.x, local.y}), m.Apply({local.x + local.w, local.y}),
                           m.Apply({local.x, local.y + local.h}), m.Apply({local.x + local.w, local.y + local.h})};
  Vec2 lo = corners[0], hi = corners[0];
  for (const Vec2& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

bool DrawsBefore(const Drawable& a, const Drawable& b) {
  return std::make_tuple(static_cast<int>(a.space), a.sortingLayer, a.orderInLayer, a.sequence()) <
         std::make_tuple(static_cast<int>(b.space), b.sortingLayer, b.orderInLayer, b.sequence());
}

Renderer::Renderer() : painter_(forward_, Affine{}) { order_.reserve(1024); }

void Renderer::Render(Engine& engine, Canvas& canvas) {
  forward_.SetTarget(&canvas);
  const Vec2 size = canvas.size();
  const SpaceView views[2] = {ComputeView(engine, DrawSpace::World, size), ComputeView(engine, DrawSpace::Hud, size)};
  // The painter's count runs on across frames, so the frame's own figure is a difference.
  const std::size_t trianglesBefore = painter_.triangleCount();
  painter_.SetClip({0, 0, size.x, size.y});

  painter_.FillRect({0, 0, size.x, size.y}, views[0].background);

  drawn_ = culled_ = 0;
  order_.clear();
  for (Drawable* d : engine.drawables()) {
    if (!d->isActiveAndEnabled() || d->tint.a <= 0) continue;
    Rect local;
    // A drawable that reports no bounds skips the test and is never culled.
    if (d->LocalBounds(local)) {
      const SpaceView& view = views[d->space == DrawSpace::Hud ? 1 : 0];
      if (!Overlaps(MapBounds(WorldTransform(d->gameObject()), local), view.visible)) {
        ++culled_;
        continue;
      }
    }
    order_.push_back(d);
  }
  std::sort(order_.begin(), order_.end(), [](const Drawable* a, const Drawable* b) { return DrawsBefore(*a, *b); });

  for (Drawable* d : order_) {
    if (listener_) {
      painter_.Flush();
      listener_(*d);
    }
    const SpaceView& view = views[d->space == DrawSpace::Hud ? 1 : 0];
    painter_.Push();
    painter_.Apply(view.toCanvas * WorldTransform(d->gameObject()));
    painter_.MultiplyTint(d->tint);
    d->Draw(painter_);
    painter_.Pop();
    ++drawn_;
  }
  // Flushing must come before the count is read and before the target is cleared, since a
  // forwarding canvas without a target drops its triangles.
  painter_.Flush();
  triangles_ = painter_.triangleCount() - trianglesBefore;
  forward_.SetTarget(nullptr);
  canvas.EndFrame();
}

}  // namespace eng
