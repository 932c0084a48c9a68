#pragma once
// The SDL back end of the canvas. A frame is drawn by our own FrameRaster into a streaming
// texture (triangles as scanline spans, text as coverage masks made by SDL2_ttf with the DejaVu
// fonts, UTF-8 and Vietnamese included), then copied into the renderer's viewport once, at
// EndFrame. SDL's software renderer blends triangles pixel by pixel through a general path many
// times slower than our spans, and this way the whole frame costs it a single copy.
//
// A frame opens at the first drawing call after EndFrame. If that call does not cover the whole
// view with an opaque rectangle (the renderer's background always does), the frame starts from
// what the renderer's viewport already shows, so drawing over a cleared renderer works as before.
// While a frame is open, draw into that viewport only through the canvas.
//
// Rendered lines are kept as masks, keyed by (text, size, bold), the least recently used dropped
// past kTextCacheCapacity, so steady frames rasterise no text at all; colour is applied as the
// mask is blended. Font sizes are rounded up to a short ladder and the mask scaled down to the
// size asked for, so a label that grows in a tween reuses a few masks instead of making one per
// frame.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/canvas.h"

struct SDL_Renderer;

namespace eng {

struct FontPaths {
  std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

class SdlCanvas : public Canvas {
 public:
  static constexpr std::size_t kTextCacheCapacity = 512;

  /// A canvas on `renderer` (not owned). Null, with `error` saying which font file is missing or
  /// unreadable, when the fonts cannot be opened.
  static std::unique_ptr<SdlCanvas> Create(SDL_Renderer* renderer, const FontPaths& fonts, std::string& error);
  ~SdlCanvas() override;
  SdlCanvas(const SdlCanvas&) = delete;
  SdlCanvas& operator=(const SdlCanvas&) = delete;

  /// The size in pixels of the view it draws into (the renderer's viewport).
  void setSize(Vec2 pixels) { size_ = pixels; }
  Vec2 size() const override { return size_; }
  void Triangles(std::span<const Vertex> vertices) override;
  bool DrawsFans() const override { return true; }
  bool Fan(Vec2 centre, std::span<const Vec2> rim, bool closed, Color color) override;
  void Text(std::string_view utf8, Vec2 anchor, float pixelHeight, Color color, TextAlign align, bool bold,
            float rotation) override;
  Vec2 MeasureText(std::string_view utf8, float pixelHeight, bool bold) override;
  /// Copies the frame into the renderer's current viewport (queued like any SDL draw call).
  void EndFrame() override;

  /// The frame drawn so far, 0xAARRGGBB rows of size().x pixels, into `out`; false when no frame
  /// is open. Tests read what lies under a text this way.
  bool CopyOpenFrame(std::vector<std::uint32_t>& out);

  std::size_t cachedTextCount() const;
  /// Text lines rasterised so far (a steady frame makes none).
  std::size_t textRasterCount() const;
  /// Pixels written by the last frame (overdraw: 1 screen = size().x * size().y).
  std::uint64_t pixelsWritten() const;

 private:
  struct Impl;
  explicit SdlCanvas(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  Vec2 size_{1280, 720};
};

}  // namespace eng
