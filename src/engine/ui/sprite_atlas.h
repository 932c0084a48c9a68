#pragma once
// The sprite atlas: every named picture of the game is a small drawing function, registered once
// at start-up by the content layer and looked up by name wherever a sprite is shown.
//
// - A drawing paints inside the box of its native size centred on the origin
//   ([-w/2, w/2] x [-h/2, h/2], world units); the atlas scales it to the size asked for.
// - An unknown name draws a magenta box with a cross and logs one error per name, so a missing
//   sprite is plain on screen and in the log without flooding either.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/painter.h"
#include "engine/ui/clip_canvas.h"

namespace eng {

class SpriteAtlas : public EngineService {
 public:
  using DrawFn = std::function<void(Painter&)>;
  struct Sprite {
    Vec2 nativeSize;
    DrawFn draw;
  };

  SpriteAtlas();
  /// The atlas of `engine`, made on first use.
  static SpriteAtlas& Get(Engine& engine);
  static SpriteAtlas& Get() { return Get(Engine::Current()); }

  /// Registers (or replaces) `name`, shown `nativeSize` units large by default.
  void Register(std::string name, Vec2 nativeSize, DrawFn draw);
  bool Has(std::string_view name) const { return sprites_.count(name) != 0; }
  const Sprite* Find(std::string_view name) const;
  /// The native size in units; (1, 1) for an unknown name.
  Vec2 NativeSize(std::string_view name) const;
  std::size_t size() const { return sprites_.size(); }

  /// Draws `name` centred on the painter's origin, `size` units large (zero: native size).
  void Draw(Painter& painter, std::string_view name, Vec2 size = {}, bool flipX = false);
  /// Draws only the fraction `visibleX` of the width from the left and `visibleY` of the height
  /// from the bottom (each 0..1): bars that fill and empty.
  void DrawClipped(Painter& painter, std::string_view name, Vec2 size, float visibleX, float visibleY,
                   bool flipX = false);

 private:
  /// The sprite, or null after logging the unknown name (once).
  const Sprite* Resolve(std::string_view name);
  static void DrawPlaceholder(Painter& painter, Vec2 size);

  std::map<std::string, Sprite, std::less<>> sprites_;
  std::set<std::string, std::less<>> reported_;
  ClipCanvas clipCanvas_;
  Painter clipPainter_;  // reused for every clipped sprite, so a bar allocates nothing per frame
  bool clipping_ = false;
};

}  // namespace eng
