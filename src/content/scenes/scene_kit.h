#pragma once
// Small builders for HUD and panel pieces: a named node, an atlas sprite, a text label and a
// clickable button, all on the fixed HUD camera unless said otherwise.

#include <string>

#include "engine/core/canvas.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/ui/clickable.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text_label.h"

namespace content::kit {

/// Sorting layers of the battle's HUD, lowest first.
inline constexpr int kHudLayer = 10;
inline constexpr int kPanelLayer = 20;
inline constexpr int kPanelContentLayer = 21;
inline constexpr int kHandLayer = 30;
/// Text on the panels' light plates.
inline constexpr eng::Color kPlateInk = eng::Color::Hex(0x2b2f3a);
/// A panel's title and captions on its dark face.
inline constexpr eng::Color kPanelTitleInk = eng::Color::Hex(0xf6c431);
inline constexpr eng::Color kPanelCaptionInk = eng::Color::Hex(0xf7f0de);

/// An empty object at `position` (local to `parent` when given).
eng::GameObject& Node(eng::Engine& e, std::string name, eng::GameObject* parent, eng::Vec2 position);
/// An atlas sprite on `object`, `size` units large, drawn by the HUD camera.
eng::SpriteRenderer& HudSprite(eng::GameObject& object, std::string sprite, eng::Vec2 size, int layer,
                               int order = 0);
/// A new object with an atlas sprite.
eng::SpriteRenderer& HudPicture(eng::Engine& e, std::string name, eng::GameObject* parent, eng::Vec2 position,
                                std::string sprite, eng::Vec2 size, int layer, int order = 0);
/// A new object with a text label `height` units tall.
eng::TextLabel& HudLabel(eng::Engine& e, std::string name, eng::GameObject* parent, eng::Vec2 position,
                         std::string text, float height, int layer, eng::TextAlign align = eng::TextAlign::Center,
                         bool bold = true);
/// A new object with a sprite and a box collider of the sprite's size that calls `onClick`.
eng::GameObject& HudButton(eng::Engine& e, std::string name, eng::GameObject* parent, eng::Vec2 position,
                           std::string sprite, eng::Vec2 size, int layer, eng::Clickable::Handler onClick = {});

/// A panel's title on its dark face, under the ribbon.
eng::TextLabel& PanelTitle(eng::Engine& e, eng::GameObject& content, float y, std::string text);
/// A row of a result plate `plateWidth` wide centred on x 0: its word at the left end, the icon
/// after it and the number, named `name`, ending at the right end so the widest one fits.
eng::TextLabel& ResultRow(eng::Engine& e, eng::GameObject& content, float y, float plateWidth, std::string name,
                          std::string word, std::string icon);

/// A full-view veil under a panel at `layer`, which also takes every press that misses the panel.
eng::GameObject& Veil(eng::Engine& e, eng::GameObject& panel, int layer);

}  // namespace content::kit
