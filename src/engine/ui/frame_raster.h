#pragma once
// FrameRaster: draws the canvas's triangles and text masks straight into a frame of ARGB8888
// pixels in memory, one scanline span at a time.
//
// Coverage follows the usual pixel-centre rule: a pixel is filled when its centre (x + 0.5,
// y + 0.5) lies inside the triangle, centres on a left or top edge count, on a right or bottom
// edge do not, so triangles sharing an edge (fans, quads) never paint a pixel twice or leave a
// gap. Opaque spans of one colour are plain fills; translucent ones blend in 8-bit integers
// (dst = src * a + dst * (1 - a)); colours and alpha are interpolated across the triangle.
// The frame's own alpha stays opaque: it is the picture the window shows.
//
// Most of a battle frame is fans of thin triangles (every circle, capsule limb and rounded
// button); one colour and convex, a fan is drawn as its outline polygon, one span a row, and so
// is a pair of one-colour triangles that make a convex quad whatever order their corners come
// in. Every edge's x at a row centre is worked out the one way, from its upper end, so these
// give the pixels of their triangles to the bit; the painter can hand such fans over whole (Fan),
// saving their triangles. Spans of one colour fill or blend eight pixels a step where the
// processor has AVX2 (checked once at start), four with SSE2: the same numbers either way.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/canvas.h"
#include "engine/core/math.h"

namespace eng {

class FrameRaster {
 public:
  /// Draws into `pixels` (not owned): `width` x `height`, rows `pitch` pixels apart.
  void Attach(std::uint32_t* pixels, int width, int height, int pitch);
  void Detach() { pixels_ = nullptr; }
  bool attached() const { return pixels_ != nullptr; }

  /// Every pixel set to `argb` (its alpha forced opaque).
  void Fill(std::uint32_t argb);
  /// Like Fill, but each row is filled only when something first draws on it without covering
  /// it whole and opaque, or at Resolve: a sky that covers the background saves the fill.
  void Clear(std::uint32_t argb);
  /// Fills the rows Clear left that nothing has drawn on; call before reading the pixels.
  void Resolve();
  /// Fills every group of three vertices (positions in pixels, colours interpolated), in order.
  void Triangles(std::span<const Vertex> vertices);
  /// The fan of triangles (centre, rim[i], rim[i + 1]) of one colour, the closing one from the
  /// last rim point to the first when `closed`, drawn as the one polygon Triangles would make of
  /// it; false (nothing drawn) when Triangles would not: those triangles should go there.
  bool Fan(Vec2 centre, std::span<const Vec2> rim, bool closed, Color color);
  /// Blends `color` through an 8-bit coverage mask of `w` x `h` (rows `stride` bytes apart)
  /// stretched over `dst` (pixels), turned `degrees` counter-clockwise on screen around `pivot`
  /// (pixels); nearest sampling. `extents`, when given, holds two numbers a mask row: its first
  /// column with coverage and the one past its last (equal: a bare row); the rest is skipped.
  void Mask(const std::uint8_t* mask, int w, int h, int stride, Rect dst, Color color, float degrees, Vec2 pivot,
            const std::uint16_t* extents = nullptr);
  /// The `extents` of a mask for Mask, two a row, into `out` (2 * h numbers).
  static void MaskExtents(const std::uint8_t* mask, int w, int h, int stride, std::uint16_t* out);

  /// Pixels written since the last ResetStats (fills and blends; a measure of overdraw).
  std::uint64_t pixelsWritten() const { return written_; }
  void ResetStats() { written_ = 0; }

  /// The 8-bit channel value of a colour component 0..1, as every back end rounds it.
  static std::uint8_t Byte(float v);

 private:
  void Triangle(const Vertex& a, const Vertex& b, const Vertex& c);
  /// Draws the fan at the start of `v` as one polygon when it is flat and convex; the number of
  /// its triangles, or 0 (nothing drawn).
  std::size_t FlatConvexFan(std::span<const Vertex> v);
  /// With the fan's rim in fan_ (its n triangles' n + 1 points): draws its outline when convex.
  bool ConvexFanOutline(int n, Vec2 centre, Color color);
  /// Draws the two triangles of `v` (six vertices) as one quad when they are flat, share an edge
  /// and make a convex quad; whether it did.
  bool FlatQuad(std::span<const Vertex> v);
  void ConvexPolygon(int count, Color color);

  static constexpr std::size_t kMaxFan = 160;
  // An outline of up to kMaxFan + 2 points, its first two again, and room to read four past.
  Vec2 fan_[kMaxFan + 8];
  float slopes_[kMaxFan + 8];  // ConvexPolygon: each outline edge's dx / dy
  std::vector<float> chainA_, chainB_;  // ConvexPolygon: the chains' x at each row centre
  std::vector<int> lefts_, rights_;     // ConvexPolygon: each row's span
  std::uint32_t* pixels_ = nullptr;
  int width_ = 0, height_ = 0, pitch_ = 0;
  std::uint64_t written_ = 0;
  std::vector<int> columns_;            // Mask: the source column of each pixel of a row
  std::vector<std::uint8_t> coverage_;  // Mask: a row's coverage, pixel by pixel
  std::vector<std::uint8_t> pending_;  // per row: still owes the Clear colour
  std::uint32_t clear_ = 0;
  int pendingRows_ = 0;
  bool anyPending_ = false;

  /// Before drawing [x0, x1) of row y: pays the row's pending Clear unless the span is opaque
  /// and covers the whole row.
  void Touch(int y, int x0, int x1, bool opaque) {
    if (anyPending_ && pending_[static_cast<std::size_t>(y)]) Settle(y, x0, x1, opaque);
  }
  void Settle(int y, int x0, int x1, bool opaque);
};

}  // namespace eng
