// The frame raster: which pixels a triangle covers, how translucent spans blend, fans drawn as
// one polygon, and the SDL canvas keeping text in its place in the draw order.
#include "engine/ui/frame_raster.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/sdl_canvas.h"

namespace {

using eng::Color;
using eng::Vertex;

constexpr std::uint32_t kBlack = 0xff000000u;

struct Frame {
  int w, h;
  std::vector<std::uint32_t> px;
  eng::FrameRaster raster;
  Frame(int width, int height) : w(width), h(height), px(static_cast<std::size_t>(width * height), kBlack) {
    raster.Attach(px.data(), w, h, w);
  }
  std::uint32_t At(int x, int y) const { return px[static_cast<std::size_t>(y * w + x)]; }
  int Red(int x, int y) const { return static_cast<int>((At(x, y) >> 16) & 255); }
};

std::vector<Vertex> Quad(float x0, float y0, float x1, float y1, Color c) {
  return {{{x0, y0}, c}, {{x1, y0}, c}, {{x1, y1}, c}, {{x0, y0}, c}, {{x1, y1}, c}, {{x0, y1}, c}};
}

// A closed fan around (cx, cy), as the painter makes circles; `spikes` pushes every other rim
// point in, which makes it a star (not convex).
std::vector<Vertex> Fan(float cx, float cy, float r, int sides, Color c, bool spikes = false) {
  std::vector<Vertex> v;
  const auto rim = [&](int i) {
    const float a = 6.2831853f * static_cast<float>(i % sides) / static_cast<float>(sides);
    const float k = spikes && i % 2 ? 0.4f : 1.0f;
    return Vertex{{cx + r * k * std::cos(a), cy + r * k * std::sin(a)}, c};
  };
  for (int i = 0; i < sides; ++i) {
    v.push_back({{cx, cy}, c});
    v.push_back(rim(i));
    v.push_back(i + 1 == sides ? rim(0) : rim(i + 1));
  }
  return v;
}

// Pixels whose centre lies inside are drawn; centres on a left or top edge count, on a right or
// bottom edge do not, and nothing outside the frame is touched.
TEST(FrameRaster, CoversThePixelsWhoseCentresAreInside) {
  struct Case {
    const char* what;
    float x0, y0, x1, y1;
    int left, top, right, bottom;  // the pixels expected lit: [left, right) x [top, bottom)
  };
  const Case cases[] = {
      {"on pixel corners", 2, 3, 6, 5, 2, 3, 6, 5},
      {"centres exactly on the edges", 2.5f, 3.5f, 6.5f, 5.5f, 2, 3, 6, 5},
      {"just past the centres", 2.51f, 3.51f, 6.49f, 5.49f, 3, 4, 6, 5},
      {"over every border", -30, -20, 40, 50, 0, 0, 16, 12},
      {"thinner than a row, between centres", 1, 4.6f, 9, 5.4f, 0, 0, 0, 0},
      // Spans of every short length, filled by their ends.
      {"one pixel", 7, 2, 8, 3, 7, 2, 8, 3},
      {"two pixels", 7, 2, 9, 3, 7, 2, 9, 3},
      {"three pixels", 7, 2, 10, 3, 7, 2, 10, 3},
      {"five pixels", 7, 2, 12, 3, 7, 2, 12, 3},
      {"nine pixels", 3, 2, 12, 4, 3, 2, 12, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Frame f(16, 12);
    f.raster.Triangles(Quad(c.x0, c.y0, c.x1, c.y1, Color::White()));
    for (int y = 0; y < f.h; ++y)
      for (int x = 0; x < f.w; ++x) {
        const bool inside = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
        EXPECT_EQ(f.At(x, y), inside ? 0xffffffffu : kBlack) << x << "," << y;
      }
  }
}

// Translucent shapes blend once per pixel: a quad's diagonal and a fan's spokes are shared
// edges, painted neither twice (brighter seams) nor never (dark seams).
TEST(FrameRaster, TranslucentShapesBlendEveryPixelOnce) {
  const Color half{1, 1, 1, 0.5f};  // over black: 128
  for (const auto& shape : {Quad(3.3f, 2.7f, 27.6f, 19.2f, half), Fan(15.2f, 11.7f, 9.3f, 24, half)}) {
    Frame f(32, 24);
    f.raster.Triangles(shape);
    int lit = 0;
    for (int y = 0; y < f.h; ++y)
      for (int x = 0; x < f.w; ++x) {
        const int r = f.Red(x, y);
        EXPECT_TRUE(r == 0 || r == 128) << x << "," << y << " is " << r;
        lit += r == 128;
      }
    EXPECT_GT(lit, 200);
  }
  // Over colour: dst * (1 - a) + src * a, rounded.
  Frame f(4, 4);
  f.raster.Triangles(Quad(0, 0, 4, 4, Color::Hex(0x204080)));
  f.raster.Triangles(Quad(0, 0, 4, 4, Color{1, 0.5f, 0, 0.25f}));
  EXPECT_EQ(f.At(1, 1), 0xff585060u);  // r 32 * .75 + 255 * .25, g 64 * .75 + 128 * .25, b 128 * .75
}

// Flat fans are drawn as one polygon when convex; the pixels must be those of their triangles
// drawn one by one. A star's triangles overlap nowhere but its outline is not convex: drawn
// as triangles too. Gradient fans (glows) interpolate across the centre.
TEST(FrameRaster, FansGiveThePixelsOfTheirTriangles) {
  const Color ink{0.2f, 0.6f, 0.9f, 0.6f};
  const std::vector<Vertex> shapes[] = {Fan(20.3f, 14.6f, 11.2f, 40, ink), Fan(20, 15, 12, 10, ink, true),
                                        Fan(-3.1f, 5.2f, 9.7f, 16, ink)};
  for (const auto& shape : shapes) {
    Frame whole(40, 30), apart(40, 30);
    whole.raster.Triangles(shape);
    for (std::size_t i = 0; i < shape.size(); i += 3) apart.raster.Triangles(std::span(shape).subspan(i, 3));
    EXPECT_EQ(whole.px, apart.px);
  }
  std::vector<Vertex> glow = Fan(10, 10, 8, 24, Color{1, 1, 1, 1});
  for (std::size_t i = 0; i < glow.size(); ++i)
    if (i % 3) glow[i].color = Color{1, 1, 1, 0};
  Frame f(20, 20);
  f.raster.Triangles(glow);
  EXPECT_GT(f.Red(10, 10), 230);
  EXPECT_LT(f.Red(10, 3), 70);
  EXPECT_GT(f.Red(10, 6), f.Red(10, 4));
}

// The painter hands circles, capsules, rounded boxes and quads over as fans. Drawn as one shape
// they must give the pixels of their triangles drawn one by one: closed or open (the centre on
// the outline), partly off the frame, translucent or opaque. A fan the triangles would not make
// one polygon of (a star, a point not finite) is refused, nothing drawn.
TEST(FrameRaster, FansHandedOverGiveThePixelsOfTheirTriangles) {
  const Color ink{0.2f, 0.6f, 0.9f, 0.6f}, solid = Color::Hex(0x30c060);
  struct Case {
    const char* what;
    std::vector<Vertex> triangles;  // as Fan() makes them: (centre, rim i, rim i + 1)
    std::size_t keep;               // how many of them the fan has (fewer: open)
    bool notFinite;                 // one rim point made NaN
    bool drawn;
  };
  const float nan = std::nanf("");
  const Case cases[] = {
      {"a circle", Fan(20.3f, 14.6f, 11.2f, 40, ink), 40, false, true},
      {"an opaque circle", Fan(20.3f, 14.6f, 11.2f, 40, solid), 40, false, true},
      {"off the left edge", Fan(-3.1f, 5.2f, 9.7f, 16, ink), 16, false, true},
      {"past the bottom right", Fan(36.2f, 27.5f, 8.3f, 24, solid), 24, false, true},
      {"over the top, long edges and short", Fan(21.4f, -2.7f, 14.6f, 7, ink), 7, false, true},
      {"part of a circle", Fan(20.3f, 14.6f, 11.2f, 16, ink), 6, false, true},
      {"a quad", Quad(3.3f, 2.6f, 31.7f, 21.4f, ink), 2, false, true},
      {"a star", Fan(20, 15, 12, 10, ink, true), 10, false, false},
      {"a point not finite", Fan(20.3f, 14.6f, 11.2f, 12, ink), 12, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Vertex> fan = c.triangles;
    fan.resize(3 * c.keep);
    if (c.notFinite) fan[7].position.x = fan[9].position.x = nan;
    const bool closed = c.keep * 3 == c.triangles.size() && c.keep > 2;
    std::vector<eng::Vec2> rim;
    for (std::size_t i = 0; i < c.keep; ++i) rim.push_back(fan[3 * i + 1].position);
    if (!closed) rim.push_back(fan.back().position);
    Frame whole(40, 30), apart(40, 30);
    EXPECT_EQ(whole.raster.Fan(fan[0].position, rim, closed, fan[0].color), c.drawn);
    if (c.drawn)
      for (std::size_t i = 0; i < fan.size(); i += 3) apart.raster.Triangles(std::span(fan).subspan(i, 3));
    EXPECT_EQ(whole.px, apart.px);
  }
}

// Clear fills a row only when something leaves part of it showing: whatever the buffer held
// before must never show, and translucent shapes blend over the background colour.
TEST(FrameRaster, TheLazyBackgroundShowsWhereverNothingCoversIt) {
  Frame f(8, 8);
  std::fill(f.px.begin(), f.px.end(), 0xff123456u);  // last frame's leftovers
  f.raster.Clear(0x000080u);
  f.raster.Triangles(Quad(-1, 1, 9, 3, Color::Hex(0x00ff00)));            // rows 1, 2 whole
  f.raster.Triangles(Quad(2, 4, 5, 5, Color{1, 0, 0, 0.5f}));            // part of row 4
  f.raster.Triangles(Quad(0, 6, 8, 7, Color::Hex(0xffffff, 0.5f)));      // row 6 whole, translucent
  f.raster.Resolve();
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      std::uint32_t want = 0xff000080u;
      if (y == 1 || y == 2) want = 0xff00ff00u;
      if (y == 4 && x >= 2 && x < 5) want = 0xff800040u;
      if (y == 6) want = 0xff8080c0u;
      EXPECT_EQ(f.At(x, y), want) << x << "," << y;
    }
}

// Through the SDL canvas: text sits between the triangles drawn before and after it, and a
// frame that does not cover the view starts from what the renderer showed.
// Text masks blend each pixel with its own coverage: full coverage gives the colour, none
// leaves the pixel as it was (its alpha too), and stretched or clipped boxes sample the same
// columns on every row. Checked against the rule worked out pixel by pixel.
TEST(FrameRaster, MasksBlendEachPixelByItsCoverage) {
  constexpr int mw = 11, mh = 5;
  std::vector<std::uint8_t> mask(mw * mh);
  for (int i = 0; i < mw * mh; ++i) mask[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i % 3 ? (i * 37) % 256 : 0);
  mask[3] = 255;
  struct Case {
    eng::Rect dst;
    float alpha;
  };
  for (const Case& c : {Case{{2, 1, 11, 5}, 1.0f}, Case{{-3.3f, 2.2f, 17.4f, 7.1f}, 0.7f}, Case{{9.5f, 0, 8, 3}, 0.02f}}) {
    Frame f(13, 9);
    for (int i = 0; i < f.w * f.h; ++i) f.px[static_cast<std::size_t>(i)] = 0x00204060u + static_cast<std::uint32_t>(i);
    const std::vector<std::uint32_t> before = f.px;
    const Color col{0.9f, 0.5f, 0.1f, c.alpha};
    f.raster.Mask(mask.data(), mw, mh, mw, c.dst, col, 0, {});
    const auto div = [](std::uint32_t x) { return (x + (x >> 8)) >> 8; };
    const std::uint32_t ca = eng::FrameRaster::Byte(c.alpha), rgb[3] = {eng::FrameRaster::Byte(0.9f),
                                                                        eng::FrameRaster::Byte(0.5f),
                                                                        eng::FrameRaster::Byte(0.1f)};
    const float su = mw / c.dst.w, sv = mh / c.dst.h;
    for (int y = 0; y < f.h; ++y)
      for (int x = 0; x < f.w; ++x) {
        const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
        std::uint32_t want = before[static_cast<std::size_t>(y * f.w + x)];
        if (px >= c.dst.x && px < c.dst.x + c.dst.w && py >= c.dst.y && py < c.dst.y + c.dst.h) {
          const int u = std::min(mw - 1, static_cast<int>((px - c.dst.x) * su));
          const int v = std::min(mh - 1, static_cast<int>((py - c.dst.y) * sv));
          const std::uint32_t a = div(mask[static_cast<std::size_t>(v * mw + u)] * ca + 128);
          if (a > 0) {
            std::uint32_t out = kBlack;
            for (int ch = 0; ch < 3; ++ch) {
              const std::uint32_t d = (want >> (16 - 8 * ch)) & 255;
              out |= div(d * (255 - a) + rgb[ch] * a + 128) << (16 - 8 * ch);
            }
            want = out;
          }
        }
        EXPECT_EQ(f.At(x, y), want) << "pixel " << x << "," << y << " of box at " << c.dst.x;
      }
  }
}

// Triangles and fan polygons tall enough for several runs of span ends, with their middle
// vertices on every kind of row, some over the frame's borders: each pixel is checked against
// the pixel-centre rule worked out in double precision, but for centres within a hair of an edge
// (where float rounding has its say).
TEST(FrameRaster, TallShapesCoverTheirPixelsRowByRow) {
  struct Tri {
    const char* what;
    eng::Vec2 a, b, c;
  };
  const Tri tris[] = {
      {"long edge on the left", {20.3f, 2.7f}, {150.6f, 61.2f}, {41.9f, 150.4f}},
      {"long edge on the right", {150.2f, 3.1f}, {12.7f, 97.6f}, {130.4f, 151.3f}},
      {"middle vertex one row below the top", {80.4f, 5.2f}, {10.1f, 6.1f}, {120.8f, 140.7f}},
      {"middle vertex one row above the bottom", {70.7f, 3.3f}, {180.2f, 138.9f}, {5.6f, 139.8f}},
      {"flat top", {10.3f, 20.5f}, {170.6f, 20.5f}, {90.2f, 155.7f}},
      {"flat bottom", {95.1f, 1.2f}, {4.4f, 120.5f}, {185.3f, 120.5f}},
      {"over every border", {-40.2f, -30.7f}, {260.3f, 40.1f}, {60.6f, 230.2f}},
      {"a thin sliver", {30.2f, 1.3f}, {33.9f, 150.8f}, {31.4f, 70.2f}},
  };
  const auto edge = [](eng::Vec2 p, eng::Vec2 q, double x, double y) {
    return (static_cast<double>(q.x) - p.x) * (y - p.y) - (static_cast<double>(q.y) - p.y) * (x - p.x);
  };
  const auto check = [&](const std::vector<Vertex>& shape, const std::vector<std::array<eng::Vec2, 3>>& parts,
                         const char* what) {
    SCOPED_TRACE(what);
    Frame f(200, 160);
    f.raster.Triangles(shape);
    int lit = 0;
    for (int y = 0; y < f.h; ++y)
      for (int x = 0; x < f.w; ++x) {
        const double px = x + 0.5, py = y + 0.5;
        bool inside = false, near = false;
        for (const auto& t : parts) {
          double e[3] = {edge(t[0], t[1], px, py), edge(t[1], t[2], px, py), edge(t[2], t[0], px, py)};
          const double area = edge(t[0], t[1], t[2].x, t[2].y);
          for (int k = 0; k < 3; ++k) {
            const eng::Vec2 p = t[static_cast<std::size_t>(k)], q = t[static_cast<std::size_t>((k + 1) % 3)];
            const double len = std::hypot(static_cast<double>(q.x) - p.x, static_cast<double>(q.y) - p.y);
            near = near || std::fabs(e[k]) / len < 1e-3;
            e[k] *= area > 0 ? 1 : -1;
          }
          inside = inside || (e[0] > 0 && e[1] > 0 && e[2] > 0);
        }
        if (near) continue;
        EXPECT_EQ(f.At(x, y), inside ? 0xffffffffu : kBlack) << x << "," << y;
        lit += inside;
      }
    EXPECT_GT(lit, 30);
  };
  for (const Tri& t : tris)
    check({{t.a, Color::White()}, {t.b, Color::White()}, {t.c, Color::White()}}, {{t.a, t.b, t.c}}, t.what);
  // Fans drawn as one polygon: a circle, a heptagon and a diamond whose edges run for dozens of
  // rows between vertices.
  for (const auto& shape : {Fan(100.3f, 80.6f, 74.2f, 48, Color::White()), Fan(90.7f, 70.2f, 69.9f, 7, Color::White()),
                            Fan(95.2f, 78.9f, 77.1f, 4, Color::White())}) {
    std::vector<std::array<eng::Vec2, 3>> parts;
    for (std::size_t i = 0; i < shape.size(); i += 3) parts.push_back({shape[i].position, shape[i + 1].position, shape[i + 2].position});
    check(shape, parts, "fan");
  }
}

// A fan stops being one polygon where a vertex's colour differs in any channel or its rim does
// not go on from the last triangle; drawn translucent, a wrong join would paint twice or leave
// a triangle out.
TEST(FrameRaster, FansEndWhereTheirColourOrRimBreaks) {
  const Color ink{0.2f, 0.6f, 0.9f, 0.6f};
  struct Case {
    const char* what;
    std::size_t vertex;  // which vertex of the fan is changed
    int channel;         // 0..3 a colour channel; 4 its position
  };
  const Case cases[] = {{"red of a rim point", 13, 0},   {"green of the centre", 15, 1}, {"blue", 20, 2},
                        {"alpha", 26, 3},                {"a rim point moved", 16, 4},   {"the centre moved", 27, 4},
                        {"the first triangle's rim", 1, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Vertex> shape = Fan(20.3f, 14.6f, 11.2f, 12, ink);
    Vertex& v = shape[c.vertex];
    if (c.channel < 4)
      (&v.color.r)[c.channel] -= 0.003f;
    else
      v.position.x += 0.7f;
    Frame whole(40, 30), apart(40, 30);
    whole.raster.Triangles(shape);
    for (std::size_t i = 0; i < shape.size(); i += 3) apart.raster.Triangles(std::span(shape).subspan(i, 3));
    EXPECT_EQ(whole.px, apart.px);
  }
}

// Two triangles sharing an edge, their corners in any order, are drawn as one quad when it is
// convex: translucent, a pixel painted twice or left out on the shared edge would show. A dart
// (not convex), pairs sharing one corner only or two colours stay triangles.
TEST(FrameRaster, TrianglePairsGiveThePixelsOfTheirTriangles) {
  const Color ink{0.7f, 0.2f, 0.4f, 0.55f};
  const eng::Vec2 quad[4] = {{3.3f, 2.6f}, {31.7f, 5.2f}, {27.4f, 26.8f}, {6.1f, 21.3f}};
  const eng::Vec2 dart[4] = {{3.3f, 2.6f}, {31.7f, 14.2f}, {3.9f, 26.8f}, {12.1f, 14.3f}};
  struct Case {
    const char* what;
    const eng::Vec2* p;
    int first[3], second[3];  // corners of each triangle
    bool twoColours;
  };
  const Case cases[] = {
      {"a fan's order", quad, {0, 1, 2}, {0, 2, 3}, false},      {"second turned", quad, {0, 1, 2}, {2, 3, 0}, false},
      {"first turned", quad, {1, 2, 0}, {0, 2, 3}, false},       {"other diagonal", quad, {0, 1, 3}, {1, 2, 3}, false},
      {"reversed", quad, {2, 1, 0}, {3, 2, 0}, false},           {"a dart", dart, {0, 1, 3}, {1, 2, 3}, false},
      {"one corner shared", quad, {0, 1, 2}, {2, 3, 3}, false},  {"two colours", quad, {0, 1, 2}, {0, 2, 3}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Vertex> pair;
    for (int k : c.first) pair.push_back({c.p[k], ink});
    for (int k : c.second) pair.push_back({c.p[k], c.twoColours ? Color{0.7f, 0.2f, 0.41f, 0.55f} : ink});
    Frame whole(36, 30), apart(36, 30);
    whole.raster.Triangles(pair);
    apart.raster.Triangles(std::span(pair).subspan(0, 3));
    apart.raster.Triangles(std::span(pair).subspan(3, 3));
    EXPECT_EQ(whole.px, apart.px);
  }
}

// Spans of every length from 1 to 40 pixels, at every offset, over a background of varied
// colours: each pixel blends by the rule (an opaque one takes the colour), whichever width of
// steps covers it, and no pixel beside the span is touched.
TEST(FrameRaster, SpansOfEveryLengthBlendByTheRule) {
  for (const Color ink : {Color{0.9f, 0.3f, 0.55f, 0.45f}, Color{0.9f, 0.3f, 0.55f, 1}}) {
    SCOPED_TRACE(ink.a);
    const std::uint32_t a = eng::FrameRaster::Byte(ink.a), rgb[3] = {eng::FrameRaster::Byte(ink.r),
                                                                      eng::FrameRaster::Byte(ink.g),
                                                                      eng::FrameRaster::Byte(ink.b)};
    const auto div = [](std::uint32_t x) { return (x + (x >> 8)) >> 8; };
    Frame f(48, 41);
    for (std::size_t i = 0; i < f.px.size(); ++i) f.px[i] = 0xff000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    const std::vector<std::uint32_t> before = f.px;
    for (int n = 1; n <= 40; ++n) {
      const float x0 = static_cast<float>(n % 7);
      f.raster.Triangles(Quad(x0, static_cast<float>(n), x0 + static_cast<float>(n), static_cast<float>(n + 1), ink));
    }
    for (int y = 0; y < f.h; ++y)
      for (int x = 0; x < f.w; ++x) {
        std::uint32_t want = before[static_cast<std::size_t>(y * f.w + x)];
        if (y >= 1 && x >= y % 7 && x < y % 7 + y) {
          std::uint32_t out = kBlack;
          for (int ch = 0; ch < 3; ++ch) {
            const std::uint32_t d = (want >> (16 - 8 * ch)) & 255;
            out |= div(d * (255 - a) + rgb[ch] * a + 128) << (16 - 8 * ch);
          }
          want = out;
        }
        EXPECT_EQ(f.At(x, y), want) << x << "," << y;
      }
  }
}

// The extents let Mask skip a line's bare rows and margins: the pixels must be those it gives
// without them, stretched, shrunk, one to one and clipped.
TEST(FrameRaster, MaskExtentsSkipOnlyBareCoverage) {
  constexpr int mw = 23, mh = 9;
  std::vector<std::uint8_t> mask(mw * mh, 0);
  for (int y = 2; y < 7; ++y)  // rows 0, 1, 7, 8 bare; words with a gap between them
    for (int x = 3 + y % 2; x < 20 - y % 3; ++x)
      if (x < 9 || x > 12) mask[static_cast<std::size_t>(y * mw + x)] = static_cast<std::uint8_t>(40 + 23 * ((x * 7 + y) % 10));
  mask[5 * mw + mw - 1] = 255;  // coverage on the last column
  std::vector<std::uint16_t> extents(2 * mh);
  eng::FrameRaster::MaskExtents(mask.data(), mw, mh, mw, extents.data());
  EXPECT_EQ(extents[0], extents[1]) << "a bare row";
  EXPECT_EQ(extents[2 * 2], 3);
  EXPECT_EQ(extents[2 * 2 + 1], 18);
  EXPECT_EQ(extents[2 * 5 + 1], mw);
  const eng::Rect boxes[] = {{4, 3, 23, 9}, {4.4f, 3.6f, 23, 9}, {1.2f, 0.7f, 41.7f, 17.3f},
                             {6.1f, 5.2f, 13.4f, 5.1f}, {-7.5f, -2.2f, 30, 12}, {30, 20, 23, 9}};
  for (const eng::Rect& box : boxes) {
    SCOPED_TRACE(box.x);
    Frame plain(40, 26), skipping(40, 26);
    for (std::size_t i = 0; i < plain.px.size(); ++i) plain.px[i] = skipping.px[i] = 0xff102030u + static_cast<std::uint32_t>(i);
    const Color col{0.8f, 0.9f, 0.2f, 0.85f};
    plain.raster.Mask(mask.data(), mw, mh, mw, box, col, 0, {});
    skipping.raster.Mask(mask.data(), mw, mh, mw, box, col, 0, {}, extents.data());
    EXPECT_EQ(plain.px, skipping.px);
  }
}

TEST(FrameRaster, TheSdlCanvasKeepsTextInItsPlaceInTheOrder) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  std::string error;
  auto canvas = eng::SdlCanvas::Create(renderer, eng::FontPaths{}, error);
  ASSERT_NE(canvas, nullptr) << error;
  canvas->setSize({200, 100});
  SDL_SetRenderDrawColor(renderer, 0, 200, 0, 255);
  SDL_RenderClear(renderer);
  canvas->Triangles(Quad(10, 10, 190, 90, Color::Hex(0x0000ff)));
  canvas->Text("MMMMMM", {100, 50}, 50, Color::Hex(0xff0000), eng::TextAlign::Center, true, 0);
  canvas->Triangles(Quad(100, 0, 200, 100, Color::Hex(0xffffff)));
  canvas->EndFrame();
  SDL_RenderFlush(renderer);
  const auto at = [&](int x, int y) {
    return static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] & 0xffffffu;
  };
  int red = 0, whiteOverText = 0;
  for (int y = 30; y < 70; ++y)
    for (int x = 10; x < 190; ++x) {
      red += x < 100 && at(x, y) == 0xff0000u;
      whiteOverText += x >= 100 && at(x, y) == 0xffffffu;
    }
  EXPECT_GT(red, 300) << "the text over the blue box";
  EXPECT_EQ(whiteOverText, 90 * 40) << "the white box over the text";
  EXPECT_EQ(at(60, 15), 0x0000ffu);
  EXPECT_EQ(at(5, 5), 0x00c800u) << "the renderer's green kept outside the shapes";
  canvas.reset();
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
