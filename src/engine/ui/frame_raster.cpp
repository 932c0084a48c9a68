#include "engine/ui/frame_raster.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define WB_RASTER_AVX2 1
#endif

namespace eng {
namespace {

constexpr std::uint32_t kOpaque = 0xff000000u;

std::uint32_t Pack(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return kOpaque | r << 16 | g << 8 | b; }

// The smallest integer >= v, for v already clamped to a frame's range (truncation already rounds
// negative values up).
int Ceil(float v) {
  const int t = static_cast<int>(v);
  return t + (v > static_cast<float>(t) ? 1 : 0);
}

#if defined(WB_RASTER_AVX2)
// SSE2 is all an x86-64 build may assume; the machines that have AVX2 (most) fill and blend eight
// pixels a step, with the very same 16-bit arithmetic: fewer, wider stores leave fewer loop ends
// to mispredict on the short spans most shapes are made of.
const bool kAvx2 = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();
#endif

// An opaque span. Most are a few dozen pixels of random length, where a general fill spends
// more on mispredicted loop ends than on storing: here the ends are two overlapping stores.
#if defined(WB_RASTER_AVX2)
// FillSpan of 8 pixels or more, eight a store.
__attribute__((target("avx2"))) void FillSpan8(std::uint32_t* p, int n, std::uint32_t argb) {
  const __m256i v = _mm256_set1_epi32(static_cast<int>(argb));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + n - 8), v);
  for (int i = 8; i < n - 8; i += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + i), v);
}
#endif

void FillSpan(std::uint32_t* p, int n, std::uint32_t argb) {
#if defined(WB_RASTER_AVX2)
  if (n >= 8 && kAvx2) return FillSpan8(p, n, argb);
#endif
#if defined(__SSE2__)
  if (n < 4) {
    if (n <= 0) return;
    p[0] = argb;  // with the next two, every index of 1..3 pixels
    p[n - 1] = argb;
    p[n >> 1] = argb;
    return;
  }
  const __m128i v = _mm_set1_epi32(static_cast<int>(argb));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p + n - 4), v);
  for (int i = 4; i < n - 4; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), v);
#else
  std::fill_n(p, n, argb);
#endif
}

// x / 255 rounded, for x = c * a + 128 with c, a <= 255 (exact over that range).
std::uint32_t Div255(std::uint32_t x) { return (x + (x >> 8)) >> 8; }

// One destination pixel under a source already multiplied by its alpha (plus 128): the three
// channels are d * (255 - a) + s * a, rounded by 255.
std::uint32_t BlendPixel(std::uint32_t d, std::uint32_t sr, std::uint32_t sg, std::uint32_t sb, std::uint32_t inv) {
  const std::uint32_t r = Div255(((d >> 16) & 255) * inv + sr);
  const std::uint32_t g = Div255(((d >> 8) & 255) * inv + sg);
  const std::uint32_t b = Div255((d & 255) * inv + sb);
  return Pack(r, g, b);
}

#if defined(WB_RASTER_AVX2)
// BlendSpan's first n - n % 8 pixels, eight at a time; the number done.
__attribute__((target("avx2"))) int BlendSpan8(std::uint32_t* p, int n, std::uint32_t sr, std::uint32_t sg,
                                                std::uint32_t sb, std::uint32_t inv) {
  const auto lane = [](std::uint32_t v) { return static_cast<short>(static_cast<std::uint16_t>(v)); };
  const __m256i vinv = _mm256_set1_epi16(lane(inv));
  const __m256i vs = _mm256_setr_epi16(lane(sb), lane(sg), lane(sr), 0, lane(sb), lane(sg), lane(sr), 0, lane(sb),
                                       lane(sg), lane(sr), 0, lane(sb), lane(sg), lane(sr), 0);
  const __m256i zero = _mm256_setzero_si256(), opaque = _mm256_set1_epi32(static_cast<int>(kOpaque));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i* q = reinterpret_cast<__m256i*>(p + i);
    const __m256i d = _mm256_loadu_si256(q);
    __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), vinv), vs);
    __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), vinv), vs);
    lo = _mm256_srli_epi16(_mm256_add_epi16(lo, _mm256_srli_epi16(lo, 8)), 8);
    hi = _mm256_srli_epi16(_mm256_add_epi16(hi, _mm256_srli_epi16(hi, 8)), 8);
    _mm256_storeu_si256(q, _mm256_or_si256(_mm256_packus_epi16(lo, hi), opaque));
  }
  return i;
}
#endif

#if defined(WB_RASTER_AVX2)
// x / 255 rounded in each 16-bit lane, for x = c * a + 128 as in Div255.
__attribute__((target("avx2"), always_inline)) inline __m256i Div255Lanes(__m256i x) {
  return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

// Mask's blend of a row's first n - n % 8 pixels, eight a step (as its four-pixel steps do it);
// the number done.
__attribute__((target("avx2"))) int MaskSpan8(std::uint32_t* row, const std::uint8_t* cov, int n, std::uint32_t cr,
                                               std::uint32_t cg, std::uint32_t cb, std::uint32_t ca) {
  const __m256i zero = _mm256_setzero_si256(), round = _mm256_set1_epi16(128), full = _mm256_set1_epi16(255);
  const __m256i alpha = _mm256_set1_epi16(static_cast<short>(ca));
  const auto c = [](std::uint32_t v) { return static_cast<short>(v); };
  const __m256i colour = _mm256_setr_epi16(c(cb), c(cg), c(cr), 0, c(cb), c(cg), c(cr), 0, c(cb), c(cg), c(cr), 0,
                                           c(cb), c(cg), c(cr), 0);
  const __m256i opaque = _mm256_set1_epi32(static_cast<int>(kOpaque));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t eight;
    std::memcpy(&eight, cov + i, 8);
    if (eight == 0) continue;
    // Each pixel's coverage in its four bytes, pixels 0-3 in the low half and 4-7 in the high,
    // so the 16-bit unpacking pairs them with their pixels as it does the frame's.
    const __m128i m = _mm_cvtsi64_si128(static_cast<long long>(eight));
    const __m128i twice = _mm_unpacklo_epi8(m, m);
    const __m256i w = _mm256_setr_m128i(_mm_unpacklo_epi8(twice, twice), _mm_unpackhi_epi8(twice, twice));
    const __m256i mlo = _mm256_unpacklo_epi8(w, zero), mhi = _mm256_unpackhi_epi8(w, zero);
    const __m256i alo = Div255Lanes(_mm256_add_epi16(_mm256_mullo_epi16(mlo, alpha), round));
    const __m256i ahi = Div255Lanes(_mm256_add_epi16(_mm256_mullo_epi16(mhi, alpha), round));
    const __m256i bare = _mm256_packs_epi16(_mm256_cmpeq_epi16(alo, zero), _mm256_cmpeq_epi16(ahi, zero));
    __m256i* q = reinterpret_cast<__m256i*>(row + i);
    const __m256i d = _mm256_loadu_si256(q);
    const __m256i lo = Div255Lanes(_mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero),
                                                                                   _mm256_sub_epi16(full, alo)),
                                                                 _mm256_mullo_epi16(colour, alo)),
                                               round));
    const __m256i hi = Div255Lanes(_mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero),
                                                                                   _mm256_sub_epi16(full, ahi)),
                                                                 _mm256_mullo_epi16(colour, ahi)),
                                               round));
    const __m256i out = _mm256_or_si256(_mm256_packus_epi16(lo, hi), opaque);
    _mm256_storeu_si256(q, _mm256_or_si256(_mm256_and_si256(bare, d), _mm256_andnot_si256(bare, out)));
  }
  return i;
}
#endif

void BlendSpan(std::uint32_t* p, int n, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
  const std::uint32_t inv = 255 - a, sr = r * a + 128, sg = g * a + 128, sb = b * a + 128;
  int i = 0;
#if defined(WB_RASTER_AVX2)
  if (n >= 8 && kAvx2) i = BlendSpan8(p, n, sr, sg, sb, inv);
#endif
#if defined(__SSE2__)
  // Four pixels at a time in 16-bit lanes (B, G, R, A per pixel, as ARGB8888 sits in memory).
  const auto lane = [](std::uint32_t v) { return static_cast<short>(static_cast<std::uint16_t>(v)); };
  const __m128i vinv = _mm_set1_epi16(lane(inv));
  const __m128i vs = _mm_setr_epi16(lane(sb), lane(sg), lane(sr), 0, lane(sb), lane(sg), lane(sr), 0);
  const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
  const auto blend = [&](__m128i d) {
    __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), vinv), vs);
    __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), vinv), vs);
    lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
    hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
    return _mm_or_si128(_mm_packus_epi16(lo, hi), opaque);
  };
  for (; i + 4 <= n; i += 4) {
    __m128i* q = reinterpret_cast<__m128i*>(p + i);
    _mm_storeu_si128(q, blend(_mm_loadu_si128(q)));
  }
  if (i < n && n >= 4) {
    // The last one to three pixels: the four ending the span, the ones already blended kept.
    __m128i* q = reinterpret_cast<__m128i*>(p + n - 4);
    const __m128i d = _mm_loadu_si128(q);
    const __m128i done = _mm_cmplt_epi32(_mm_setr_epi32(0, 1, 2, 3), _mm_set1_epi32(4 - (n - i)));
    _mm_storeu_si128(q, _mm_or_si128(_mm_and_si128(done, d), _mm_andnot_si128(done, blend(d))));
    return;
  }
#endif
  for (; i < n; ++i) p[i] = BlendPixel(p[i], sr, sg, sb, inv);
}

// A colour channel across a span in 16.16 fixed point, from its value at the first pixel
// centre to its value at the last, both clamped to 0..255 so the steps in between stay in range.
struct Ramp {
  std::int32_t value, step;
};

Ramp MakeRamp(float first, float last, int n) {
  const float f = std::clamp(first, 0.0f, 255.0f), l = std::clamp(last, 0.0f, 255.0f);
  const float step = n > 1 ? (l - f) / static_cast<float>(n - 1) : 0.0f;
  return {static_cast<std::int32_t>(f * 65536.0f), static_cast<std::int32_t>(step * 65536.0f)};
}

void GradientSpan(std::uint32_t* p, int n, Ramp r, Ramp g, Ramp b, Ramp a) {
  int i = 0;
#if defined(__SSE2__)
  // Two pixels a step, each as B, G, R, A in 16-bit lanes of 8.8 fixed point; the source's own
  // alpha weighs it: d * (255 - a) + s * a, rounded by 255, exact as in BlendPixel.
  const auto lane = [](std::int32_t v) { return static_cast<short>(static_cast<std::uint16_t>(v >> 8)); };
  __m128i value = _mm_setr_epi16(lane(b.value), lane(g.value), lane(r.value), lane(a.value), lane(b.value + b.step),
                                 lane(g.value + g.step), lane(r.value + r.step), lane(a.value + a.step));
  const __m128i step = _mm_setr_epi16(lane(2 * b.step), lane(2 * g.step), lane(2 * r.step), lane(2 * a.step),
                                      lane(2 * b.step), lane(2 * g.step), lane(2 * r.step), lane(2 * a.step));
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), round = _mm_set1_epi16(128);
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
  for (; i + 2 <= n; i += 2) {
    const __m128i s = _mm_srli_epi16(value, 8);
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
    const __m128i d = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + i)), zero);
    __m128i x = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s, alpha), _mm_mullo_epi16(d, _mm_sub_epi16(full, alpha))),
                              round);
    x = _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p + i), _mm_or_si128(_mm_packus_epi16(x, zero), opaque));
    value = _mm_add_epi16(value, step);
  }
  const std::int32_t done = i;
  r.value += r.step * done, g.value += g.step * done, b.value += b.step * done, a.value += a.step * done;
#endif
  for (; i < n; ++i) {
    const auto ai = static_cast<std::uint32_t>(a.value >> 16);
    const auto ri = static_cast<std::uint32_t>(r.value >> 16), gi = static_cast<std::uint32_t>(g.value >> 16),
               bi = static_cast<std::uint32_t>(b.value >> 16);
    if (ai >= 255)
      p[i] = Pack(ri, gi, bi);
    else if (ai > 0)
      p[i] = BlendPixel(p[i], ri * ai + 128, gi * ai + 128, bi * ai + 128, 255 - ai);
    r.value += r.step, g.value += g.step, b.value += b.step, a.value += a.step;
  }
}

struct Corner {
  float x, y;
  float c[4];  // r, g, b, a in 0..255 steps
};

}  // namespace

std::uint8_t FrameRaster::Byte(float v) {
  return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void FrameRaster::Attach(std::uint32_t* pixels, int width, int height, int pitch) {
  // A row each and four past the last (the steps of four run over); sized once, not per frame.
  const std::size_t rows = static_cast<std::size_t>(std::max(height, 0)) + 8;
  for (auto* v : {&chainA_, &chainB_})
    if (v->size() < rows) v->resize(rows);
  for (auto* v : {&lefts_, &rights_})
    if (v->size() < rows) v->resize(rows);
  pixels_ = pixels;
  width_ = width;
  height_ = height;
  pitch_ = pitch;
  anyPending_ = false;
}

void FrameRaster::Clear(std::uint32_t argb) {
  if (!pixels_) return;
  pending_.assign(static_cast<std::size_t>(height_), 1);
  pendingRows_ = height_;
  clear_ = argb | kOpaque;
  anyPending_ = true;
}

void FrameRaster::Settle(int y, int x0, int x1, bool opaque) {
  pending_[static_cast<std::size_t>(y)] = 0;
  anyPending_ = --pendingRows_ > 0;  // once the sky has covered every row, Touch asks no more
  if (opaque && x0 <= 0 && x1 >= width_) return;
  FillSpan(pixels_ + static_cast<std::ptrdiff_t>(y) * pitch_, width_, clear_);
  written_ += static_cast<std::uint64_t>(width_);
}

void FrameRaster::Resolve() {
  if (!anyPending_ || !pixels_) return;
  for (int y = 0; y < height_; ++y)
    if (pending_[static_cast<std::size_t>(y)]) Settle(y, 0, 0, false);
  anyPending_ = false;
}


void FrameRaster::Fill(std::uint32_t argb) {
  if (!pixels_) return;
  anyPending_ = false;
  for (int y = 0; y < height_; ++y)
    FillSpan(pixels_ + static_cast<std::ptrdiff_t>(y) * pitch_, width_, argb | kOpaque);
  written_ += static_cast<std::uint64_t>(width_) * static_cast<std::uint64_t>(height_);
}

namespace {

float Turn(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x); }

}  // namespace

void FrameRaster::Triangles(std::span<const Vertex> v) {
  if (!pixels_) return;
  std::size_t i = 0;
  while (i + 2 < v.size()) {
    const std::size_t n = FlatConvexFan(v.subspan(i));
    if (n >= 2) {
      i += 3 * n;
      continue;
    }
    if (i + 5 < v.size() && FlatQuad(v.subspan(i, 6))) {
      i += 6;
      continue;
    }
    Triangle(v[i], v[i + 1], v[i + 2]);
    i += 3;
  }
}

bool FrameRaster::FlatQuad(std::span<const Vertex> v) {
  // Two triangles of one colour sharing an edge, in whatever order their corners come (the
  // painter's polygons are cut into such pairs): turned into a fan of two around a shared corner,
  // which draws them as one quad when it is convex, or tells they are not.
  for (std::size_t k = 1; k < 6; ++k)
    if (!(v[k].color == v[0].color)) return false;
  int shared[3] = {-1, -1, -1};  // per corner of the first triangle, the second's corner there
  int count = 0;
  for (int p = 0; p < 3; ++p)
    for (int q = 0; q < 3; ++q)
      if (v[static_cast<std::size_t>(p)].position == v[static_cast<std::size_t>(3 + q)].position) {
        if (shared[p] < 0) ++count;
        shared[p] = q;
      }
  if (count != 2) return false;
  const int lone = shared[0] < 0 ? 0 : shared[1] < 0 ? 1 : 2;  // the first triangle's own corner
  const int a = (lone + 1) % 3, b = (lone + 2) % 3;
  const int other = 3 - shared[a] - shared[b];  // the second triangle's own corner
  if (other < 0 || other > 2 || shared[a] == shared[b]) return false;
  const Vertex fan[6] = {v[static_cast<std::size_t>(a)], v[static_cast<std::size_t>(lone)],
                         v[static_cast<std::size_t>(b)], v[static_cast<std::size_t>(a)],
                         v[static_cast<std::size_t>(b)], v[static_cast<std::size_t>(3 + other)]};
  return FlatConvexFan(fan) == 2;
}

std::size_t FrameRaster::FlatConvexFan(std::span<const Vertex> v) {
  // Circles, capsules and rounded boxes come as fans of thin triangles around one centre, each
  // spanning most of the shape's rows for a few pixels. One colour and convex: their union is
  // the outline's polygon, drawn as one span a row. Its outer edges are the fan's own, worked
  // out the same way, so the pixels are the triangles' exactly.
  const Vertex& centre = v[0];
  std::size_t n = 0;
  // The painter gives a shape's vertices one colour value: exact equality finds them.
#if defined(__SSE2__)
  // The same float comparisons four at a time (NaN unequal, -0 equal to 0), one branch a triangle.
  static_assert(sizeof(Vertex) == 24 && offsetof(Vertex, color) == 8);
  const auto colour = [](const Vertex& x) { return _mm_loadu_ps(&x.color.r); };
  const auto place = [](const Vec2& p) {
    return _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&p.x)));
  };
  const __m128 ink = colour(centre), at = place(centre.position);
  for (; 3 * n + 2 < v.size() && n < kMaxFan; ++n) {
    const Vertex* t = &v[3 * n];
    const __m128 same = _mm_and_ps(_mm_and_ps(_mm_cmpeq_ps(colour(t[0]), ink), _mm_cmpeq_ps(colour(t[1]), ink)),
                                   _mm_cmpeq_ps(colour(t[2]), ink));
    // x, y of the centre and of the rim point the last triangle ended on (the first has none).
    const __m128 joined = _mm_cmpeq_ps(_mm_unpacklo_ps(place(t[0].position), place(t[1].position)),
                                       _mm_unpacklo_ps(at, place(n > 0 ? t[-1].position : t[1].position)));
    const int first = n > 0 ? 0 : 10;
    if ((_mm_movemask_ps(same) & (_mm_movemask_ps(joined) | first)) != 15) break;
  }
#else
  while (3 * n + 2 < v.size() && n < kMaxFan) {
    const Vertex* t = &v[3 * n];
    if (!(t[0].position == centre.position) || !(t[0].color == centre.color) || !(t[1].color == centre.color) ||
        !(t[2].color == centre.color))
      break;
    if (n > 0 && !(t[1].position == v[3 * n - 1].position)) break;
    ++n;
  }
#endif
  if (n < 2) return 0;  // two: a quad (rectangles, thick lines)
  fan_[0] = v[1].position;
  for (std::size_t k = 0; k < n; ++k) fan_[k + 1] = v[3 * k + 2].position;
  return ConvexFanOutline(static_cast<int>(n), centre.position, centre.color) ? n : 0;
}

bool FrameRaster::Fan(Vec2 centre, std::span<const Vec2> rim, bool closed, Color color) {
  if (!pixels_) return true;
  // Exactly the fans the triangle path would find in these triangles: one colour (NaN never
  // matches), every point finite (NaN breaks the chain there), at most kMaxFan triangles.
  const std::size_t n = closed ? rim.size() : rim.size() - (rim.empty() ? 0 : 1);
  if (n < 2 || n > kMaxFan || rim.size() > kMaxFan + 1) return false;
  if (!(color == color) || !(centre == centre)) return false;
  bool finite = true;
  for (std::size_t k = 0; k < rim.size(); ++k) {
    const Vec2 p = rim[k];
    finite &= (p.x - p.x == 0.0f) & (p.y - p.y == 0.0f);
    fan_[k] = p;
  }
  if (!finite) return false;
  if (closed) fan_[n] = rim[0];
  return ConvexFanOutline(static_cast<int>(n), centre, color);
}

bool FrameRaster::ConvexFanOutline(int n, Vec2 centre, Color color) {
  // The outline: closed fans (the last edge ends on the first rim point) leave the centre out.
  int count = n + 1;
  if (fan_[count - 1] == fan_[0])
    --count;
  else
    fan_[count++] = centre;
  // Convex and simple: every turn one way (or straight), y reversing only twice around the
  // outline (a star or a doubled loop turns one way too), and every fan triangle the same way
  // round (the centre inside).
  // Branch-free: the turns' signs are gathered and judged once at the end.
  // The outline's first two points again past its end, so its corners need no wrapping.
  bool pos = false, neg = false;
  int yTurns = 0, lastDir = 0;
  const Vec2 c0 = centre;
  fan_[count] = fan_[0];
  fan_[count + 1] = fan_[1];
  const auto corner = [&](int k) {
    const Vec2 a = fan_[k], b = fan_[k + 1], c = fan_[k + 2];
    const float turn = Turn(a, b, c);
    pos |= turn > 0, neg |= turn < 0;
    const float dy = b.y - a.y;
    const int dir = (dy > 0) - (dy < 0);
    yTurns += (dir != 0) & (lastDir != 0) & (dir != lastDir);
    lastDir = dir != 0 ? dir : lastDir;
  };
  for (int k = 0; k < n; ++k) {  // the outline's first n edges are the fan triangles' rims
    corner(k);
    const float own = Turn(c0, fan_[k], fan_[k + 1]);
    pos |= own > 0, neg |= own < 0;
  }
  for (int k = n; k < count; ++k) corner(k);
  if (pos == neg || yTurns > 2) return false;  // both ways round, or flat
  ConvexPolygon(count, color);
  return true;
}

void FrameRaster::ConvexPolygon(int count, Color color) {
  // The top and bottom vertices (the first of equals) and whether every vertex is finite (v - v
  // is 0 only for finite v), in one pass with the extremes kept in registers.
  int top = 0, bottom = 0;
  float yTop = fan_[0].y, yBottom = yTop;
  bool finite = fan_[0].x - fan_[0].x == 0.0f && yTop - yTop == 0.0f;
  for (int k = 1; k < count; ++k) {
    const float x = fan_[k].x, y = fan_[k].y;
    finite &= (x - x == 0.0f) & (y - y == 0.0f);
    if (y < yTop) yTop = y, top = k;
    if (y > yBottom) yBottom = y, bottom = k;
  }
  if (!finite) return;
  const int y0 = std::max(0, static_cast<int>(std::ceil(std::max(yTop - 0.5f, -1.0f))));
  const int y1 = std::min(height_, static_cast<int>(std::ceil(std::min(yBottom - 0.5f, static_cast<float>(height_)))));
  if (y0 >= y1) return;
  const std::uint32_t cr = Byte(color.r), cg = Byte(color.g), cb = Byte(color.b), ca = Byte(color.a);
  if (ca == 0) return;
  // Every edge's slope dx / dy, from vertex k to k + 1, four divisions at a time: one a vertex,
  // waited for, would hold up every run of rows. Walked the other way an edge has the very same
  // slope (both differences change sign, exactly).
  float* slopes = slopes_;
#if defined(__SSE2__)
  for (int k = 0; k < count; k += 4) {
    const __m128 p01 = _mm_loadu_ps(&fan_[k].x), p23 = _mm_loadu_ps(&fan_[k + 2].x);
    const __m128 q01 = _mm_loadu_ps(&fan_[k + 1].x), q23 = _mm_loadu_ps(&fan_[k + 3].x);
    const __m128 px = _mm_shuffle_ps(p01, p23, 0x88), py = _mm_shuffle_ps(p01, p23, 0xdd);
    const __m128 qx = _mm_shuffle_ps(q01, q23, 0x88), qy = _mm_shuffle_ps(q01, q23, 0xdd);
    _mm_storeu_ps(slopes + k, _mm_div_ps(_mm_sub_ps(qx, px), _mm_sub_ps(qy, py)));
  }
#else
  for (int k = 0; k < count; ++k) slopes[k] = (fan_[k + 1].x - fan_[k].x) / (fan_[k + 1].y - fan_[k].y);
#endif
  // The two chains from the top vertex down to the bottom one. Each row takes a chain's x from the
  // edge its centre lies on (from that edge's upper end, with the slope the triangles use). Edge
  // by edge a chain's x is worked out four rows at a time and stored, the last four running past
  // the edge's rows into the next edge's, which overwrites them: a chain of short edges (every
  // circle) costs no run of rows of its own per edge, only the rows.
  const float h = static_cast<float>(height_);
  const int rows = y1 - y0;
  for (int side = 0; side < 2; ++side) {
    const int step = side == 0 ? 1 : -1;
    float* out = (side == 0 ? chainA_.data() : chainB_.data()) - y0;  // by row
    int at = top;
    for (int guard = 0; guard < count && at != bottom; ++guard) {
      const int to = at + step == count ? 0 : at + step < 0 ? count - 1 : at + step;
      const Vec2 up = fan_[at], down = fan_[to];
      const int edge = step > 0 ? at : to;
      at = to;
      // The rows whose centres lie in [up.y, down.y), as far as they are drawn.
      const int r0 = std::max(y0, Ceil(std::clamp(up.y - 0.5f, -1.0f, h)));
      const int r1 = std::min(y1, Ceil(std::clamp(down.y - 0.5f, -1.0f, h)));
      if (r1 <= r0) continue;
      const float slope = slopes[edge];  // down.y > up.y: the edge has rows
#if defined(__SSE2__)
      const __m128 ux = _mm_set1_ps(up.x), uy = _mm_set1_ps(up.y), us = _mm_set1_ps(slope), half = _mm_set1_ps(0.5f);
      __m128i row = _mm_setr_epi32(r0, r0 + 1, r0 + 2, r0 + 3);
      for (int r = r0; r < r1; r += 4, row = _mm_add_epi32(row, _mm_set1_epi32(4))) {
        const __m128 c = _mm_add_ps(_mm_cvtepi32_ps(row), half);
        _mm_storeu_ps(out + r, _mm_add_ps(ux, _mm_mul_ps(_mm_sub_ps(c, uy), us)));
      }
#else
      for (int r = r0; r < r1; ++r) out[r] = up.x + (static_cast<float>(r) + 0.5f - up.y) * slope;
#endif
      if (r1 == y1) break;
    }
  }
  // The span ends, four rows at a time, then the spans.
  int* lefts = lefts_.data();
  int* rights = rights_.data();
  const float* xa = chainA_.data();
  const float* xb = chainB_.data();
  const float w = static_cast<float>(width_);
#if defined(__SSE2__)
  {
    const __m128 half = _mm_set1_ps(0.5f), lo = _mm_set1_ps(-1.0f), hi = _mm_set1_ps(w);
    // std::min(p, q) is q < p ? q : p, std::clamp(v, l, h) is v < l ? l : h < v ? h : v: the
    // operands are in the order that gives the same answer for every input, NaN included.
    const auto ceil = [&](__m128 v) {
      v = _mm_min_ps(hi, _mm_max_ps(lo, _mm_sub_ps(v, half)));
      const __m128i t = _mm_cvttps_epi32(v);
      return _mm_sub_epi32(t, _mm_castps_si128(_mm_cmpgt_ps(v, _mm_cvtepi32_ps(t))));
    };
    for (int k = 0; k < rows; k += 4) {
      const __m128 a = _mm_loadu_ps(xa + k), b = _mm_loadu_ps(xb + k);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(lefts + k), ceil(_mm_min_ps(b, a)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(rights + k), ceil(_mm_max_ps(b, a)));
    }
  }
#else
  for (int k = 0; k < rows; ++k) {
    lefts[k] = Ceil(std::clamp(std::min(xa[k], xb[k]) - 0.5f, -1.0f, w));
    rights[k] = Ceil(std::clamp(std::max(xa[k], xb[k]) - 0.5f, -1.0f, w));
  }
#endif
  const std::uint32_t solid = Pack(cr, cg, cb);
  std::uint64_t written = 0;
  for (int k = 0; k < rows; ++k) {
    const int x0 = std::max(0, lefts[k]);
    const int x1 = std::min(width_, rights[k]);
    if (x0 >= x1) continue;
    const int y = y0 + k;
    std::uint32_t* line = pixels_ + static_cast<std::ptrdiff_t>(y) * pitch_ + x0;
    written += static_cast<std::uint64_t>(x1 - x0);
    Touch(y, x0, x1, ca == 255);
    if (ca == 255)
      FillSpan(line, x1 - x0, solid);
    else
      BlendSpan(line, x1 - x0, cr, cg, cb, ca);
  }
  written_ += written;
}

void FrameRaster::Triangle(const Vertex& va, const Vertex& vb, const Vertex& vc) {
  Corner k[3];
  const Vertex* in[3] = {&va, &vb, &vc};
  bool visible = false;
  for (int i = 0; i < 3; ++i) {
    const Vertex& v = *in[i];
    if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) return;
    k[i] = {v.position.x, v.position.y,
            {float(Byte(v.color.r)), float(Byte(v.color.g)), float(Byte(v.color.b)), float(Byte(v.color.a))}};
    visible = visible || k[i].c[3] > 0;
  }
  if (!visible) return;
  // Top, middle, bottom by y.
  if (k[1].y < k[0].y) std::swap(k[0], k[1]);
  if (k[2].y < k[1].y) std::swap(k[1], k[2]);
  if (k[1].y < k[0].y) std::swap(k[0], k[1]);
  const Corner &t = k[0], &m = k[1], &b = k[2];
  const float cross = (m.x - t.x) * (b.y - t.y) - (m.y - t.y) * (b.x - t.x);
  if (!(std::fabs(cross) > 1e-6f)) return;
  const int y0 = std::max(0, static_cast<int>(std::ceil(std::max(t.y - 0.5f, -1.0f))));
  const int y1 = std::min(height_, static_cast<int>(std::ceil(std::min(b.y - 0.5f, static_cast<float>(height_)))));
  if (y0 >= y1) return;
  // An edge's x at a row centre is always worked out from its upper end with the same slope,
  // so the two triangles that share it agree on it to the bit.
  const float longSlope = (b.x - t.x) / (b.y - t.y);
  const float topSlope = m.y > t.y ? (m.x - t.x) / (m.y - t.y) : 0.0f;
  const float bottomSlope = b.y > m.y ? (b.x - m.x) / (b.y - m.y) : 0.0f;
  const bool longOnLeft = cross > 0;

  bool flat = true;
  for (int ch = 0; ch < 4; ++ch) flat = flat && t.c[ch] == m.c[ch] && t.c[ch] == b.c[ch];
  float dx[4] = {}, dy[4] = {};
  if (!flat)
    for (int ch = 0; ch < 4; ++ch) {
      const float dm = m.c[ch] - t.c[ch], db = b.c[ch] - t.c[ch];
      dx[ch] = (dm * (b.y - t.y) - db * (m.y - t.y)) / cross;
      dy[ch] = (db * (m.x - t.x) - dm * (b.x - t.x)) / cross;
    }
  const auto cr = static_cast<std::uint32_t>(t.c[0]), cg = static_cast<std::uint32_t>(t.c[1]),
             cb = static_cast<std::uint32_t>(t.c[2]), ca = static_cast<std::uint32_t>(t.c[3]);
  const std::uint32_t solid = Pack(cr, cg, cb);
  const float w = static_cast<float>(width_);
  const bool opaque = t.c[3] == 255 && m.c[3] == 255 && b.c[3] == 255;

  // As in ConvexPolygon: the span ends of a run of rows first, four at a time with the steps of
  // the row-by-row rule, then the rows. The short edge is the top one above the middle vertex.
  constexpr int kBatch = 32;
  alignas(16) int lefts[kBatch], rights[kBatch];
  int batchAt = y0, batchEnd = y0;
  for (int y = y0; y < y1; ++y) {
    const float yc = static_cast<float>(y) + 0.5f;
    if (y == batchEnd) {
      const bool upper = yc < m.y;
      // The rows up to the middle vertex's, or to the bottom, whichever edge this row is on.
      int stop = y1;
      if (upper) {
        stop = y + 1;
        while (stop < y1 && stop - y < kBatch && static_cast<float>(stop) + 0.5f < m.y) ++stop;
      }
      batchAt = y;
      batchEnd = std::min(stop, y + kBatch);
      const float sx = upper ? t.x : m.x, sy = upper ? t.y : m.y, ss = upper ? topSlope : bottomSlope;
#if defined(__SSE2__)
      const __m128 lx = _mm_set1_ps(t.x), ly = _mm_set1_ps(t.y), ls = _mm_set1_ps(longSlope);
      const __m128 hx = _mm_set1_ps(sx), hy = _mm_set1_ps(sy), hs = _mm_set1_ps(ss);
      const __m128 half = _mm_set1_ps(0.5f), lo = _mm_set1_ps(-1.0f), hi = _mm_set1_ps(w);
      const auto ceil = [&](__m128 v) {  // std::clamp's operand order, NaN included
        v = _mm_min_ps(hi, _mm_max_ps(lo, _mm_sub_ps(v, half)));
        const __m128i i = _mm_cvttps_epi32(v);
        return _mm_sub_epi32(i, _mm_castps_si128(_mm_cmpgt_ps(v, _mm_cvtepi32_ps(i))));
      };
      __m128i row = _mm_setr_epi32(y, y + 1, y + 2, y + 3);
      for (int j = 0; j < batchEnd - y; j += 4, row = _mm_add_epi32(row, _mm_set1_epi32(4))) {
        const __m128 c = _mm_add_ps(_mm_cvtepi32_ps(row), half);
        const __m128 xLong = _mm_add_ps(lx, _mm_mul_ps(_mm_sub_ps(c, ly), ls));
        const __m128 xShort = _mm_add_ps(hx, _mm_mul_ps(_mm_sub_ps(c, hy), hs));
        _mm_store_si128(reinterpret_cast<__m128i*>(lefts + j), ceil(longOnLeft ? xLong : xShort));
        _mm_store_si128(reinterpret_cast<__m128i*>(rights + j), ceil(longOnLeft ? xShort : xLong));
      }
#else
      for (int j = 0; j < batchEnd - y; ++j) {
        const float c = static_cast<float>(y + j) + 0.5f;
        const float xLong = t.x + (c - t.y) * longSlope, xShort = sx + (c - sy) * ss;
        lefts[j] = Ceil(std::clamp((longOnLeft ? xLong : xShort) - 0.5f, -1.0f, w));
        rights[j] = Ceil(std::clamp((longOnLeft ? xShort : xLong) - 0.5f, -1.0f, w));
      }
#endif
    }
    const int x0 = std::max(0, lefts[y - batchAt]);
    const int x1 = std::min(width_, rights[y - batchAt]);
    if (x0 >= x1) continue;
    std::uint32_t* row = pixels_ + static_cast<std::ptrdiff_t>(y) * pitch_ + x0;
    const int n = x1 - x0;
    written_ += static_cast<std::uint64_t>(n);
    Touch(y, x0, x1, opaque);
    if (flat) {
      if (ca == 255)
        FillSpan(row, n, solid);
      else
        BlendSpan(row, n, cr, cg, cb, ca);
      continue;
    }
    const float fx = static_cast<float>(x0) + 0.5f - t.x, lx = static_cast<float>(x1 - 1) + 0.5f - t.x;
    const float fy = yc - t.y;
    Ramp ramp[4];
    bool even = true;  // one colour along the whole span (a vertical gradient, a short span)
    for (int ch = 0; ch < 4; ++ch) {
      ramp[ch] = MakeRamp(t.c[ch] + dx[ch] * fx + dy[ch] * fy, t.c[ch] + dx[ch] * lx + dy[ch] * fy, n);
      even = even && (ramp[ch].value >> 16) == ((ramp[ch].value + ramp[ch].step * (n - 1)) >> 16);
    }
    if (even) {
      const auto v = [&](int ch) { return static_cast<std::uint32_t>(ramp[ch].value >> 16); };
      if (v(3) == 255)
        FillSpan(row, n, Pack(v(0), v(1), v(2)));
      else if (v(3) > 0)
        BlendSpan(row, n, v(0), v(1), v(2), v(3));
      continue;
    }
    GradientSpan(row, n, ramp[0], ramp[1], ramp[2], ramp[3]);
  }
}

void FrameRaster::MaskExtents(const std::uint8_t* mask, int w, int h, int stride, std::uint16_t* out) {
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = mask + static_cast<std::ptrdiff_t>(y) * stride;
    int first = 0, end = w;
    while (first < w && row[first] == 0) ++first;
    while (end > first && row[end - 1] == 0) --end;
    if (first == w) first = end = 0;
    out[2 * y] = static_cast<std::uint16_t>(first);
    out[2 * y + 1] = static_cast<std::uint16_t>(end);
  }
}

void FrameRaster::Mask(const std::uint8_t* mask, int w, int h, int stride, Rect dst, Color color, float degrees,
                       Vec2 pivot, const std::uint16_t* extents) {
  if (!pixels_ || !mask || w <= 0 || h <= 0 || !(dst.w > 0) || !(dst.h > 0)) return;
  const std::uint32_t ca = Byte(color.a);
  if (ca == 0) return;
  const std::uint32_t cr = Byte(color.r), cg = Byte(color.g), cb = Byte(color.b);
  const float su = static_cast<float>(w) / dst.w, sv = static_cast<float>(h) / dst.h;
  const auto put = [&](std::uint32_t* p, std::uint32_t m) {
    const std::uint32_t a = Div255(m * ca + 128);
    if (a >= 255)
      *p = Pack(cr, cg, cb);
    else if (a > 0)
      *p = BlendPixel(*p, cr * a + 128, cg * a + 128, cb * a + 128, 255 - a);
  };
  const auto clampX = [&](float v) { return std::clamp(v, -1.0f, static_cast<float>(width_) + 1); };
  const auto clampY = [&](float v) { return std::clamp(v, -1.0f, static_cast<float>(height_) + 1); };
  if (std::fabs(degrees) < 0.01f) {
    const int x0 = std::max(0, static_cast<int>(std::ceil(clampX(dst.x - 0.5f))));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(clampX(dst.x + dst.w - 0.5f))));
    const int y0 = std::max(0, static_cast<int>(std::ceil(clampY(dst.y - 0.5f))));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(clampY(dst.y + dst.h - 0.5f))));
    if (x0 >= x1) return;
    const int n = x1 - x0;
    // Every row samples the same columns (16.16 fixed point): worked out once.
    if (columns_.size() < static_cast<std::size_t>(n)) columns_.resize(static_cast<std::size_t>(width_));
    if (coverage_.size() < static_cast<std::size_t>(n) + 4) coverage_.resize(static_cast<std::size_t>(width_) + 4);
    {
      std::int64_t u = static_cast<std::int64_t>((static_cast<float>(x0) + 0.5f - dst.x) * su * 65536.0f);
      const auto du = static_cast<std::int64_t>(su * 65536.0f);
      for (int i = 0; i < n; ++i, u += du)
        columns_[static_cast<std::size_t>(i)] = static_cast<int>(std::min<std::int64_t>(w - 1, u >> 16));
    }
    // One step a column (a line drawn at its font's own size): the mask's row is read in place.
    const int* col = columns_.data();
    const bool inPlace = col[n - 1] - col[0] == n - 1;
    for (int y = y0; y < y1; ++y) {
      const int v = std::min(h - 1, static_cast<int>((static_cast<float>(y) + 0.5f - dst.y) * sv));
      const std::uint8_t* src = mask + static_cast<std::ptrdiff_t>(v) * stride;
      // The pixels whose columns have coverage: a line's box is mostly bare, above the capitals,
      // below the baseline and between words. The columns only grow along the row.
      int first = 0, end = n;
      if (extents) {
        const int lo = extents[2 * v], hi = extents[2 * v + 1];
        if (lo >= hi) continue;
        first = static_cast<int>(std::lower_bound(col, col + n, lo) - col);
        end = static_cast<int>(std::lower_bound(col + first, col + n, hi) - col);
        if (first >= end) continue;
      }
      std::uint32_t* row = pixels_ + static_cast<std::ptrdiff_t>(y) * pitch_ + x0 + first;
      Touch(y, x0 + first, x0 + end, false);
      const std::uint8_t* cov = coverage_.data();
      if (inPlace) {
        cov = src + col[first];
      } else {
        // Gathered four at a time into one word: the blend below reads words, and a word made of
        // four byte stores would keep it waiting for them.
        std::uint8_t* out = coverage_.data();
        const int* c = col + first;
        int i = 0;
        for (; i + 4 <= end - first; i += 4) {
          const std::uint32_t four = static_cast<std::uint32_t>(src[c[i]]) | static_cast<std::uint32_t>(src[c[i + 1]]) << 8 |
                                     static_cast<std::uint32_t>(src[c[i + 2]]) << 16 |
                                     static_cast<std::uint32_t>(src[c[i + 3]]) << 24;
          std::memcpy(out + i, &four, 4);
        }
        for (; i < end - first; ++i) out[i] = src[c[i]];
      }
      const int span = end - first;
      written_ += static_cast<std::uint64_t>(span);
      int i = 0;
#if defined(WB_RASTER_AVX2)
      if (span >= 8 && kAvx2) i = MaskSpan8(row, cov, span, cr, cg, cb, ca);
#endif
#if defined(__SSE2__)
      // Four pixels a step, each with its own alpha; most of a line's box is bare, so steps of
      // empty coverage are skipped, and bare pixels inside a step are kept as they were.
      const __m128i zero = _mm_setzero_si128(), round = _mm_set1_epi16(128), full = _mm_set1_epi16(255);
      const __m128i alpha = _mm_set1_epi16(static_cast<short>(ca));
      const __m128i colour = _mm_setr_epi16(static_cast<short>(cb), static_cast<short>(cg), static_cast<short>(cr), 0,
                                            static_cast<short>(cb), static_cast<short>(cg), static_cast<short>(cr), 0);
      const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
      const auto div255 = [](__m128i x) { return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8); };
      for (; i + 4 <= span; i += 4) {
        std::uint32_t four;
        std::memcpy(&four, cov + i, 4);
        if (four == 0) continue;
        __m128i m = _mm_cvtsi32_si128(static_cast<int>(four));
        m = _mm_unpacklo_epi8(m, m);
        m = _mm_unpacklo_epi8(m, m);  // each pixel's coverage in its four bytes
        const __m128i mlo = _mm_unpacklo_epi8(m, zero), mhi = _mm_unpackhi_epi8(m, zero);
        const __m128i alo = div255(_mm_add_epi16(_mm_mullo_epi16(mlo, alpha), round));
        const __m128i ahi = div255(_mm_add_epi16(_mm_mullo_epi16(mhi, alpha), round));
        const __m128i bare = _mm_packs_epi16(_mm_cmpeq_epi16(alo, zero), _mm_cmpeq_epi16(ahi, zero));
        __m128i* q = reinterpret_cast<__m128i*>(row + i);
        const __m128i d = _mm_loadu_si128(q);
        const __m128i lo = div255(_mm_add_epi16(
            _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(full, alo)), _mm_mullo_epi16(colour, alo)),
            round));
        const __m128i hi = div255(_mm_add_epi16(
            _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(full, ahi)), _mm_mullo_epi16(colour, ahi)),
            round));
        const __m128i out = _mm_or_si128(_mm_packus_epi16(lo, hi), opaque);
        _mm_storeu_si128(q, _mm_or_si128(_mm_and_si128(bare, d), _mm_andnot_si128(bare, out)));
      }
#endif
      for (; i < span; ++i)
        if (const std::uint8_t m = cov[i]) put(row + i, m);
    }
    return;
  }
  // Turned: walk the box around the turned rectangle and map each pixel centre back onto it.
  const float rad = degrees * kDegToRad, cs = std::cos(rad), sn = std::sin(rad);
  const auto forward = [&](float x, float y) {
    const float px = x - pivot.x, py = y - pivot.y;
    return Vec2{pivot.x + px * cs + py * sn, pivot.y - px * sn + py * cs};
  };
  const Vec2 corners[4] = {forward(dst.x, dst.y), forward(dst.x + dst.w, dst.y), forward(dst.x, dst.y + dst.h),
                           forward(dst.x + dst.w, dst.y + dst.h)};
  float lx = corners[0].x, hx = lx, ly = corners[0].y, hy = ly;
  for (const Vec2& c : corners) lx = std::min(lx, c.x), hx = std::max(hx, c.x), ly = std::min(ly, c.y), hy = std::max(hy, c.y);
  const int x0 = std::max(0, static_cast<int>(std::floor(clampX(lx))));
  const int x1 = std::min(width_, static_cast<int>(std::ceil(clampX(hx))));
  const int y0 = std::max(0, static_cast<int>(std::floor(clampY(ly))));
  const int y1 = std::min(height_, static_cast<int>(std::ceil(clampY(hy))));
  for (int y = y0; y < y1; ++y) {
    std::uint32_t* row = pixels_ + static_cast<std::ptrdiff_t>(y) * pitch_;
    Touch(y, x0, x1, false);
    for (int x = x0; x < x1; ++x) {
      const float px = static_cast<float>(x) + 0.5f - pivot.x, py = static_cast<float>(y) + 0.5f - pivot.y;
      const float qx = pivot.x + px * cs - py * sn - dst.x, qy = pivot.y + px * sn + py * cs - dst.y;
      if (qx < 0 || qy < 0 || qx >= dst.w || qy >= dst.h) continue;
      const int u = std::min(w - 1, static_cast<int>(qx * su)), v = std::min(h - 1, static_cast<int>(qy * sv));
      put(row + x, mask[static_cast<std::ptrdiff_t>(v) * stride + u]);
      ++written_;
    }
  }
}

}  // namespace eng
