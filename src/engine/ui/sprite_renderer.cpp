/*
 * Draws an atlas sprite by name at its chosen or native size, switching to the clipped path when
 * the clip rectangle hides part of it.
 */
#include "engine/ui/sprite_renderer.h"

#include "engine/ui/sprite_atlas.h"

namespace eng {

Vec2 SpriteRenderer::DrawnSize() const {
  if (size.x != 0 || size.y != 0) return size;
  return SpriteAtlas::Get(engine()).NativeSize(sprite);
}

void SpriteRenderer::Draw(Painter& painter) {
  SpriteAtlas& atlas = SpriteAtlas::Get(engine());
  const Vec2 drawn = DrawnSize();
  // A clip of (-0.25, 0, 1, 1) gives visibleX 0.75, a bar three quarters full.
  const float visibleX = clip.x + clip.w, visibleY = clip.y + clip.h;
  if (visibleX >= 1 && visibleY >= 1)
    atlas.Draw(painter, sprite, drawn, flipX);
  else
    atlas.DrawClipped(painter, sprite, drawn, visibleX, visibleY, flipX);
}

bool SpriteRenderer::LocalBounds(Rect& out) const {
  const Vec2 s = DrawnSize();
  out = {-s.x / 2, -s.y / 2, s.x, s.y};
  return true;
}

}  // namespace eng
