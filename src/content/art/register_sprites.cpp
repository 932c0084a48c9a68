#include "content/art/register_sprites.h"

#include <string>

#include "content/art/sprite_catalog.h"
#include "engine/ui/sprite_atlas.h"

namespace content {

void RegisterSprites(eng::SpriteAtlas& atlas) {
  // The tables are static, so the atlas keeps a pointer to the row: one word, stored in the
  // function's own buffer, and no allocation when the sprite is drawn.
  ForEachSprite([&](const SpriteDef& sprite) {
    atlas.Register(std::string(sprite.name), sprite.size, [row = &sprite](eng::Painter& p) { row->Draw(p); });
  });
}

}  // namespace content
