#pragma once
// The builders every screen is made of: a named node, an atlas picture, a text label, a button, a
// shade under a window, and the fixed camera of the screens that do not scroll. The splash, menu,
// map, loading screen and shop sit in world space in front of that camera; the battle's HUD and
// panels sit in HUD space over the moving world. Layers come from content/sorting_layers.h, colours
// from content/art/palette.h.

#include <string>

#include "content/art/palette.h"
#include "content/sorting_layers.h"
#include "engine/core/canvas.h"
#include "engine/core/draw.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/clickable.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text_label.h"

namespace content::kit {

/// Where a piece draws: the space of the camera that shows it, its sorting layer and its order
/// in that layer. A bare layer number is a layer of the world camera.
struct Layer {
  constexpr Layer(int sortingLayer, int orderInLayer = 0, eng::DrawSpace drawSpace = eng::DrawSpace::World)
      : sorting(sortingLayer), order(orderInLayer), space(drawSpace) {}
  /// The same layer, `by` orders further up.
  constexpr Layer Up(int by) const { return {sorting, order + by, space}; }

  int sorting;
  int order;
  eng::DrawSpace space;
};
/// A layer of the battle's HUD camera.
constexpr Layer OnHud(int sorting, int order = 0) { return {sorting, order, eng::DrawSpace::Hud}; }

/// The screen's camera at the origin, 10 units tall, cleared to `background`.
eng::GameObject& FixedCamera(eng::Engine& e, eng::Color background);
/// An empty object at `at` (local to `parent` when given).
eng::GameObject& Node(eng::Engine& e, std::string name, eng::GameObject* parent, eng::Vec2 at);
/// Atlas sprite `sprite` on `object`, `size` units large.
eng::SpriteRenderer& AddPicture(eng::GameObject& object, std::string sprite, eng::Vec2 size, Layer layer);
/// A new object showing atlas sprite `sprite`.
eng::SpriteRenderer& Picture(eng::Engine& e, std::string name, eng::GameObject* parent, eng::Vec2 at,
                             std::string sprite, eng::Vec2 size, Layer layer);
/// A new object with a text label `height` units tall; `align` says which end of the text sits at
/// `at`.
eng::TextLabel& Label(eng::Engine& e, std::string name, eng::GameObject* parent, eng::Vec2 at, std::string text,
                      float height, Layer layer, eng::Color color, bool bold = true,
                      eng::TextAlign align = eng::TextAlign::Center);
/// A label with a dark rim drawn under it, so captions read on any backdrop.
void OutlinedLabel(eng::Engine& e, std::string name, eng::GameObject* parent, eng::Vec2 at, std::string text,
                   float height, Layer layer, eng::Color color, eng::TextAlign align = eng::TextAlign::Center);
/// Makes `object` a button of a `size` box that calls `onClick`. An object with a picture of its
/// own presses where the picture draws; one drawn by its children presses at `layer`, so that a
/// row or a tab ranks with the screen's pictures, under the windows over them.
eng::Clickable& MakeButton(eng::GameObject& object, eng::Vec2 size, Layer layer, eng::Clickable::Handler onClick);
/// A new picture that is a button of its size.
eng::GameObject& Button(eng::Engine& e, std::string name, eng::GameObject* parent, eng::Vec2 at, std::string sprite,
                        eng::Vec2 size, Layer layer, eng::Clickable::Handler onClick = {});

/// A click handler that calls `method` on `target` while it lives.
template <class C>
eng::Clickable::Handler Call(eng::Handle<C> target, void (C::*method)()) {
  return [target, method](eng::GameObject&) {
    if (C* live = target.get()) (live->*method)();
  };
}

/// A translucent shade over the whole view under a window.
class Shade final : public eng::Drawable {
 public:
  eng::Rect area;
  eng::Color color;
  /// Drawn over the view wherever its object sits (a stage window moves; its shade does not).
  bool stayOnView = false;
  void Draw(eng::Painter& painter) override;
  bool LocalBounds(eng::Rect& out) const override;
};
/// What a screen's shade covers and how dark, and how far the presses it takes reach.
struct ShadeLook {
  eng::Rect area;
  eng::Color color;
  bool stayOnView;
  eng::Vec2 pressBox;
};
/// The battle's panels: the HUD view with a margin.
inline constexpr ShadeLook kPanelShade{{-9.5f, -5.5f, 19, 11}, palette::kBattleShade, false, {19, 11}};
/// The map's windows: the view, wherever the window stands.
inline constexpr ShadeLook kWindowShade{{-9.5f, -5.5f, 19, 11}, palette::kMapShade, true, {40, 40}};
/// The shop's dialogs: exactly the view's height, so the hidden upgrade dialog (10 units up)
/// leaves nothing over the top bar.
inline constexpr ShadeLook kDialogShade{{-9.5f, -5.0f, 19, 10}, palette::kShopShade, false, {19, 10}};
/// Adds a shade under `parent`; presses that miss what lies over it stop on it.
eng::GameObject& AddShade(eng::Engine& e, std::string name, eng::GameObject& parent, Layer layer,
                          const ShadeLook& look);

/// A battle panel's title on its dark face, under the ribbon.
eng::TextLabel& PanelTitle(eng::Engine& e, eng::GameObject& content, float y, std::string text);
/// A row of a battle panel's result plate `plateWidth` wide centred on x 0: its word at the left
/// end, the icon after it and the number, named `name`, ending at the right end so the widest one
/// fits.
eng::TextLabel& ResultRow(eng::Engine& e, eng::GameObject& content, float y, float plateWidth, std::string name,
                          std::string word, std::string icon);

}  // namespace content::kit
