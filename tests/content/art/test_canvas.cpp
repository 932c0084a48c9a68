/*
 * Records the triangles a drawing sends and, when asked to, paints them into a float RGBA image
 * that can be saved as a PNG. Triangles updates the count, bounds and hash, then passes each
 * triangle to Fill, which hands covered pixels to Blend; Label goes through Blend as well.
 * WritePng averages the image down and assembles the file by hand from the byte helpers. The pixel
 * buffer exists only when the canvas was built with rasterise true, so Label and WritePng need
 * such a canvas.
 */
#include "content/art/test_canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>

namespace testart {
namespace {

// The CRC-32 that PNG chunks use, one table lookup per byte. Because the value is inverted on
// entry and again on exit, passing an earlier result as crc continues the sum over the next piece
// of data.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (std::size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
  return ~crc;
}

// PNG integers are big-endian: 0x01020304 is appended as 1, 2, 3, 4.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

// The length field counts the data alone, while the CRC covers the type and the data but not the
// length. The type must point to at least four characters.
void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
  Put32(out, static_cast<std::uint32_t>(data.size()));
  std::vector<std::uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  Put32(out, Crc32(body.data(), body.size()));
}

// 3x5 glyphs, rows top to bottom, three bits each (4 = left column).
struct Glyph3x5 {
  char c;
  std::uint8_t rows[5];
};
constexpr Glyph3x5 kFont[] = {
    {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}}, {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}},
    {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}}, {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}},
    {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}}, {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}},
    {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}}, {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}},
    {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}}, {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}},
    {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}}, {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}},
    {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}}, {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}},
    {'2', {6, 1, 2, 4, 7}}, {'3', {6, 1, 2, 1, 6}}, {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 6, 1, 6}},
    {'6', {3, 4, 7, 5, 7}}, {'7', {7, 1, 2, 2, 2}}, {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 6}},
    {'_', {0, 0, 0, 0, 7}},
};

}  // namespace

TestCanvas::TestCanvas(int width, int height, bool rasterise)
    : width_(width), height_(height), rasterise_(rasterise) {
  // Four floats per pixel, starting as transparent black. Widening before the multiplication keeps
  // a large image from overflowing int.
  if (rasterise_) rgba_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0.0f);
}

// Clears the recordings but leaves the image alone. The values must match the member initialisers
// in the header, or a reset canvas would give another checksum than a new one for the same
// drawing. The box starts inside out, so the first vertex sets both ends.
void TestCanvas::Reset() {
  minX = minY = 1e9f;
  maxX = maxY = -1e9f;
  triangles_ = texts_ = 0;
  hash_ = 1469598103934665603ull;
}

void TestCanvas::Triangles(std::span<const eng::Vertex> v) {
  // Leftover vertices that do not complete a triangle are ignored: 7 vertices make 2 triangles.
  // Writing i + 2 < size avoids the unsigned wrap that size - 2 would cause on an empty span.
  for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
    ++triangles_;
    for (std::size_t k = i; k < i + 3; ++k) {
      const eng::Vertex& x = v[k];
      minX = std::min(minX, x.position.x);
      minY = std::min(minY, x.position.y);
      maxX = std::max(maxX, x.position.x);
      maxY = std::max(maxY, x.position.y);
      const float values[6] = {x.position.x, x.position.y, x.color.r, x.color.g, x.color.b, x.color.a};
      for (float f : values) {
        // Rounding to steps of 1/256 drops differences too small to see; 10.25 becomes 2624. It
        // goes through a signed integer because converting a negative float straight to unsigned
        // is undefined.
        const auto q = static_cast<std::int64_t>(std::lround(f * 256.0f));
        hash_ = (hash_ ^ static_cast<std::uint64_t>(q)) * 1099511628211ull;
      }
    }
    if (rasterise_) Fill(v[i], v[i + 1], v[i + 2]);
  }
}

// Text is only counted. It reaches neither the bounds, the checksum nor the image.
void TestCanvas::Text(std::string_view, eng::Vec2, float, eng::Color, eng::TextAlign, bool, float) { ++texts_; }

// A fixed estimate of 0.6 of the height per byte, so "abc" at height 20 measures 36 by 20. A
// multi-byte UTF-8 character counts once per byte.
eng::Vec2 TestCanvas::MeasureText(std::string_view utf8, float pixelHeight, bool) {
  return {0.6f * pixelHeight * static_cast<float>(utf8.size()), pixelHeight};
}

// Paints over what is there, weighted by alpha, and drops pixels outside the image, so callers
// need not clip. White at alpha 0.25 over opaque black gives 0.25 grey and keeps alpha 1.
void TestCanvas::Blend(int x, int y, eng::Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || c.a <= 0) return;
  float* px = &rgba_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
  const float a = std::min(1.0f, c.a), keep = 1 - a;
  px[0] = c.r * a + px[0] * keep;
  px[1] = c.g * a + px[1] * keep;
  px[2] = c.b * a + px[2] * keep;
  px[3] = a + px[3] * keep;
}

void TestCanvas::Fill(const eng::Vertex& a, const eng::Vertex& b, const eng::Vertex& c) {
  const eng::Vec2 pa = a.position, pb = b.position, pc = c.position;
  // Twice the signed area. Dividing by it makes the weights below positive inside the triangle for
  // either winding, and the next line keeps a flat triangle from dividing by zero.
  const float area = eng::Cross(pb - pa, pc - pa);
  if (std::fabs(area) < 1e-9f) return;
  // The triangle's bounding box cut to the image. A triangle wholly outside gives an empty range
  // and paints nothing.
  const int x0 = std::max(0, static_cast<int>(std::floor(std::min({pa.x, pb.x, pc.x}))));
  const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(std::max({pa.x, pb.x, pc.x}))));
  const int y0 = std::max(0, static_cast<int>(std::floor(std::min({pa.y, pb.y, pc.y}))));
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(std::max({pa.y, pb.y, pc.y}))));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const eng::Vec2 p{static_cast<float>(x) + 0.5013f, static_cast<float>(y) + 0.5027f};  // off the lattice so fan centres are hit
      // Barycentric weights: wa is 1 at corner a and 0 on the edge between b and c. The three sum
      // to 1 and also mix the corner colours.
      const float wa = eng::Cross(pb - p, pc - p) / area;
      const float wb = eng::Cross(pc - p, pa - p) / area;
      const float wc = 1 - wa - wb;
      // Top-left-ish rule: half-open on one side so shared edges are not painted twice.
      if (wa < 0 || wb < 0 || wc <= 0) continue;
      Blend(x, y, {a.color.r * wa + b.color.r * wb + c.color.r * wc, a.color.g * wa + b.color.g * wb + c.color.g * wc,
                   a.color.b * wa + b.color.b * wb + c.color.b * wc, a.color.a * wa + b.color.a * wb + c.color.a * wc});
    }
  }
}

void TestCanvas::Clear(eng::Color color) {
  for (std::size_t i = 0; i < rgba_.size(); i += 4) {
    rgba_[i] = color.r;
    rgba_[i + 1] = color.g;
    rgba_[i + 2] = color.b;
    rgba_[i + 3] = color.a;
  }
}

// A character missing from the font, such as a space, draws nothing but still advances. Each cell
// is 3 columns plus a gap of 1, so at scale 2 a character takes 8 pixels. In a row mask 4 is the
// left column, so 5 lights the left and right ones.
void TestCanvas::Label(int x, int y, std::string_view text, int scale, eng::Color color) {
  for (char ch : text) {
    const char up = (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
    for (const Glyph3x5& g : kFont) {
      if (g.c != up) continue;
      for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
          if (g.rows[row] & (4 >> col))
            for (int dy = 0; dy < scale; ++dy)
              for (int dx = 0; dx < scale; ++dx) Blend(x + col * scale + dx, y + row * scale + dy, color);
    }
    x += 4 * scale;
  }
}

bool TestCanvas::WritePng(const std::string& path, int down) const {
  // down must be at least 1. Pixels that do not fill a whole block are dropped: a width of 101 at
  // down 2 gives 50 columns. Alpha is not written.
  const int w = width_ / down, h = height_ / down;
  std::vector<std::uint8_t> raw;
  raw.reserve(static_cast<std::size_t>(h) * (static_cast<std::size_t>(w) * 3 + 1));
  for (int y = 0; y < h; ++y) {
    // Every PNG row starts with a filter byte; 0 means the row is stored unfiltered.
    raw.push_back(0);
    for (int x = 0; x < w; ++x) {
      float sum[3] = {0, 0, 0};
      for (int dy = 0; dy < down; ++dy)
        for (int dx = 0; dx < down; ++dx) {
          const float* px = &rgba_[(static_cast<std::size_t>(y * down + dy) * static_cast<std::size_t>(width_) +
                                    static_cast<std::size_t>(x * down + dx)) * 4];
          for (int k = 0; k < 3; ++k) sum[k] += px[k];
        }
      for (float s : sum)
        raw.push_back(static_cast<std::uint8_t>(std::clamp(s / static_cast<float>(down * down), 0.0f, 1.0f) * 255.0f + 0.5f));
    }
  }
  // zlib stream of stored (uncompressed) deflate blocks.
  std::vector<std::uint8_t> z{0x78, 0x01};
  // Adler-32 over the uncompressed rows, which zlib expects after the last block.
  std::uint32_t s1 = 1, s2 = 0;
  for (std::uint8_t byte : raw) {
    s1 = (s1 + byte) % 65521;
    s2 = (s2 + s1) % 65521;
  }
  // A stored block holds at most 65535 bytes, so 70000 bytes become blocks of 65535 and 4465. The
  // pos == 0 test still emits one final block when there are no rows.
  for (std::size_t pos = 0; pos < raw.size() || pos == 0;) {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
    const bool last = pos + n >= raw.size();
    // The lowest bit marks the final block and the next two, both 0, mean stored. The length and
    // its complement follow low byte first, unlike the big-endian PNG fields.
    z.push_back(last ? 1 : 0);
    z.push_back(static_cast<std::uint8_t>(n & 0xff));
    z.push_back(static_cast<std::uint8_t>(n >> 8));
    z.push_back(static_cast<std::uint8_t>(~n & 0xff));
    z.push_back(static_cast<std::uint8_t>((~n >> 8) & 0xff));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos), raw.begin() + static_cast<std::ptrdiff_t>(pos + n));
    pos += n;
    if (last) break;
  }
  Put32(z, (s2 << 16) | s1);

  std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<std::uint8_t> ihdr;
  Put32(ihdr, static_cast<std::uint32_t>(w));
  Put32(ihdr, static_cast<std::uint32_t>(h));
  // 8 bits per channel, RGB without alpha, standard compression and filtering, no interlacing.
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
  Chunk(png, "IHDR", ihdr);
  Chunk(png, "IDAT", z);
  Chunk(png, "IEND", {});
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // False when the path could not be opened, for example because its folder does not exist.
  return static_cast<bool>(out);
}

}  // namespace testart
