/*
 * Builds a fixed picture from plain shapes, sprites and one text line, and lists the pixels that
 * picture must give. Build places each object through At, in world or HUD space, and FixtureChecks
 * repeats the same colour constants at pixels worked out from those positions. Moving, resizing or
 * recolouring an object therefore means reworking its entry in the list, or the text band, by
 * hand.
 */
#include "fixture_scene.h"

#include "engine/core/draw.h"
#include "engine/core/engine.h"
#include "engine/core/painter.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text_label.h"

namespace fixture {
namespace {

using eng::Color;
using eng::Vec2;

constexpr Color kSky = Color::Hex(0x203040);
constexpr Color kGround = Color::Hex(0x3a7d44);
constexpr Color kRed = Color::Hex(0xd03030);
constexpr Color kYellow = Color::Hex(0xf0d040);
constexpr Color kWorldBar = Color::Hex(0x3050e0);
constexpr Color kPanel = Color::Hex(0xf4f0e8);
constexpr Color kBarBack = Color::Hex(0x404040);
constexpr Color kBarFill = Color::Hex(0xf08020);
constexpr Color kTint{0.2f, 0.6f, 1.0f, 1};

// Shapes drawn straight with the painter, in local units.
class Shapes : public eng::Drawable {
 public:
  // The callback runs again on each Draw, so it should paint the same picture every time; the ones
  // below capture nothing.
  explicit Shapes(std::function<void(eng::Painter&)> draw) : draw_(std::move(draw)) {}
  void Draw(eng::Painter& p) override { draw_(p); }

 private:
  std::function<void(eng::Painter&)> draw_;
};

eng::GameObject& At(eng::Engine& e, const char* name, Vec2 position) {
  eng::GameObject& o = e.CreateObject(name);
  o.transform().setPosition(position);
  return o;
}

void Build(eng::Engine& e) {
  auto& atlas = eng::SpriteAtlas::Get(e);
  // Painted white so that the tinted sprite can be checked against kTint itself.
  atlas.Register("fixture_white", {1, 1}, [](eng::Painter& p) { p.FillRect({-0.5f, -0.5f, 1, 1}, Color::White()); });
  atlas.Register("fixture_bar", {4, 0.4f},
                 [](eng::Painter& p) { p.FillRoundedRect({-2, -0.2f, 4, 0.4f}, 0.05f, kBarFill); });

  // The world camera scrolled to x 5: world x 5 is the middle of the screen.
  auto& cam = At(e, "Main Camera", {5, 0}).AddComponent<eng::Camera>();
  cam.background = kSky;
  e.CreateObject("HUD Camera").AddComponent<eng::Camera>().space = eng::DrawSpace::Hud;

  At(e, "ground", {0, 0}).AddComponent<Shapes>([](eng::Painter& p) { p.FillRect({-10, -5, 40, 2.7f}, kGround); });
  At(e, "square", {7, 1}).AddComponent<Shapes>([](eng::Painter& p) { p.FillRect({-1, -1, 2, 2}, kRed); });
  At(e, "disc", {1, 1.5f}).AddComponent<Shapes>([](eng::Painter& p) { p.FillCircle({0, 0}, 0.8f, kYellow); });
  At(e, "limb", {3, -1}).AddComponent<Shapes>(
      [](eng::Painter& p) { p.Capsule({-1, 0}, {1, 0}, 0.2f, Color::Hex(0x101010)); });
  // Centred on the same pixel as the HUD panel: 640 + (-1 - 5) * 72 = 208. It spans x 64 to 352
  // and the panel 100 to 316, so its ends stick out on both sides.
  At(e, "world bar", {-1, 3}).AddComponent<Shapes>(
      [](eng::Painter& p) { p.FillRect({-2, -0.25f, 4, 0.5f}, kWorldBar); });

  // HUD, drawn by the fixed camera over everything in the world.
  auto& panel = At(e, "panel", {-6, 3}).AddComponent<Shapes>(
      [](eng::Painter& p) { p.FillRoundedRect({-1.5f, -0.75f, 3, 1.5f}, 0.2f, kPanel); });
  panel.space = eng::DrawSpace::Hud;
  auto& back = At(e, "bar back", {4, 4}).AddComponent<Shapes>(
      [](eng::Painter& p) { p.FillRect({-2, -0.2f, 4, 0.4f}, kBarBack); });
  back.space = eng::DrawSpace::Hud;
  auto& bar = At(e, "bar", {4, 4}).AddComponent<eng::SpriteRenderer>("fixture_bar");
  bar.space = eng::DrawSpace::Hud;
  // Bar and backing share position and size, so this order keeps the fill on top.
  bar.orderInLayer = 1;
  bar.setClipX(-0.5f);
  auto& tinted = At(e, "tinted", {6.5f, -3.2f}).AddComponent<eng::SpriteRenderer>("fixture_white", Vec2{1.5f, 1.5f});
  tinted.space = eng::DrawSpace::Hud;
  tinted.setColor(kTint);
  auto& text = At(e, "text", {0, -4}).AddComponent<eng::TextLabel>(kText, 0.6f);
  text.space = eng::DrawSpace::Hud;
  text.bold = true;
  text.sortingLayer = 2;
}

}  // namespace

void RegisterFixtureScene(eng::Engine& engine) { engine.scenes().Register(kSceneName, Build); }

// 72 pixels per unit; world pixel x = 640 + (x - 5) * 72, HUD pixel x = 640 + x * 72.
const std::vector<PixelCheck>& FixtureChecks() {
  // Pixel y runs down from the middle, 360 - y * 72: the square at y 1 gives 288. The bar spans x
  // 784 to 1072, with probes on both sides of its cut.
  static const std::vector<PixelCheck> checks{
      {"sky", 640, 40, kSky},
      {"ground", 100, 650, kGround},
      {"red square", 784, 288, kRed},
      {"yellow disc", 352, 252, kYellow},
      {"limb", 496, 432, Color::Hex(0x101010)},
      {"world bar beside the panel", 80, 144, kWorldBar},
      {"HUD panel over the world bar", 208, 144, kPanel},
      {"bar, filled half", 850, 72, kBarFill},
      {"bar, empty half", 1000, 72, kBarBack},
      {"tinted sprite", 1108, 590, kTint},
  };
  return checks;
}

// Centred on the text's y of -4, at 360 + 4 * 72 = 648. The tinted sprite reaches into these rows,
// but right of 1030 and not near white.
TextBand FixtureTextBand() { return {628, 668, 250, 1030}; }

}  // namespace fixture
