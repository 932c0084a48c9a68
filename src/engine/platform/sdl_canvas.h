#pragma once
// The SDL back end of the canvas: triangles through SDL_RenderGeometry, text through SDL2_ttf
// with the DejaVu fonts (UTF-8, Vietnamese included).
//
// Rendered lines are kept as textures, keyed by (text, size, bold, colour), the least recently
// used dropped past kTextCacheCapacity, so steady frames rasterise no text at all. Font sizes
// are rounded up to a short ladder and the texture scaled down to the size asked for, so a
// label that grows in a tween reuses a few textures instead of making one per frame.

#include <memory>
#include <string>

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
  void Text(std::string_view utf8, Vec2 anchor, float pixelHeight, Color color, TextAlign align, bool bold,
            float rotation) override;
  Vec2 MeasureText(std::string_view utf8, float pixelHeight, bool bold) override;

  std::size_t cachedTextCount() const;
  /// Text textures made so far (a steady frame makes none).
  std::size_t textRasterCount() const;

 private:
  struct Impl;
  explicit SdlCanvas(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  Vec2 size_{1280, 720};
};

}  // namespace eng
