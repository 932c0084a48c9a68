/*
 * Looks up drawing functions by name and runs them scaled, mirrored or cut to a part of their box.
 * Draw does the scaling and falls back to a placeholder for unknown names. DrawClipped works out
 * the cut in canvas pixels, then runs Draw through a second painter whose canvas applies it. That
 * painter and canvas are shared by all clipped drawings, so only one cut is active at a time.
 */
#include "engine/ui/sprite_atlas.h"

#include <algorithm>

#include "engine/core/log.h"

namespace eng {

SpriteAtlas::SpriteAtlas() : clipPainter_(clipCanvas_, Affine{}) {}

SpriteAtlas& SpriteAtlas::Get(Engine& engine) {
  if (auto* atlas = engine.Service<SpriteAtlas>()) return *atlas;
  return engine.Provide(std::make_unique<SpriteAtlas>());
}

void SpriteAtlas::Register(std::string name, Vec2 nativeSize, DrawFn draw) {
  // The erase has to come first, because the next line moves the name away.
  reported_.erase(name);
  sprites_[std::move(name)] = Sprite{nativeSize, std::move(draw)};
}

const SpriteAtlas::Sprite* SpriteAtlas::Find(std::string_view name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

Vec2 SpriteAtlas::NativeSize(std::string_view name) const {
  const Sprite* s = Find(name);
  return s ? s->nativeSize : Vec2{1, 1};
}

// The pointer leads into a map node, so it stays valid when other names are registered.
const SpriteAtlas::Sprite* SpriteAtlas::Resolve(std::string_view name) {
  if (const Sprite* s = Find(name)) return s;
  if (reported_.find(name) == reported_.end()) {
    reported_.emplace(name);
    log::Error("sprite \"", name, "\" is not in the atlas; drawing a magenta placeholder");
  }
  return nullptr;
}

void SpriteAtlas::DrawPlaceholder(Painter& p, Vec2 size) {
  const Rect box{-size.x / 2, -size.y / 2, size.x, size.y};
  p.FillRect(box, Color::Hex(0xff00ff));
  const float w = std::min(size.x, size.y) * 0.12f;
  p.Line({box.x, box.y}, {box.x + box.w, box.y + box.h}, w, Color::Hex(0x200020));
  p.Line({box.x, box.y + box.h}, {box.x + box.w, box.y}, w, Color::Hex(0x200020));
}

void SpriteAtlas::Draw(Painter& painter, std::string_view name, Vec2 size, bool flipX) {
  const Sprite* sprite = Resolve(name);
  const Vec2 native = sprite ? sprite->nativeSize : Vec2{1, 1};
  // Only a size of zero on both axes means native; a single zero is taken as given.
  if (size.x == 0 && size.y == 0) size = native;
  painter.Push();
  if (flipX) painter.Scale({-1, 1});
  // A registered sprite with an empty function or a zero native side draws nothing, not the
  // placeholder.
  if (sprite && sprite->draw && native.x != 0 && native.y != 0) {
    // A native size of 2 by 1 asked for at 4 by 1 scales by 2 and 1.
    painter.Scale({size.x / native.x, size.y / native.y});
    sprite->draw(painter);
  } else if (!sprite) {
    DrawPlaceholder(painter, size);
  }
  painter.Pop();
}

void SpriteAtlas::DrawClipped(Painter& painter, std::string_view name, Vec2 size, float visibleX, float visibleY,
                              bool flipX) {
  visibleX = std::clamp(visibleX, 0.0f, 1.0f);
  visibleY = std::clamp(visibleY, 0.0f, 1.0f);
  // Full, or already inside a clipped drawing (the outer cut still applies): no cut of our own.
  if ((visibleX >= 1 && visibleY >= 1) || clipping_) return Draw(painter, name, size, flipX);
  if (visibleX <= 0 || visibleY <= 0) return;
  if (size.x == 0 && size.y == 0) size = NativeSize(name);

  // The kept part of the sprite's box, in the painter's pixels (it turns with the sprite).
  Affine local = painter.transform();
  // The mirror applies to the cut too, so the kept part is measured from the sprite's own left,
  // which then shows on the right.
  if (flipX) local = local * Affine::Scaling({-1, 1});
  // Size 4 by 1 with visibleX 0.25 keeps x from -2 to -1.
  const float x0 = -size.x / 2, y0 = -size.y / 2, x1 = x0 + size.x * visibleX, y1 = y0 + size.y * visibleY;
  clipCanvas_.SetTarget(&painter.canvas());
  clipCanvas_.SetClip({local.Apply({x0, y0}), local.Apply({x1, y0}), local.Apply({x1, y1}), local.Apply({x0, y1})});

  painter.Flush();  // what was drawn before stays below
  // While set, a nested DrawClipped falls back to Draw, leaving the shared canvas's cut untouched.
  clipping_ = true;
  clipPainter_.Push();
  // The second painter takes over the caller's transform and tint, so the sprite lands where the
  // cut was computed.
  clipPainter_.Apply(painter.transform());
  clipPainter_.MultiplyTint(painter.tint());
  Draw(clipPainter_, name, size, flipX);
  // The batch must go out while the target and cut are still set.
  clipPainter_.Flush();
  clipPainter_.Pop();
  clipCanvas_.SetTarget(nullptr);
  clipping_ = false;
}

}  // namespace eng
