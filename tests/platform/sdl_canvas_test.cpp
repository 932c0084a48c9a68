// The SDL canvas on a software renderer over a plain surface: fonts, UTF-8 text, the text cache.
#include "engine/platform/sdl_canvas.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

namespace {

using eng::Color;

class SdlCanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 400, 200, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    std::string error;
    canvas = eng::SdlCanvas::Create(renderer, eng::FontPaths{}, error);
    ASSERT_NE(canvas, nullptr) << error;
    canvas->setSize({400, 200});
  }
  void TearDown() override {
    canvas.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  void Clear() {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
  }
  /// The frame shown: the canvas draws into its own buffer until EndFrame.
  void Finish() {
    canvas->EndFrame();
    SDL_RenderFlush(renderer);
  }
  Uint8 Red(int x, int y) {
    Finish();
    return static_cast<const Uint8*>(surface->pixels)[y * surface->pitch + x * 4];
  }
  // Rows [top, bottom] that hold any lit pixel.
  std::pair<int, int> InkRows() {
    int top = -1, bottom = -1;
    for (int y = 0; y < surface->h; ++y)
      for (int x = 0; x < surface->w; ++x)
        if (Red(x, y) > 128) {
          if (top < 0) top = y;
          bottom = y;
        }
    return {top, bottom};
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<eng::SdlCanvas> canvas;
};

// A rectangle drawn in one call or as two separate triangles gives the same pixels, over what
// the renderer showed before (the frame starts from it when it does not cover the view).
TEST_F(SdlCanvasTest, RectanglesInOneCallOrTwoGiveTheSamePixels) {
  struct Case {
    const char* what;
    float x0, y0, x1, y1;
    Color top, bottom;
  };
  const Case cases[] = {
      {"opaque flat", 10.3f, 5.6f, 390.2f, 190.7f, Color::Hex(0x336699), Color::Hex(0x336699)},
      {"opaque gradient", -40, -10, 440, 150.5f, Color::Hex(0x102030), Color::Hex(0xf0e0d0)},
      {"translucent gradient", 20, 30, 300, 180, Color{1, 0.5f, 0.2f, 0.06f}, Color{0.8f, 1, 1, 0.7f}},
  };
  const auto quad = [](const Case& c) {
    const eng::Vertex a{{c.x0, c.y1}, c.bottom}, b{{c.x1, c.y1}, c.bottom}, d{{c.x1, c.y0}, c.top},
        e{{c.x0, c.y0}, c.top};
    return std::array<eng::Vertex, 6>{a, b, d, a, d, e};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::array<eng::Vertex, 6> v = quad(c);
    const auto draw = [&](bool asOne) {
      SDL_SetRenderDrawColor(renderer, 40, 200, 90, 255);
      SDL_RenderClear(renderer);
      if (asOne) {
        canvas->Triangles(v);
      } else {  // one triangle per call: never taken for a rectangle
        canvas->Triangles(std::span(v).subspan(0, 3));
        canvas->Triangles(std::span(v).subspan(3, 3));
      }
      Finish();
      const auto* px = static_cast<const Uint8*>(surface->pixels);
      return std::vector<Uint8>(px, px + surface->pitch * surface->h);
    };
    const std::vector<Uint8> rows = draw(true), triangles = draw(false);
    int worst = 0, differing = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const int d = std::abs(static_cast<int>(rows[i]) - static_cast<int>(triangles[i]));
      worst = std::max(worst, d);
      differing += d > 0;
    }
    EXPECT_LE(worst, 3) << differing << " bytes differ";  // rounding only: no missing or extra pixel
  }
}

TEST_F(SdlCanvasTest, MissingFontIsAClearError) {
  std::string error;
  eng::FontPaths fonts;
  fonts.bold = "/nowhere/DejaVuSans-Bold.ttf";
  EXPECT_EQ(eng::SdlCanvas::Create(renderer, fonts, error), nullptr);
  EXPECT_NE(error.find("/nowhere/DejaVuSans-Bold.ttf"), std::string::npos) << error;
  // A font the player pointed at is theirs to mend: no advice to install the system's package.
  EXPECT_EQ(error.find("fonts-dejavu-core"), std::string::npos) << error;
  EXPECT_NE(error.find("--fonts"), std::string::npos) << error;
}

TEST_F(SdlCanvasTest, TrianglesFillWithTheirColours) {
  Clear();
  const Color red{1, 0, 0, 1};
  const eng::Vertex tri[] = {{{10, 10}, red}, {{110, 10}, red}, {{10, 110}, red}};
  canvas->Triangles(tri);
  EXPECT_EQ(Red(30, 30), 255);
  EXPECT_EQ(Red(100, 100), 0);
}

TEST_F(SdlCanvasTest, VietnameseLettersKeepTheirMarks) {
  // Decoded as UTF-8, "ế" is one letter as wide as "e" with its marks above it; read byte by
  // byte it would be three wide letters.
  const float e = canvas->MeasureText("e", 40, false).x;
  EXPECT_NEAR(canvas->MeasureText("ế", 40, false).x, e, 1.5f);
  EXPECT_GT(canvas->MeasureText("Người chơi", 40, false).x, 5 * e);

  Clear();
  canvas->Text("e", {100, 100}, 40, Color::White(), eng::TextAlign::Center, false, 0);
  const auto plain = InkRows();
  Clear();
  canvas->Text("ế", {100, 100}, 40, Color::White(), eng::TextAlign::Center, false, 0);
  const auto marked = InkRows();
  ASSERT_GE(plain.first, 0);
  EXPECT_LT(marked.first, plain.first - 8) << "the circumflex and acute sit well above the e";
  EXPECT_NEAR(marked.second, plain.second, 1);
}

TEST_F(SdlCanvasTest, TextIsAnchoredByItsAlignment) {
  // Ink of "HHHH" around the anchor x 200: starting just after it, centred on it, ending before it.
  const auto inkAt = [&](eng::TextAlign align) {
    Clear();
    canvas->Text("HHHH", {200, 100}, 30, Color::White(), align, true, 0);
    int first = -1, last = -1;
    for (int x = 0; x < 400; ++x)
      if (Red(x, 100) > 128) {
        if (first < 0) first = x;
        last = x;
      }
    return std::pair{first, last};
  };
  const auto left = inkAt(eng::TextAlign::Left);
  EXPECT_GE(left.first, 200);
  EXPECT_LE(left.first, 206);
  const auto centre = inkAt(eng::TextAlign::Center);
  EXPECT_NEAR((centre.first + centre.second) / 2.0, 200, 2);
  const auto right = inkAt(eng::TextAlign::Right);
  EXPECT_LE(right.second, 200);
  EXPECT_GE(right.second, 193);
  EXPECT_NEAR(left.second - left.first, right.second - right.first, 1);
}

TEST_F(SdlCanvasTest, SteadyFramesReuseTextAndTheCacheStaysBounded) {
  for (int frame = 0; frame < 3; ++frame) {
    canvas->Text("x2", {50, 50}, 24, Color::White(), eng::TextAlign::Center, true, 0);
    canvas->Text("x2", {50, 50}, 24, Color{1, 0, 0, 1}, eng::TextAlign::Center, true, 0);  // colour: same mask
    canvas->Text("x2", {50, 50}, 24, Color::White(), eng::TextAlign::Center, false, 0);   // regular weight
    Finish();
  }
  EXPECT_EQ(canvas->textRasterCount(), 2u);
  for (int i = 0; i < 700; ++i)
    canvas->Text(std::to_string(i), {50, 50}, 20, Color::White(), eng::TextAlign::Center, false, 0);
  EXPECT_EQ(canvas->cachedTextCount(), eng::SdlCanvas::kTextCacheCapacity);
  const std::size_t made = canvas->textRasterCount();
  canvas->Text("699", {50, 50}, 20, Color::White(), eng::TextAlign::Center, false, 0);  // recent: still there
  EXPECT_EQ(canvas->textRasterCount(), made);
  canvas->Text("0", {50, 50}, 20, Color::White(), eng::TextAlign::Center, false, 0);  // dropped long ago
  EXPECT_EQ(canvas->textRasterCount(), made + 1);
}

}  // namespace
