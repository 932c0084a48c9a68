#pragma once
// Hands every drawing of the sprite catalogue to the engine's sprite atlas.

namespace eng {
class SpriteAtlas;
}

namespace content {

/// Registers every sprite of every family under its name and native size. Call once at
/// start-up; registering again replaces the same entries.
void RegisterSprites(eng::SpriteAtlas& atlas);

}  // namespace content
