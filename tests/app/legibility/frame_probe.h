#pragma once
// FrameProbe: draws one frame of an engine with the real SDL canvas (software renderer on a
// surface, the DejaVu fonts) and tells, for every text label drawn, what the player sees of it:
// where its glyphs landed, the shape it sits on, its contrast with what was drawn behind it and
// how much of it was drawn over later. Everything is read from the drawn pixels.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {
class Engine;
}

namespace legibility {

struct SeenText {
  std::string where;  // the label's object path, "systemWin/inTab_center/WinKill"
  std::string text;
  eng::Rect ink;      // pixels its glyphs touch
  eng::Rect owner;    // drawn bounds of the topmost shape under the middle of its ink (the screen if none)
  std::string ownerName;
  /// The contrast ratio (1..21) with what lies behind it, reached by 90 % of its glyph pixels.
  float contrast = 0;
  /// Share of its glyph pixels changed by what was drawn after it.
  float hidden = 0;
  /// A shape drawn on what it sits on, before it, that reaches into its ink (an icon, an arrow):
  /// its object path, or empty.
  std::string crowdedBy;
  /// Covered whole by a picture the size of what it sits on (a locked stage's lock over its
  /// number): the player is shown that picture in its place.
  bool replaced = false;
  /// False behind a veil or a screen drawn over the whole view: a window or a video is open
  /// over it and it is not meant to be read.
  bool foreground = true;
  /// Part of a locked button (its collider off, its handler set) dimmed by a veil laid over it.
  bool underLockedVeil = false;
};

/// The WCAG contrast ratio of two opaque colours, 1..21.
float ContrastRatio(eng::Color a, eng::Color b);
/// A packed frame pixel (0xAARRGGBB) as a colour.
eng::Color Unpacked(std::uint32_t argb);

class FrameProbe {
 public:
  FrameProbe(int width = 1280, int height = 720);
  ~FrameProbe();
  FrameProbe(const FrameProbe&) = delete;
  FrameProbe& operator=(const FrameProbe&) = delete;

  /// Empty when the canvas works, else what failed.
  const std::string& error() const { return error_; }
  eng::Vec2 size() const;
  /// Draws the engine's current frame and reports its texts in drawing order.
  std::vector<SeenText> Look(eng::Engine& engine);
  /// From the next Look on, notes the pixels drawn by every drawable whose object path holds
  /// `pathPart` ("HandTutorial"): what the player sees of them.
  void Watch(std::string pathPart);
  /// The box of the pixels the watched drawables whose path holds `pathPart` changed in the last
  /// frame looked at; empty (zero size) when they drew nothing.
  eng::Rect Ink(const std::string& pathPart) const;
  /// Share 0..1 of the pixels of `box` the watched drawables changed in the last frame.
  float Covered(const eng::Rect& box) const;
  /// Whether a drawable of the object at `path` ("a/b/c") or under it was drawn in front in the
  /// last frame: not behind the veil of a window or dialog open over it.
  bool InFront(const std::string& path) const;
  /// The last frame drawn, row by row from the top, 0xAARRGGBB.
  const std::vector<std::uint32_t>& frame() const;
  /// The colour of pixel (x, y) of the last frame drawn (opaque black outside it).
  eng::Color Pixel(int x, int y) const;
  /// Writes the last frame drawn as a PNG.
  bool SavePng(const std::string& path) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string error_;
};

}  // namespace legibility
