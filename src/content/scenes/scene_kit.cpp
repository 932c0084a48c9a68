/*
 * Stacks small builders into larger ones: Node makes and places an object, Picture and Label add a
 * drawable to it, and Button adds a press box to a picture. Place stamps the same Layer on
 * drawables and clickables alike, so what is seen and what is pressed rank together. Most builders
 * return a reference to the new piece, which callers go on adjusting.
 */
#include "content/scenes/scene_kit.h"

#include <utility>

#include "content/scenes/locked_look.h"
#include "engine/core/painter.h"

namespace content::kit {

namespace {

// Works for any type with these three fields and returns the same piece, so calls can be chained.
template <class Piece>
Piece& Place(Piece& piece, Layer layer) {
  piece.space = layer.space;
  piece.sortingLayer = layer.sorting;
  piece.orderInLayer = layer.order;
  return piece;
}

}  // namespace

eng::GameObject& FixedCamera(eng::Engine& e, eng::Color background) {
  eng::GameObject& o = e.CreateObject("Main Camera");
  o.AddComponent<eng::Camera>().background = background;
  return o;
}

eng::GameObject& Node(eng::Engine& e, std::string name, eng::GameObject* parent, eng::Vec2 at) {
  eng::GameObject& o = e.CreateObject(std::move(name), parent);
  o.transform().setLocalPosition(at);
  return o;
}

eng::SpriteRenderer& AddPicture(eng::GameObject& object, std::string sprite, eng::Vec2 size, Layer layer) {
  return Place(object.AddComponent<eng::SpriteRenderer>(std::move(sprite), size), layer);
}

eng::SpriteRenderer& Picture(eng::Engine& e, std::string name, eng::GameObject* parent, eng::Vec2 at,
                             std::string sprite, eng::Vec2 size, Layer layer) {
  return AddPicture(Node(e, std::move(name), parent, at), std::move(sprite), size, layer);
}

eng::TextLabel& Label(eng::Engine& e, std::string name, eng::GameObject* parent, eng::Vec2 at, std::string text,
                      float height, Layer layer, eng::Color color, bool bold, eng::TextAlign align) {
  auto& l = Place(Node(e, std::move(name), parent, at).AddComponent<eng::TextLabel>(std::move(text), height), layer);
  l.color = color;
  l.bold = bold;
  l.align = align;
  return l;
}

// Draws the text nine times: eight dark copies around a ring, then the coloured one an order
// higher. At height 0.5 the ring's radius d is 0.03 and the copies also drop 0.015, so the rim
// reaches 0.045 below the text but only 0.015 above. No label is returned, and a later change of
// text would have to reach all nine.
void OutlinedLabel(eng::Engine& e, std::string name, eng::GameObject* parent, eng::Vec2 at, std::string text,
                   float height, Layer layer, eng::Color color, eng::TextAlign align) {
  eng::GameObject& root = Node(e, std::move(name), parent, at);
  const float d = height * 0.06f;
  constexpr eng::Vec2 kRim[] = {{-1, 0},        {1, 0},        {0, -1},      {0, 1},
                                {-0.7f, -0.7f}, {0.7f, -0.7f}, {0.7f, 0.7f}, {-0.7f, 0.7f}};
  for (eng::Vec2 dir : kRim)
    Label(e, "rim", &root, dir * d + eng::Vec2{0, -d * 0.5f}, text, height, layer, palette::kInk, true, align);
  // The last use of text, so only here may it be moved; the rim copies above still needed it.
  Label(e, "text", &root, {}, std::move(text), height, layer.Up(1), color, true, align);
}

eng::Clickable& MakeButton(eng::GameObject& object, eng::Vec2 size, Layer layer, eng::Clickable::Handler onClick) {
  auto& click = Place(object.AddComponent<eng::Clickable>(), layer);
  click.SetBox(size);
  click.onClick = std::move(onClick);
  object.AddComponent<LockedLook>();  // whatever locks it, a locked button looks it
  return click;
}

// One size and one layer serve both picture and press box, so the button is pressed exactly where
// it is drawn.
eng::GameObject& Button(eng::Engine& e, std::string name, eng::GameObject* parent, eng::Vec2 at, std::string sprite,
                        eng::Vec2 size, Layer layer, eng::Clickable::Handler onClick) {
  eng::SpriteRenderer& picture = Picture(e, std::move(name), parent, at, std::move(sprite), size, layer);
  MakeButton(picture.gameObject(), size, layer, std::move(onClick));
  return picture.gameObject();
}

void Shade::Draw(eng::Painter& painter) {
  if (!stayOnView) {
    painter.FillRect(area, color);
    return;
  }
  // Undo the object's own place.
  painter.Push();
  // Cancels the position only, not scale or rotation. With the object at x 3, the shift of -3
  // brings the area's left edge back to -9.5 in the view. Push and Pop keep the shift from
  // reaching whatever is drawn next.
  painter.Apply(eng::Affine::Translation(-transform().position()));
  painter.FillRect(area, color);
  painter.Pop();
}

bool Shade::LocalBounds(eng::Rect& out) const {
  if (stayOnView) return false;  // its area is the view's, not its object's
  out = area;
  return true;
}

eng::GameObject& AddShade(eng::Engine& e, std::string name, eng::GameObject& parent, Layer layer,
                          const ShadeLook& look) {
  eng::GameObject& o = Node(e, std::move(name), &parent, {});
  auto& shade = Place(o.AddComponent<Shade>(), layer);
  shade.area = look.area;
  shade.color = look.color;
  shade.stayOnView = look.stayOnView;
  // The press box follows the object even when the drawn area doesn't, which is why a look gives
  // it separately. No handler is set, so a press simply ends here.
  Place(o.AddComponent<eng::Clickable>(), layer).SetBox(look.pressBox);
  return o;
}

eng::TextLabel& PanelTitle(eng::Engine& e, eng::GameObject& content, float y, std::string text) {
  return Label(e, "Title", &content, {0, y}, std::move(text), 0.5f, OnHud(sorting::kPanelContent, 5), palette::kGold);
}

// For a plate 6 wide, left is -2.6 and right 2.6, the icon is centred at -0.6 and the number may
// take 2.6 - 0.1 = 2.5. A plate of 3.5 or less would leave the number no width.
eng::TextLabel& ResultRow(eng::Engine& e, eng::GameObject& content, float y, float plateWidth, std::string name,
                          std::string word, std::string icon) {
  constexpr float kMargin = 0.4f, kIconAt = 2.0f, kIconSize = 0.7f;
  const Layer plate = OnHud(sorting::kPanelContent), text = plate.Up(5);
  const float left = -plateWidth / 2 + kMargin, right = plateWidth / 2 - kMargin;
  Label(e, name + "Word", &content, {left, y}, std::move(word), 0.3f, text, palette::kPlateInk, true,
        eng::TextAlign::Left);
  Picture(e, name + "Icon", &content, {left + kIconAt, y}, std::move(icon), {kIconSize, kIconSize}, plate);
  // The value label takes the bare name, moved only now because the word and icon built their
  // names from it.
  eng::TextLabel& value = Label(e, std::move(name), &content, {right, y}, "0", 0.55f, text, palette::kPlateInk, true,
                                eng::TextAlign::Right);
  value.maxWidth = right - (left + kIconAt + kIconSize);
  return value;
}

}  // namespace content::kit
