#include "engine/platform/sdl_canvas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <list>
#include <unordered_map>
#include <vector>

#include "engine/ui/frame_raster.h"

namespace eng {
namespace {

// Font pixel sizes we open; a request is drawn with the next size up, scaled down.
constexpr std::array<int, 30> kFontLadder{6,  7,  8,  9,  10, 11,  12,  13,  14,  16,  18,  20,  22,  24,  26,
                                          28, 32, 36, 40, 44, 48, 56, 64, 72, 80, 96, 112, 128, 160, 192};

int LadderSize(float pixelHeight) {
  for (int s : kFontLadder)
    if (static_cast<float>(s) >= pixelHeight - 0.01f) return s;
  return kFontLadder.back();
}

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) { return (h ^ v) * 0x100000001b3ull; }

// True when the first two triangles of `v` are one opaque rectangle over the whole w x h frame,
// which leaves nothing of what was there before.
bool CoversOpaque(std::span<const Vertex> v, float w, float h) {
  if (v.size() < 6) return false;
  float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
  for (int i = 0; i < 6; ++i) {
    if (FrameRaster::Byte(v[i].color.a) != 255) return false;
    x0 = std::min(x0, v[i].position.x), x1 = std::max(x1, v[i].position.x);
    y0 = std::min(y0, v[i].position.y), y1 = std::max(y1, v[i].position.y);
  }
  if (x0 > 0 || y0 > 0 || x1 < w || y1 < h) return false;
  const auto area = [&](int i) {
    const Vec2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  };
  const float whole = (x1 - x0) * (y1 - y0);
  return std::fabs(area(0) + area(3) - whole) <= whole * 1e-4f && area(0) > 0 && area(3) > 0;
}

}  // namespace

struct SdlCanvas::Impl {
  struct TextEntry {
    std::uint64_t hash = 0;
    std::string text;
    int fontSize = 0;
    bool bold = false;
    std::vector<std::uint8_t> mask;  // coverage, w x h
    std::vector<std::uint16_t> extents;  // per row, the columns with coverage (FrameRaster::MaskExtents)
    int w = 0, h = 0;
  };

  SDL_Renderer* renderer = nullptr;
  FontPaths paths;
  std::unordered_map<int, TTF_Font*> fonts;  // key: size * 2 + bold
  // Entries and map nodes are recycled, never freed while the canvas lives, so new lines (the
  // damage numbers of every hit) cost no heap allocation once the cache has been full.
  using Map = std::unordered_map<std::uint64_t, std::list<TextEntry>::iterator>;
  std::list<TextEntry> lru;    // most recent first
  std::list<TextEntry> spare;  // dropped entries, their buffers kept
  Map byHash;
  std::vector<Map::node_type> spareNodes;
  std::string scratch;  // a NUL-terminated copy for SDL_ttf, reused
  std::size_t rasterised = 0;

  FrameRaster raster;
  std::uint32_t* framePixels = nullptr;  // the locked texture while a frame is open
  int framePitch = 0;                    // in pixels
  SDL_Texture* frame = nullptr;
  Uint32 format = SDL_PIXELFORMAT_ARGB8888;  // or RGB888: the same 0xAARRGGBB words
  int frameW = 0, frameH = 0;
  bool open = false;
  std::uint64_t lastWritten = 0;

  ~Impl() {
    if (frame) {
      if (open) SDL_UnlockTexture(frame);
      SDL_DestroyTexture(frame);
    }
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

  const TextEntry* Raster(std::string_view utf8, int fontSize, bool bold) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : utf8) h = Mix(h, c);
    h = Mix(Mix(h, static_cast<std::uint64_t>(fontSize)), bold ? 1 : 0);
    if (auto it = byHash.find(h); it != byHash.end()) {
      TextEntry& e = *it->second;
      if (e.text == utf8 && e.fontSize == fontSize && e.bold == bold) {
        lru.splice(lru.begin(), lru, it->second);
        return &lru.front();
      }
      // A hash collision: the newcomer takes the slot.
      Drop(it);
    }
    TTF_Font* font = Font(fontSize, bold);
    if (!font) return nullptr;
    scratch.assign(utf8);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, scratch.c_str(), white);
    if (!surface) return nullptr;
    if (spare.empty()) spare.emplace_back();
    lru.splice(lru.begin(), spare, spare.begin());
    TextEntry& e = lru.front();
    e.hash = h;
    e.text.assign(utf8);
    e.fontSize = fontSize;
    e.bold = bold;
    e.w = surface->w, e.h = surface->h;
    e.mask.clear();
    if (SDL_LockSurface(surface) == 0) {
      // Blended text is white with its coverage in alpha: keep the alpha alone.
      const SDL_PixelFormat* f = surface->format;
      e.mask.resize(static_cast<std::size_t>(e.w) * static_cast<std::size_t>(e.h));
      for (int y = 0; y < e.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < e.w; ++x)
          e.mask[static_cast<std::size_t>(y * e.w + x)] = static_cast<std::uint8_t>((row[x] & f->Amask) >> f->Ashift);
      }
      SDL_UnlockSurface(surface);
    }
    SDL_FreeSurface(surface);
    if (e.mask.empty()) {
      spare.splice(spare.begin(), lru, lru.begin());
      return nullptr;
    }
    e.extents.resize(2 * static_cast<std::size_t>(e.h));
    FrameRaster::MaskExtents(e.mask.data(), e.w, e.h, e.w, e.extents.data());
    ++rasterised;
    if (spareNodes.empty()) {
      byHash.emplace(h, lru.begin());
    } else {
      Map::node_type node = std::move(spareNodes.back());
      spareNodes.pop_back();
      node.key() = h;
      node.mapped() = lru.begin();
      byHash.insert(std::move(node));
    }
    Trim();
    return &lru.front();
  }

  void Drop(Map::iterator it) {
    spare.splice(spare.begin(), lru, it->second);
    spareNodes.push_back(byHash.extract(it));
  }

  void Trim() {
    while (lru.size() > kTextCacheCapacity) Drop(byHash.find(lru.back().hash));
  }

  static constexpr std::size_t kMaskReserve = 8 * 1024;  // bytes
  static constexpr std::size_t kExtentsReserve = 2 * 64;  // rows of a 48-pixel font, two numbers each

  /// Makes the entries and map nodes of a full cache up front.
  void Reserve() {
    byHash.reserve(2 * kTextCacheCapacity);
    spareNodes.reserve(2 * kTextCacheCapacity);
    spare.resize(kTextCacheCapacity);
    // Room for a line of a damage number or a HUD label (a 48-pixel font, a few digits) in each
    // entry: 4 MB, and no entry's first line allocates.
    for (TextEntry& e : spare) e.mask.reserve(kMaskReserve), e.extents.reserve(kExtentsReserve);
    for (std::size_t i = 0; i < kTextCacheCapacity; ++i) byHash.emplace(i, lru.end());
    for (std::size_t i = 0; i < kTextCacheCapacity; ++i) spareNodes.push_back(byHash.extract(i));
  }

  /// Opens the frame if it is not: the texture locked and the raster on it. `first` is the
  /// frame's first triangles (empty for text), which may make reading the old picture needless.
  bool Begin(Vec2 size, std::span<const Vertex> first) {
    if (open) return true;
    const int w = static_cast<int>(std::lround(size.x)), h = static_cast<int>(std::lround(size.y));
    if (w <= 0 || h <= 0) return false;
    if (!frame || frameW != w || frameH != h) {
      if (frame) SDL_DestroyTexture(frame);
      frame = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, w, h);
      if (!frame) return false;
      SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
      frameW = w, frameH = h;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(frame, nullptr, &pixels, &pitch) != 0) return false;
    raster.Attach(static_cast<std::uint32_t*>(pixels), w, h, pitch / 4);
    framePixels = static_cast<std::uint32_t*>(pixels), framePitch = pitch / 4;
    raster.ResetStats();
    open = true;
    if (!CoversOpaque(first, size.x, size.y)) {
      SDL_Rect viewport{};
      SDL_RenderGetViewport(renderer, &viewport);
      const SDL_Rect all{0, 0, w, h};
      const bool read = viewport.w == w && viewport.h == h &&
                        SDL_RenderReadPixels(renderer, &all, format, pixels, pitch) == 0;
      if (!read) raster.Fill(0xff000000u);
    }
    return true;
  }
};

SdlCanvas::SdlCanvas(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlCanvas::~SdlCanvas() = default;

std::unique_ptr<SdlCanvas> SdlCanvas::Create(SDL_Renderer* renderer, const FontPaths& fonts, std::string& error) {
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
      // The system's own fonts come from a package; fonts the player pointed at are theirs to mend.
      const FontPaths system;
      const bool systemFont = *path == system.regular || *path == system.bold;
      error = "font " + *path + " cannot be opened (" + TTF_GetError() + ")" +
              (systemFont ? "; install fonts-dejavu-core" : "; --fonts names a folder holding it");
      return nullptr;  // Impl's destructor balances TTF_Init
    }
    TTF_CloseFont(probe);
  }
  impl->Reserve();
  // A window without alpha takes RGB888 frames as a straight copy; ARGB8888 would be converted.
  if (SDL_Window* window = SDL_RenderGetWindow(renderer))
    if (SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_RGB888) impl->format = SDL_PIXELFORMAT_RGB888;
  return std::unique_ptr<SdlCanvas>(new SdlCanvas(std::move(impl)));
}

void SdlCanvas::Triangles(std::span<const Vertex> vertices) {
  Impl& s = *impl_;
  const bool opening = !s.open;
  if (vertices.size() < 3 || !s.Begin(size_, vertices)) return;
  if (opening && CoversOpaque(vertices, size_.x, size_.y) &&
      std::all_of(vertices.begin(), vertices.begin() + 6, [&](const Vertex& v) { return v.color == vertices[0].color; })) {
    // The background: each row is filled only if the sky and the rest leave some of it showing.
    const Color& c = vertices[0].color;
    s.raster.Clear(static_cast<std::uint32_t>(FrameRaster::Byte(c.r)) << 16 |
                   static_cast<std::uint32_t>(FrameRaster::Byte(c.g)) << 8 | FrameRaster::Byte(c.b));
    vertices = vertices.subspan(6);
  }
  s.raster.Triangles(vertices);
}

bool SdlCanvas::Fan(Vec2 centre, std::span<const Vec2> rim, bool closed, Color color) {
  Impl& s = *impl_;
  if (!s.open) return false;  // a frame opens on triangles, which may make reading the old picture needless
  return s.raster.Fan(centre, rim, closed, color);
}

void SdlCanvas::Text(std::string_view utf8, Vec2 anchor, float pixelHeight, Color color, TextAlign align, bool bold,
                     float rotation) {
  if (utf8.empty() || pixelHeight < 1 || color.a <= 0) return;
  const int fontSize = LadderSize(pixelHeight);
  const Impl::TextEntry* e = impl_->Raster(utf8, fontSize, bold);
  if (!e || !impl_->Begin(size_, {})) return;
  const float k = pixelHeight / static_cast<float>(fontSize);
  const float w = static_cast<float>(e->w) * k, h = static_cast<float>(e->h) * k;
  const float left = align == TextAlign::Left ? anchor.x : align == TextAlign::Right ? anchor.x - w : anchor.x - w / 2;
  impl_->raster.Mask(e->mask.data(), e->w, e->h, e->w, {left, anchor.y - h / 2, w, h}, color, rotation, anchor,
                     e->w <= 0xffff ? e->extents.data() : nullptr);
}

Vec2 SdlCanvas::MeasureText(std::string_view utf8, float pixelHeight, bool bold) {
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

void SdlCanvas::EndFrame() {
  Impl& s = *impl_;
  if (!s.open) return;
  s.raster.Resolve();
  s.lastWritten = s.raster.pixelsWritten();
  s.raster.Detach();
  SDL_UnlockTexture(s.frame);
  s.open = false;
  SDL_RenderCopy(s.renderer, s.frame, nullptr, nullptr);
}

bool SdlCanvas::CopyOpenFrame(std::vector<std::uint32_t>& out) {
  Impl& s = *impl_;
  if (!s.open) return false;
  s.raster.Resolve();  // rows the background still owes
  out.resize(static_cast<std::size_t>(s.frameW) * static_cast<std::size_t>(s.frameH));
  for (int y = 0; y < s.frameH; ++y)
    std::copy_n(s.framePixels + static_cast<std::ptrdiff_t>(y) * s.framePitch, s.frameW,
                out.begin() + static_cast<std::ptrdiff_t>(y) * s.frameW);
  return true;
}

std::size_t SdlCanvas::cachedTextCount() const { return impl_->lru.size(); }
std::size_t SdlCanvas::textRasterCount() const { return impl_->rasterised; }
std::uint64_t SdlCanvas::pixelsWritten() const { return impl_->lastWritten; }

}  // namespace eng
