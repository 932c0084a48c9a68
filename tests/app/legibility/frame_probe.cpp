/*
 * Renders the engine's scene into an off-screen software surface and measures how readable each
 * drawn text is. The renderer reports each drawable to a recording canvas, which forwards the draw
 * calls, keeps one shape per drawable in draw order, and copies the pixels around each text. Once
 * the frame is finished, every recorded text is judged against the shapes before and after it and
 * against the final pixels. A second surface holds a text alone to find which pixels it covers.
 * The queries on watched ink, paths and pixels read what the latest look left behind, so a look
 * has to come first.
 */
#include "app/legibility/frame_probe.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

#include "content/scenes/locked_look.h"
#include "engine/core/canvas.h"
#include "engine/core/draw.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/sdl_canvas.h"
#include "engine/ui/clickable.h"
#include "engine/ui/renderer.h"

namespace legibility {
namespace {

using eng::Color;
using eng::Vec2;

// A pixel is a glyph's when the font covers at least half of it; its ink reaches wherever the
// font covers a fifth.
constexpr std::uint32_t kGlyphCoverage = 128, kInkCoverage = 48;
// A glyph pixel changed by more than this (of 255, in any channel) was drawn over.
constexpr int kRedrawn = 24;
// Pixels a shape's box may touch a text's ink by without crowding it (anti-aliased rims).
constexpr float kSlack = 1;

// Red sits in bits 16 to 23, green in 8 to 15, blue in 0 to 7. The top byte is dropped and the
// result is opaque: 0x00ff8000 gives r 1, g 0.502, b 0.
Color Unpack(std::uint32_t argb) {
  return {static_cast<float>((argb >> 16) & 0xff) / 255.0f, static_cast<float>((argb >> 8) & 0xff) / 255.0f,
          static_cast<float>(argb & 0xff) / 255.0f, 1};
}

// The sRGB transfer curve undone: a straight line near black, a power curve above it. The
// luminance weights below hold only for linear light.
float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float Luminance(Color c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }

// The alpha byte is not compared. Channels become int before the subtraction because an unsigned
// difference would wrap. A difference of exactly 24 still counts as unchanged.
bool Redrawn(std::uint32_t a, std::uint32_t b) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)) > kRedrawn) return true;
  return false;
}

std::string PathOf(const eng::GameObject& o) {
  return o.parent() ? PathOf(*o.parent()) + "/" + o.name() : o.name();
}

// Part of a locked button that lays its veil over its children.
bool UnderItsLockedVeil(const eng::GameObject& o) {
  // The walk starts at the parent, so a locked button's own drawable is not counted as lying under
  // its veil.
  for (const eng::GameObject* up = o.parent(); up; up = up->parent()) {
    const auto* click = up->GetComponent<eng::Clickable>();
    // Locked here means the collider is off while a click or release handler is still set;
    // anything else is passed over and the walk goes on upwards.
    if (!click || click->colliderEnabled || (!click->onClick && !click->onRelease)) continue;
    for (const eng::GameObject* child : up->children())
      if (child->activeInHierarchy() && child->GetComponent<content::LockedVeil>()) return true;
  }
  return false;
}

// What one drawable covered. Its index in the list is its depth: a higher index was drawn later,
// so on top. The boxes start inside out, so the first point sets all four sides.
struct Shape {
  const eng::Drawable* drawable = nullptr;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;  // drawn triangles, in pixels
  bool veil = false;
  bool drew() const { return x1 > x0; }
  std::string watchedPath;                             // set when watched
  float ix0 = 1e9f, iy0 = 1e9f, ix1 = -1e9f, iy1 = -1e9f;  // watched: the pixels it changed
};

// One well-covered pixel of a text: its place in the frame and its colour just before and just
// after the text was drawn.
struct Glyph {
  std::size_t index;
  std::uint32_t before, after;
};

// The shape is an index into ProbeCanvas::shapes, naming the drawable that was drawing when the
// text came.
struct DrawnText {
  std::size_t shape;
  std::string text;
  Color color;
  std::vector<Glyph> glyphs;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;  // ink
};

/// A surface with a software renderer and an SDL canvas on it.
struct Surface {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<eng::SdlCanvas> canvas;
  std::string error;

  // Each step runs only if the one before succeeded, so a null canvas is the sign of failure that
  // FrameProbe checks.
  Surface(int w, int h) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer) canvas = eng::SdlCanvas::Create(renderer, eng::FontPaths{}, error);
    if (!renderer) error = SDL_GetError();
    if (canvas) canvas->setSize({static_cast<float>(w), static_cast<float>(h)});
  }
  ~Surface() {
    // The canvas was created on the renderer and the renderer draws into the surface, so they go
    // in the reverse order.
    canvas.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
};

/// Forwards a frame to the real canvas and notes, drawable by drawable, what each drew.
class ProbeCanvas : public eng::Canvas {
 public:
  ProbeCanvas(eng::SdlCanvas* frame, eng::SdlCanvas* masks) : frame_(frame), masks_(masks) {}

  std::vector<Shape> shapes;
  std::vector<DrawnText> texts;
  std::vector<std::uint32_t> last;  // the finished frame

  std::vector<std::string> watched;  // path parts
  std::vector<std::uint8_t> watchedInk;  // per pixel: changed by a watched drawable

  void Begin() {
    shapes.clear();
    texts.clear();
    // With nothing watched the ink map stays empty, which Covered takes as nothing to measure.
    watchedInk.assign(watched.empty() ? 0 : static_cast<std::size_t>(size().x * size().y), 0);
  }
  void Next(const eng::Drawable& d) {
    // This must come before the new shape is added, since it closes the watch on the last one in
    // the list.
    FinishWatched();
    shapes.emplace_back();
    // Only the address is kept. Judge and InFront follow it after the frame, so the scene's
    // drawables must still exist then.
    shapes.back().drawable = &d;
    if (watched.empty()) return;
    std::string path = PathOf(d.gameObject());
    for (const std::string& part : watched)
      if (path.find(part) != std::string::npos) {
        shapes.back().watchedPath = std::move(path);
        // The frame as it stands before this drawable; FinishWatched compares it with the frame
        // after.
        frame_->CopyOpenFrame(watchBefore_);
        break;
      }
  }

  Vec2 size() const override { return frame_->size(); }
  void Triangles(std::span<const eng::Vertex> v) override {
    frame_->Triangles(v);
    if (shapes.empty()) return;  // the view's background
    for (const eng::Vertex& p : v) Grow(p.position);
    if (v.size() >= 6 && CoversView(v.first(6))) shapes.back().veil = true;  // a screen's first quad
  }
  bool DrawsFans() const override { return frame_->DrawsFans(); }
  bool Fan(Vec2 centre, std::span<const Vec2> rim, bool closed, Color color) override {
    // When the real canvas declines the fan, nothing was drawn and nothing is recorded.
    if (!frame_->Fan(centre, rim, closed, color)) return false;
    if (shapes.empty()) return true;
    Grow(centre);
    for (Vec2 p : rim) Grow(p);
    if (rim.size() == 4) {
      eng::Vertex quad[6];
      // Indices run 0, 1, 2, 3, 0, 1. The order does not matter, as CoversView looks only at the
      // extremes.
      for (int i = 0; i < 6; ++i) quad[i].position = rim[static_cast<std::size_t>(i % 4)];
      if (CoversView(quad)) shapes.back().veil = true;
    }
    return true;
  }
  // A text does not grow its shape's box, so a drawable that only writes text counts as not having
  // drawn a shape. Texts of an object named "rim" are forwarded but not recorded.
  void Text(std::string_view utf8, Vec2 anchor, float px, Color color, eng::TextAlign align, bool bold,
            float rotation) override {
    const bool rim = !shapes.empty() && shapes.back().drawable->gameObject().name() == "rim";
    if (rim || shapes.empty()) {
      frame_->Text(utf8, anchor, px, color, align, bold, rotation);
      return;
    }
    frame_->CopyOpenFrame(before_);
    frame_->Text(utf8, anchor, px, color, align, bold, rotation);
    frame_->CopyOpenFrame(after_);
    // The same line alone, white on black: its coverage, pixel by pixel.
    const Vec2 s = size();
    const eng::Vertex black[6] = {{{0, 0}, Color::Black()}, {{s.x, 0}, Color::Black()}, {{s.x, s.y}, Color::Black()},
                                  {{0, 0}, Color::Black()}, {{s.x, s.y}, Color::Black()}, {{0, s.y}, Color::Black()}};
    // The black quad wipes the previous text off the mask, so white on it is this line alone.
    masks_->Triangles(black);
    masks_->Text(utf8, anchor, px, Color::White(), align, bold, rotation);
    masks_->CopyOpenFrame(mask_);
    masks_->EndFrame();
    DrawnText t{shapes.size() - 1, std::string(utf8), color, {}};
    const int w = static_cast<int>(s.x);
    for (std::size_t i = 0; i < mask_.size() && i < after_.size(); ++i) {
      // White on black makes the channels equal, so red alone gives the coverage.
      const std::uint32_t coverage = (mask_[i] >> 16) & 0xff;
      if (coverage < kInkCoverage) continue;
      const float x = static_cast<float>(static_cast<int>(i) % w), y = static_cast<float>(static_cast<int>(i) / w);
      // The far edges take one more so that the box encloses whole pixels: a single pixel at x 5
      // gives 5 to 6.
      t.x0 = std::min(t.x0, x), t.y0 = std::min(t.y0, y), t.x1 = std::max(t.x1, x + 1), t.y1 = std::max(t.y1, y + 1);
      if (coverage >= kGlyphCoverage) t.glyphs.push_back({i, before_[i], after_[i]});
    }
    texts.push_back(std::move(t));
  }
  Vec2 MeasureText(std::string_view utf8, float px, bool bold) override { return frame_->MeasureText(utf8, px, bold); }
  void EndFrame() override {
    // No further drawable comes to close the last watch, so it is closed here, before the frame
    // ends.
    FinishWatched();
    frame_->CopyOpenFrame(last);
    frame_->EndFrame();
  }

 private:
  /// The last shape, when watched: the box of the pixels it changed.
  void FinishWatched() {
    // Does nothing for an unwatched shape or one already closed; clearing the earlier copy at the
    // end marks it closed.
    if (shapes.empty() || shapes.back().watchedPath.empty() || watchBefore_.empty()) return;
    frame_->CopyOpenFrame(watchAfter_);
    Shape& b = shapes.back();
    const int w = static_cast<int>(size().x);
    for (std::size_t i = 0; i < watchAfter_.size() && i < watchBefore_.size(); ++i) {
      if (!Redrawn(watchBefore_[i], watchAfter_[i])) continue;
      if (i < watchedInk.size()) watchedInk[i] = 1;
      const float x = static_cast<float>(static_cast<int>(i) % w), y = static_cast<float>(static_cast<int>(i) / w);
      b.ix0 = std::min(b.ix0, x), b.iy0 = std::min(b.iy0, y), b.ix1 = std::max(b.ix1, x + 1), b.iy1 = std::max(b.iy1, y + 1);
    }
    watchBefore_.clear();
  }
  void Grow(Vec2 p) {
    const Vec2 s = size();
    Shape& b = shapes.back();
    // Clamping keeps boxes inside the view. A shape wholly to the left or right collapses to zero
    // width and counts as not drawn.
    const float x = std::clamp(p.x, 0.0f, s.x), y = std::clamp(p.y, 0.0f, s.y);
    b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y), b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
  }
  // Compares the unclamped bounding box, so a quad larger than the view passes too.
  bool CoversView(std::span<const eng::Vertex> v) const {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const eng::Vertex& p : v)
      x0 = std::min(x0, p.position.x), y0 = std::min(y0, p.position.y), x1 = std::max(x1, p.position.x),
      y1 = std::max(y1, p.position.y);
    return x0 <= 0 && y0 <= 0 && x1 >= size().x && y1 >= size().y;
  }

  eng::SdlCanvas* frame_;  // not owned; both live while the canvas draws
  eng::SdlCanvas* masks_;
  std::vector<std::uint32_t> before_, after_, mask_, watchBefore_, watchAfter_;
};

// Turns one recorded text into its verdict: what it sits on, what crowds or replaces it, its
// contrast and how much of it was painted over. It needs the finished frame, because later shapes
// matter.
SeenText Judge(const DrawnText& t, const ProbeCanvas& c, std::size_t lastVeil, bool anyVeil) {
  SeenText seen;
  const eng::Drawable& d = *c.shapes[t.shape].drawable;
  seen.where = PathOf(d.gameObject());
  seen.text = t.text;
  seen.foreground = !anyVeil || t.shape >= lastVeil;  // a screen's own texts are in front
  seen.underLockedVeil = UnderItsLockedVeil(d.gameObject());
  seen.ink = t.x1 > t.x0 ? eng::Rect{t.x0, t.y0, t.x1 - t.x0, t.y1 - t.y0} : eng::Rect{};
  const Vec2 s = c.size();
  seen.owner = {0, 0, s.x, s.y};
  seen.ownerName = "the screen";
  const Vec2 mid{seen.ink.x + seen.ink.w / 2, seen.ink.y + seen.ink.h / 2};
  // What it sits on: the last shape under it, its own drawable's included (a screen that draws
  // its texts itself).
  std::size_t owner = t.shape;
  // Counts down from the text's own shape to 0; testing before the decrement keeps the unsigned
  // index from wrapping.
  for (std::size_t i = t.shape + 1; i-- > 0;) {
    const Shape& b = c.shapes[i];
    if (!b.drew() || mid.x < b.x0 || mid.x > b.x1 || mid.y < b.y0 || mid.y > b.y1) continue;
    // Meeting a veil first leaves the whole screen as owner, and the search ends there just the
    // same.
    if (!b.veil) {
      seen.owner = {b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
      seen.ownerName = PathOf(b.drawable->gameObject());
      owner = i;
    }
    break;
  }
  // The overlap must exceed the slack on every side: for ink from x 100 to 200, a box starting at
  // 199 does not reach it, one at 198 does.
  const auto reaches = [&](const Shape& b) {
    return b.drew() && !b.veil && b.x0 < t.x1 - kSlack && b.x1 > t.x0 + kSlack && b.y0 < t.y1 - kSlack &&
           b.y1 > t.y0 + kSlack;
  };
  // Only shapes drawn after the owner and before the text can crowd it. When the text's own shape
  // is the owner, nothing lies between.
  for (std::size_t i = owner + 1; i < t.shape && owner < t.shape; ++i)
    if (reaches(c.shapes[i])) {
      seen.crowdedBy = PathOf(c.shapes[i].drawable->gameObject());
      break;
    }
  if (owner < t.shape || c.shapes[owner].drew()) {
    const Shape& o = c.shapes[owner];
    for (std::size_t i = t.shape + 1; i < c.shapes.size(); ++i) {
      const Shape& b = c.shapes[i];
      // A locked button's veil dims its texts; it does not stand in for them.
      if (dynamic_cast<const content::LockedVeil*>(b.drawable)) continue;
      // A later shape with nearly the same box as the owner, within 3 pixels on each side, is
      // taken to stand in its place.
      if (b.drew() && std::abs(b.x0 - o.x0) <= 3 && std::abs(b.x1 - o.x1) <= 3 && std::abs(b.y0 - o.y0) <= 3 &&
          std::abs(b.y1 - o.y1) <= 3)
        seen.replaced = true;
    }
  }
  std::vector<float> ratios;
  ratios.reserve(t.glyphs.size());
  int redrawn = 0;
  const float a = std::clamp(t.color.a, 0.0f, 1.0f);
  for (const Glyph& g : t.glyphs) {
    const Color behind = Unpack(g.before);
    // The face is computed from the asked colour, not read from the frame, so softened glyph edges
    // do not lower the contrast. White at alpha 0.5 on black gives 0.5 grey, a ratio of about 5.3.
    const Color face{t.color.r * a + behind.r * (1 - a), t.color.g * a + behind.g * (1 - a),
                     t.color.b * a + behind.b * (1 - a), 1};
    ratios.push_back(ContrastRatio(face, behind));
    // A difference between the pixel right after the text and in the finished frame means
    // something later painted over it.
    if (g.index < c.last.size() && Redrawn(g.after, c.last[g.index])) ++redrawn;
  }
  if (!ratios.empty()) {
    // Takes the ratio a tenth of the way up from the worst, so a few bad pixels do not decide. Of
    // 200 pixels, index 20 is used; with fewer than 10, the worst one.
    const auto tenth = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 10);
    std::nth_element(ratios.begin(), tenth, ratios.end());
    seen.contrast = *tenth;
    seen.hidden = static_cast<float>(redrawn) / static_cast<float>(t.glyphs.size());
  }
  return seen;
}

}  // namespace

// The WCAG ratio, the same whichever colour comes first: 1 for equal colours, 21 for black and
// white.
float ContrastRatio(Color a, Color b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Both surfaces are declared before the canvas, which borrows their canvases in its constructor
// and is destroyed before them.
struct FrameProbe::Impl {
  Surface frame, masks;
  eng::Renderer renderer;
  ProbeCanvas canvas;
  Impl(int w, int h) : frame(w, h), masks(w, h), canvas(frame.canvas.get(), masks.canvas.get()) {}
};

FrameProbe::FrameProbe(int width, int height) : impl_(std::make_unique<Impl>(width, height)) {
  if (!impl_->frame.canvas || !impl_->masks.canvas) {
    error_ = impl_->frame.error.empty() ? impl_->masks.error : impl_->frame.error;
    // Without an Impl, the queries return empty, zero, false or black values instead of failing.
    impl_.reset();
    return;
  }
  impl_->renderer.SetDrawListener([this](const eng::Drawable& d) { impl_->canvas.Next(d); });
}

// Defined here because unique_ptr needs the complete Impl to delete it.
FrameProbe::~FrameProbe() = default;

eng::Vec2 FrameProbe::size() const { return impl_ ? impl_->canvas.size() : Vec2{}; }

std::vector<SeenText> FrameProbe::Look(eng::Engine& engine) {
  std::vector<SeenText> seen;
  if (!impl_) return seen;
  ProbeCanvas& c = impl_->canvas;
  c.Begin();
  impl_->renderer.Render(engine, c);
  // SDL may hold draw calls back in a batch; presenting flushes them to the surface that SavePng
  // writes.
  SDL_RenderPresent(impl_->frame.renderer);
  std::size_t lastVeil = 0;
  bool anyVeil = false;
  // The last veil wins: with several screens stacked, only the topmost counts as the foreground.
  for (std::size_t i = 0; i < c.shapes.size(); ++i)
    if (c.shapes[i].veil) lastVeil = i, anyVeil = true;
  for (const DrawnText& t : c.texts) seen.push_back(Judge(t, c, lastVeil, anyVeil));
  return seen;
}

// Parts add up and take effect from the next Look, since pixels are compared only while a frame is
// drawn.
void FrameProbe::Watch(std::string pathPart) {
  if (impl_) impl_->canvas.watched.push_back(std::move(pathPart));
}

// Joins the changed boxes of the watched drawables whose path contains the part. A drawable not
// matched by an earlier Watch has no box and adds nothing.
eng::Rect FrameProbe::Ink(const std::string& pathPart) const {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  if (impl_)
    for (const Shape& s : impl_->canvas.shapes)
      if (s.ix1 > s.ix0 && s.watchedPath.find(pathPart) != std::string::npos)
        x0 = std::min(x0, s.ix0), y0 = std::min(y0, s.iy0), x1 = std::max(x1, s.ix1), y1 = std::max(y1, s.iy1);
  return x1 > x0 ? eng::Rect{x0, y0, x1 - x0, y1 - y0} : eng::Rect{};
}

float FrameProbe::Covered(const eng::Rect& box) const {
  if (!impl_ || impl_->canvas.watchedInk.empty()) return 0;
  const Vec2 s = size();
  // Edges are rounded, then clamped to the view: x 10.4 with width 20 covers columns 10 to 29.
  const int x0 = std::clamp(static_cast<int>(std::round(box.x)), 0, static_cast<int>(s.x));
  const int x1 = std::clamp(static_cast<int>(std::round(box.x + box.w)), 0, static_cast<int>(s.x));
  const int y0 = std::clamp(static_cast<int>(std::round(box.y)), 0, static_cast<int>(s.y));
  const int y1 = std::clamp(static_cast<int>(std::round(box.y + box.h)), 0, static_cast<int>(s.y));
  // A box that is empty or outside the view has no pixels to divide by.
  if (x1 <= x0 || y1 <= y0) return 0;
  int covered = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) covered += impl_->canvas.watchedInk[static_cast<std::size_t>(y * static_cast<int>(s.x) + x)];
  return static_cast<float>(covered) / static_cast<float>((x1 - x0) * (y1 - y0));
}

bool FrameProbe::InFront(const std::string& path) const {
  if (!impl_) return false;
  const std::vector<Shape>& shapes = impl_->canvas.shapes;
  std::size_t lastVeil = 0;
  for (std::size_t i = 0; i < shapes.size(); ++i)
    if (shapes[i].veil) lastVeil = i;
  // Without a veil this starts at 0, so every drawable of the frame counts as in front.
  for (std::size_t i = lastVeil; i < shapes.size(); ++i) {
    const std::string p = PathOf(shapes[i].drawable->gameObject());
    // The match must end at a whole name: "A/Shop" matches "A/Shop/Buy" but not "A/Shops".
    if (p.compare(0, path.size(), path) == 0 && (p.size() == path.size() || p[path.size()] == '/')) return true;
  }
  return false;
}

eng::Color Unpacked(std::uint32_t argb) { return Unpack(argb); }

// The reference is to the probe's own buffer, which the next Look overwrites; copy it to compare
// two frames.
const std::vector<std::uint32_t>& FrameProbe::frame() const {
  static const std::vector<std::uint32_t> kNone;
  return impl_ ? impl_->canvas.last : kNone;
}

eng::Color FrameProbe::Pixel(int x, int y) const {
  const Vec2 s = size();
  if (!impl_ || x < 0 || y < 0 || x >= static_cast<int>(s.x) || y >= static_cast<int>(s.y)) return Color::Black();
  const std::size_t i = static_cast<std::size_t>(y * static_cast<int>(s.x) + x);
  return i < impl_->canvas.last.size() ? Unpack(impl_->canvas.last[i]) : Color::Black();
}

bool FrameProbe::SavePng(const std::string& path) const {
  return impl_ && IMG_SavePNG(impl_->frame.surface, path.c_str()) == 0;
}

}  // namespace legibility
