/*
 * Builds scene objects in steps: Node makes and places an object, Picture and Label put a renderer
 * on a Node, and Button and OutlinedLabel are assembled from those. The helpers hand back the new
 * object or component for further changes, except OutlinedLabel, which returns nothing. A veil
 * joins a drawable that stays over the view with a clickable that moves with its object.
 */
#include "content/scenes/menu_kit.h"

#include "content/scenes/locked_look.h"

#include "engine/core/painter.h"

namespace content::menukit {

eng::GameObject& FixedCamera(eng::Engine& e, eng::Color background) {
  eng::GameObject& o = e.CreateObject("Main Camera");
  auto& camera = o.AddComponent<eng::Camera>();
  camera.background = background;
  return o;
}

eng::GameObject& Node(eng::Engine& e, std::string name, eng::GameObject* parent, eng::Vec2 position) {
  eng::GameObject& o = e.CreateObject(std::move(name), parent);
  o.transform().setLocalPosition(position);
  return o;
}

eng::SpriteRenderer& Picture(eng::Engine& e, std::string name, eng::GameObject* parent, eng::Vec2 position,
                             std::string sprite, eng::Vec2 size, int layer, int order) {
  auto& r = Node(e, std::move(name), parent, position).AddComponent<eng::SpriteRenderer>(std::move(sprite), size);
  r.sortingLayer = layer;
  r.orderInLayer = order;
  return r;
}

eng::TextLabel& Label(eng::Engine& e, std::string name, eng::GameObject* parent, eng::Vec2 position, std::string text,
                      float height, int layer, eng::Color color, bool bold, eng::TextAlign align) {
  auto& l = Node(e, std::move(name), parent, position).AddComponent<eng::TextLabel>(std::move(text), height);
  l.sortingLayer = layer;
  l.color = color;
  l.bold = bold;
  l.align = align;
  return l;
}

void OutlinedLabel(eng::Engine& e, std::string name, eng::GameObject* parent, eng::Vec2 position, std::string text,
                   float height, int layer, eng::Color color, int order, eng::TextAlign align) {
  eng::GameObject& root = Node(e, std::move(name), parent, position);
  // Rim distance grows with the text: height 0.5 gives d = 0.03. Each copy also drops by d/2, so
  // the lowest sits at -0.045 and the highest at +0.015, a heavier edge below.
  const float d = height * 0.06f;
  constexpr eng::Vec2 kRim[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-0.7f, -0.7f}, {0.7f, -0.7f}, {0.7f, 0.7f}, {-0.7f, 0.7f}};
  for (eng::Vec2 dir : kRim) {
    auto& rim = Label(e, "rim", &root, dir * d + eng::Vec2{0, -d * 0.5f}, text, height, layer, kInk, true, align);
    rim.orderInLayer = order;
  }
  // The string is moved only here, after the eight rim copies have used it. The face takes order +
  // 1, so anything meant to lie over the caption needs at least order + 2.
  auto& face = Label(e, "text", &root, {}, std::move(text), height, layer, color, true, align);
  face.orderInLayer = order + 1;
}

eng::GameObject& Button(eng::Engine& e, std::string name, eng::GameObject* parent, eng::Vec2 position,
                        std::string sprite, eng::Vec2 size, int layer, eng::Clickable::Handler onClick, int order) {
  eng::SpriteRenderer& r = Picture(e, std::move(name), parent, position, std::move(sprite), size, layer, order);
  auto& click = r.gameObject().AddComponent<eng::Clickable>();
  click.SetBox(size);
  click.onClick = std::move(onClick);
  r.gameObject().AddComponent<LockedLook>();  // whatever locks it, a locked button looks it
  return r.gameObject();
}

void Veil::Draw(eng::Painter& painter) {
  // The veil covers the view wherever its object sits: undo the object's own place.
  painter.Push();
  // Only the position is undone, so the veil counts on parents that are neither scaled nor turned.
  painter.Apply(eng::Affine::Translation(-transform().position()));
  painter.FillRect({-9.5f, -5.5f, 19, 11}, color);
  painter.Pop();
}

// Reports no bounds: the drawing stays put while the object moves, so no fixed local rectangle
// would describe it.
bool Veil::LocalBounds(eng::Rect&) const { return false; }

eng::GameObject& AddVeil(eng::Engine& e, eng::GameObject& parent, int layer, float alpha) {
  eng::GameObject& o = Node(e, "veil", &parent, {});
  auto& veil = o.AddComponent<Veil>();
  veil.color.a = alpha;
  veil.sortingLayer = layer;
  veil.orderInLayer = -1000;
  auto& click = o.AddComponent<eng::Clickable>();
  // The box is centred on the object, not the view. Reaching 20 units each way, it still covers
  // the 19-wide rectangle with the parent 10.5 units off to the side.
  click.SetBox({40, 40});  // swallows presses that miss the window
  return o;
}

}  // namespace content::menukit
