#pragma once
// Builders shared by the splash, menu, map and loading scenes: a fixed world camera at the
// origin, named nodes, atlas pictures, labels, buttons and a veil. These scenes have no moving
// camera, so everything sits in world space, where the map's hand spots are given.

#include <string>

#include "engine/core/canvas.h"
#include "engine/core/draw.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/ui/clickable.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text_label.h"

namespace content::menukit {

// Sorting layers of the menu scenes, back to front.
inline constexpr int kBackdropLayer = -100;
inline constexpr int kMapLayer = 0;         // regions, trail labels
inline constexpr int kUiLayer = 10;         // counters, corner buttons
inline constexpr int kWindowLayer = 20;     // stage windows
inline constexpr int kGiftLayer = 40;       // the gift window over a stage window
inline constexpr int kHandLayer = 60;       // tutorial hands over everything

inline constexpr eng::Color kInk = eng::Color::Hex(0x1a1d27);
inline constexpr eng::Color kCream = eng::Color::Hex(0xf7f0de);
inline constexpr eng::Color kGold = eng::Color::Hex(0xf6c431);

/// The scene's camera at the origin, 10 units tall, cleared to `background`.
eng::GameObject& FixedCamera(eng::Engine& e, eng::Color background);
/// An empty object at `position` (local to `parent` when given).
eng::GameObject& Node(eng::Engine& e, std::string name, eng::GameObject* parent, eng::Vec2 position);
/// A new object showing atlas sprite `sprite`, `size` units large.
eng::SpriteRenderer& Picture(eng::Engine& e, std::string name, eng::GameObject* parent, eng::Vec2 position,
                             std::string sprite, eng::Vec2 size, int layer, int order = 0);
/// A new object with a text label `height` units tall.
eng::TextLabel& Label(eng::Engine& e, std::string name, eng::GameObject* parent, eng::Vec2 position, std::string text,
                      float height, int layer, eng::Color color = kCream, bool bold = true,
                      eng::TextAlign align = eng::TextAlign::Center);
/// A picture with a box collider of its size that calls `onClick` with the clicked object.
eng::GameObject& Button(eng::Engine& e, std::string name, eng::GameObject* parent, eng::Vec2 position,
                        std::string sprite, eng::Vec2 size, int layer, eng::Clickable::Handler onClick = {},
                        int order = 0);
/// A label with a dark rim drawn under it, so captions read on any backdrop. `align` says which
/// end of the text sits at `position`.
void OutlinedLabel(eng::Engine& e, std::string name, eng::GameObject* parent, eng::Vec2 position, std::string text,
                   float height, int layer, eng::Color color = kCream, int order = 0,
                   eng::TextAlign align = eng::TextAlign::Center);

/// A translucent veil over the whole view; its clickable takes every press below `layer`.
class Veil : public eng::Drawable {
 public:
  eng::Color color = eng::Color(0.03f, 0.04f, 0.08f, 0.6f);
  void Draw(eng::Painter& painter) override;
  bool LocalBounds(eng::Rect& out) const override;
};
/// Adds a veil object under `parent` at `layer` (centred on the view whatever the parent's place).
eng::GameObject& AddVeil(eng::Engine& e, eng::GameObject& parent, int layer, float alpha = 0.6f);

}  // namespace content::menukit
