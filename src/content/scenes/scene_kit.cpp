#include "content/scenes/scene_kit.h"

#include <utility>

#include "content/scenes/locked_look.h"
#include "content/scenes/screen_dim.h"

namespace content::kit {

eng::GameObject& Node(eng::Engine& e, std::string name, eng::GameObject* parent, eng::Vec2 position) {
  eng::GameObject& o = e.CreateObject(std::move(name), parent);
  o.transform().setLocalPosition(position);
  return o;
}

eng::SpriteRenderer& HudSprite(eng::GameObject& object, std::string sprite, eng::Vec2 size, int layer, int order) {
  auto& s = object.AddComponent<eng::SpriteRenderer>(std::move(sprite), size);
  s.space = eng::DrawSpace::Hud;
  s.sortingLayer = layer;
  s.orderInLayer = order;
  return s;
}

eng::SpriteRenderer& HudPicture(eng::Engine& e, std::string name, eng::GameObject* parent, eng::Vec2 position,
                                std::string sprite, eng::Vec2 size, int layer, int order) {
  return HudSprite(Node(e, std::move(name), parent, position), std::move(sprite), size, layer, order);
}

eng::TextLabel& HudLabel(eng::Engine& e, std::string name, eng::GameObject* parent, eng::Vec2 position,
                         std::string text, float height, int layer, eng::TextAlign align, bool bold) {
  auto& l = Node(e, std::move(name), parent, position).AddComponent<eng::TextLabel>(std::move(text), height);
  l.space = eng::DrawSpace::Hud;
  l.sortingLayer = layer;
  l.orderInLayer = 5;
  l.align = align;
  l.bold = bold;
  return l;
}

eng::GameObject& HudButton(eng::Engine& e, std::string name, eng::GameObject* parent, eng::Vec2 position,
                           std::string sprite, eng::Vec2 size, int layer, eng::Clickable::Handler onClick) {
  eng::GameObject& o = Node(e, std::move(name), parent, position);
  HudSprite(o, std::move(sprite), size, layer);
  auto& click = o.AddComponent<eng::Clickable>();
  click.SetBox(size);
  click.onClick = std::move(onClick);
  o.AddComponent<LockedLook>();  // whatever locks it, a locked button looks it
  return o;
}

eng::TextLabel& PanelTitle(eng::Engine& e, eng::GameObject& content, float y, std::string text) {
  eng::TextLabel& title = HudLabel(e, "Title", &content, {0, y}, std::move(text), 0.5f, kPanelContentLayer);
  title.color = kPanelTitleInk;
  return title;
}

eng::TextLabel& ResultRow(eng::Engine& e, eng::GameObject& content, float y, float plateWidth, std::string name,
                          std::string word, std::string icon) {
  constexpr float kMargin = 0.4f, kIconAt = 2.0f, kIconSize = 0.7f;
  const float left = -plateWidth / 2 + kMargin, right = plateWidth / 2 - kMargin;
  HudLabel(e, name + "Word", &content, {left, y}, std::move(word), 0.3f, kPanelContentLayer, eng::TextAlign::Left)
      .color = kPlateInk;
  HudPicture(e, name + "Icon", &content, {left + kIconAt, y}, std::move(icon), {kIconSize, kIconSize},
             kPanelContentLayer);
  eng::TextLabel& value = HudLabel(e, std::move(name), &content, {right, y}, "0", 0.55f, kPanelContentLayer,
                                   eng::TextAlign::Right);
  value.color = kPlateInk;
  value.maxWidth = right - (left + kIconAt + kIconSize);
  return value;
}

eng::GameObject& Veil(eng::Engine& e, eng::GameObject& panel, int layer) {
  eng::GameObject& veil = Node(e, "Veil", &panel, {0, 0});
  auto& dim = veil.AddComponent<ScreenDim>();
  dim.sortingLayer = layer;
  dim.orderInLayer = -10;
  veil.AddComponent<eng::Clickable>().SetBox(ScreenDim::kHalfExtent * 2);
  return veil;
}

}  // namespace content::kit
