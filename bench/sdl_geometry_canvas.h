#pragma once
// The canvas as it drew before the frame raster: triangles through SDL_RenderGeometry, rectangles
// as SDL fills, text through SDL_ttf textures. Kept for the battle benchmark, which times it as
// the baseline and compares its pixels with the SDL canvas's. Header-only: bench programs are
// single files.

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/canvas.h"
#include "engine/platform/sdl_canvas.h"

namespace bench {

class SdlGeometryCanvas : public eng::Canvas {
 public:
  static constexpr std::size_t kTextCapacity = 512;
  static std::unique_ptr<SdlGeometryCanvas> Create(SDL_Renderer* renderer, const eng::FontPaths& fonts,
                                                   std::string& error);
  ~SdlGeometryCanvas() override;
  void setSize(eng::Vec2 pixels) { size_ = pixels; }
  eng::Vec2 size() const override { return size_; }
  void Triangles(std::span<const eng::Vertex> vertices) override;
  void Text(std::string_view utf8, eng::Vec2 anchor, float pixelHeight, eng::Color color, eng::TextAlign align,
            bool bold, float rotation) override;
  eng::Vec2 MeasureText(std::string_view utf8, float pixelHeight, bool bold) override;

 private:
  struct Impl;
  explicit SdlGeometryCanvas(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  eng::Vec2 size_{1280, 720};
};

}  // namespace bench

namespace bench {
using namespace eng;
namespace {

// Font pixel sizes we open; a request is drawn with the next size up, scaled down.
constexpr std::array<int, 30> kFontLadder{6,  7,  8,  9,  10, 11,  12,  13,  14,  16,  18,  20,  22,  24,  26,
                                          28, 32, 36, 40, 44, 48, 56, 64, 72, 80, 96, 112, 128, 160, 192};

int LadderSize(float pixelHeight) {
  for (int s : kFontLadder)
    if (static_cast<float>(s) >= pixelHeight - 0.01f) return s;
  return kFontLadder.back();
}

Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) { return (h ^ v) * 0x100000001b3ull; }

}  // namespace

struct SdlGeometryCanvas::Impl {
  struct TextEntry {
    std::uint64_t hash = 0;
    std::string text;
    int fontSize = 0;
    bool bold = false;
    Uint32 rgba = 0;
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };

  SDL_Renderer* renderer = nullptr;
  FontPaths paths;
  std::unordered_map<int, TTF_Font*> fonts;  // key: size * 2 + bold
  std::list<TextEntry> lru;                  // most recent first
  std::unordered_map<std::uint64_t, std::list<TextEntry>::iterator> byHash;
  std::vector<SDL_Vertex> vertices;
  std::string scratch;  // a NUL-terminated copy for SDL_ttf, reused
  std::size_t rasterised = 0;

  ~Impl() {
    for (auto& e : lru)
      if (e.texture) SDL_DestroyTexture(e.texture);
    for (auto& [key, font] : fonts) TTF_CloseFont(font);
    TTF_Quit();
  }

  TTF_Font* Font(int size, bool bold) {
    const int key = size * 2 + (bold ? 1 : 0);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont((bold ? paths.bold : paths.regular).c_str(), size);
    if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    fonts[key] = f;  // the ladder bounds this map
    return f;
  }

  const TextEntry* Raster(std::string_view utf8, int fontSize, bool bold, Uint32 rgba) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : utf8) h = Mix(h, c);
    h = Mix(Mix(Mix(h, static_cast<std::uint64_t>(fontSize)), bold ? 1 : 0), rgba);
    if (auto it = byHash.find(h); it != byHash.end()) {
      TextEntry& e = *it->second;
      if (e.text == utf8 && e.fontSize == fontSize && e.bold == bold && e.rgba == rgba) {
        lru.splice(lru.begin(), lru, it->second);
        return &lru.front();
      }
      // A hash collision: the newcomer takes the slot.
      if (e.texture) SDL_DestroyTexture(e.texture);
      lru.erase(it->second);
      byHash.erase(it);
    }
    TTF_Font* font = Font(fontSize, bold);
    if (!font) return nullptr;
    const std::string text(utf8);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), white);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    TextEntry e{h, text, fontSize, bold, rgba, texture, surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16),
                           static_cast<Uint8>(rgba >> 8));
    SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(rgba));
    ++rasterised;
    lru.push_front(std::move(e));
    byHash[h] = lru.begin();
    while (lru.size() > kTextCapacity) {
      TextEntry& old = lru.back();
      if (old.texture) SDL_DestroyTexture(old.texture);
      byHash.erase(old.hash);
      lru.pop_back();
    }
    return &lru.front();
  }
};

inline SdlGeometryCanvas::SdlGeometryCanvas(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
inline SdlGeometryCanvas::~SdlGeometryCanvas() = default;

inline std::unique_ptr<SdlGeometryCanvas> SdlGeometryCanvas::Create(SDL_Renderer* renderer, const FontPaths& fonts, std::string& error) {
  if (TTF_Init() != 0) {
    error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->renderer = renderer;
  impl->paths = fonts;
  for (const std::string* path : {&fonts.regular, &fonts.bold}) {
    TTF_Font* probe = TTF_OpenFont(path->c_str(), 16);
    if (!probe) {
      error = "font " + *path + " cannot be opened (" + TTF_GetError() + "); install fonts-dejavu-core";
      return nullptr;  // Impl's destructor balances TTF_Init
    }
    TTF_CloseFont(probe);
  }
  impl->vertices.reserve(3 * 4096);
  return std::unique_ptr<SdlGeometryCanvas>(new SdlGeometryCanvas(std::move(impl)));
}

namespace {

SDL_Color ToSdl(const Color& c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
bool Same(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Two triangles that make an axis-aligned rectangle whose colour changes only with y (what
// FillRect and FillRectGradient give): its corners, and the colours at its top and bottom.
struct BandedRect {
  float x0, x1, y0, y1;
  Color top, bottom;
};

bool AsBandedRect(const Vertex* v, BandedRect& out) {
  float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
  for (int i = 1; i < 6; ++i) {
    x0 = std::min(x0, v[i].position.x);
    x1 = std::max(x1, v[i].position.x);
    y0 = std::min(y0, v[i].position.y);
    y1 = std::max(y1, v[i].position.y);
  }
  if (!(x1 > x0 && y1 > y0)) return false;
  bool haveTop = false, haveBottom = false;
  int corners = 0;
  for (int i = 0; i < 6; ++i) {
    const Vec2 p = v[i].position;
    const bool onX = p.x == x0 || p.x == x1, onY = p.y == y0 || p.y == y1;
    if (!onX || !onY) return false;
    Color& slot = p.y == y0 ? out.top : out.bottom;
    bool& have = p.y == y0 ? haveTop : haveBottom;
    if (have && !(slot == v[i].color)) return false;
    slot = v[i].color;
    have = true;
    ++corners;
  }
  // Both triangles must cover half the rectangle each, not overlap: their areas add up to it.
  const auto area = [](const Vertex* t) {
    return std::fabs((t[1].position.x - t[0].position.x) * (t[2].position.y - t[0].position.y) -
                     (t[2].position.x - t[0].position.x) * (t[1].position.y - t[0].position.y)) / 2;
  };
  const float whole = (x1 - x0) * (y1 - y0);
  if (std::fabs(area(v) - whole / 2) > whole * 1e-4f || std::fabs(area(v + 3) - whole / 2) > whole * 1e-4f)
    return false;
  out.x0 = x0, out.x1 = x1, out.y0 = y0, out.y1 = y1;
  return corners == 6 && haveTop && haveBottom;
}

void FillBands(SDL_Renderer* renderer, const BandedRect& r) {
  // The pixels the software renderer gives the two triangles: it cuts their corners to whole
  // pixels (toward zero) and fills [x0, x1) x [y0, y1); one colour per row, as its interpolation
  // gives, and rows of one 8-bit colour merged, so a gradient sky costs a few fills.
  const int left = static_cast<int>(r.x0), right = static_cast<int>(r.x1);
  const int top = static_cast<int>(r.y0), bottom = static_cast<int>(r.y1);
  if (right <= left || bottom <= top) return;
  const float span = static_cast<float>(bottom - top);
  SDL_Color run{};
  int runStart = top;
  const auto fill = [&](int from, int to, SDL_Color c) {
    if (to <= from || c.a == 0) return;
    SDL_SetRenderDrawBlendMode(renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    const SDL_Rect rect{left, from, right - left, to - from};
    SDL_RenderFillRect(renderer, &rect);
  };
  for (int y = top; y < bottom; ++y) {
    const float t = std::clamp((static_cast<float>(y - top) + 0.5f) / span, 0.0f, 1.0f);
    const SDL_Color c = ToSdl({r.top.r + (r.bottom.r - r.top.r) * t, r.top.g + (r.bottom.g - r.top.g) * t,
                               r.top.b + (r.bottom.b - r.top.b) * t, r.top.a + (r.bottom.a - r.top.a) * t});
    if (y == top) {
      run = c;
    } else if (!Same(c, run)) {
      fill(runStart, y, run);
      run = c;
      runStart = y;
    }
  }
  fill(runStart, bottom, run);
}

}  // namespace

inline void SdlGeometryCanvas::Triangles(std::span<const Vertex> vertices) {
  // Runs of opaque triangles are drawn without blending, which the software renderer does about
  // twice as fast; translucent runs blend. Axis-aligned rectangles (skies, bars, veils) are
  // filled as rows instead, which the software renderer does many times faster than triangles.
  // Everything keeps the order of the triangles.
  auto& out = impl_->vertices;
  bool runOpaque = true;
  out.clear();
  const auto flush = [&] {
    if (out.empty()) return;
    SDL_SetRenderDrawBlendMode(impl_->renderer, runOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(impl_->renderer, nullptr, out.data(), static_cast<int>(out.size()), nullptr, 0);
    out.clear();
  };
  std::size_t t = 0;
  while (t + 2 < vertices.size()) {
    BandedRect rect{};
    if (t + 5 < vertices.size() && AsBandedRect(&vertices[t], rect)) {
      flush();
      FillBands(impl_->renderer, rect);
      t += 6;
      continue;
    }
    const bool opaque = Byte(vertices[t].color.a) == 255 && Byte(vertices[t + 1].color.a) == 255 &&
                        Byte(vertices[t + 2].color.a) == 255;
    if (opaque != runOpaque) flush();
    runOpaque = opaque;
    for (std::size_t k = t; k < t + 3; ++k) {
      const Vertex& v = vertices[k];
      out.push_back({{v.position.x, v.position.y}, ToSdl(v.color), {0, 0}});
    }
    t += 3;
  }
  flush();
}

inline void SdlGeometryCanvas::Text(std::string_view utf8, Vec2 anchor, float pixelHeight, Color color, TextAlign align, bool bold,
                     float rotation) {
  if (utf8.empty() || pixelHeight < 1 || color.a <= 0) return;
  const int fontSize = LadderSize(pixelHeight);
  const Uint32 rgba = (static_cast<Uint32>(Byte(color.r)) << 24) | (static_cast<Uint32>(Byte(color.g)) << 16) |
                      (static_cast<Uint32>(Byte(color.b)) << 8) | Byte(color.a);
  const Impl::TextEntry* e = impl_->Raster(utf8, fontSize, bold, rgba);
  if (!e) return;
  const float k = pixelHeight / static_cast<float>(fontSize);
  const float w = static_cast<float>(e->w) * k, h = static_cast<float>(e->h) * k;
  const float left = align == TextAlign::Left ? anchor.x : align == TextAlign::Right ? anchor.x - w : anchor.x - w / 2;
  const SDL_FRect dst{left, anchor.y - h / 2, w, h};
  if (std::fabs(rotation) < 0.01f) {
    SDL_RenderCopyF(impl_->renderer, e->texture, nullptr, &dst);
  } else {
    const SDL_FPoint pivot{anchor.x - dst.x, anchor.y - dst.y};
    SDL_RenderCopyExF(impl_->renderer, e->texture, nullptr, &dst, -rotation, &pivot, SDL_FLIP_NONE);
  }
}

inline Vec2 SdlGeometryCanvas::MeasureText(std::string_view utf8, float pixelHeight, bool bold) {
  if (utf8.empty() || pixelHeight < 1) return {};
  const int fontSize = LadderSize(pixelHeight);
  TTF_Font* font = impl_->Font(fontSize, bold);
  if (!font) return {};
  int w = 0, h = 0;
  impl_->scratch.assign(utf8);
  TTF_SizeUTF8(font, impl_->scratch.c_str(), &w, &h);
  const float k = pixelHeight / static_cast<float>(fontSize);
  return {static_cast<float>(w) * k, static_cast<float>(h) * k};
}


}  // namespace bench
