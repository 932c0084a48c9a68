#include "content/backgrounds/raster_canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>

#include "engine/core/draw.h"
#include "engine/core/engine.h"
#include "engine/core/painter.h"

namespace content_test {
namespace {

std::uint32_t Crc32(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0) {
  static const std::array<std::uint32_t, 256> table = [] {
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

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

void Chunk(std::vector<std::uint8_t>& png, const char* type, const std::vector<std::uint8_t>& data) {
  Put32(png, static_cast<std::uint32_t>(data.size()));
  std::vector<std::uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  png.insert(png.end(), body.begin(), body.end());
  Put32(png, Crc32(body.data(), body.size()));
}

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

RasterCanvas::RasterCanvas(int width, int height, bool rasterize)
    : width_(width), height_(height), rasterize_(rasterize),
      pixels_(static_cast<std::size_t>(width * height), eng::Color::Clear()) {}

void RasterCanvas::Clear(eng::Color color) { std::fill(pixels_.begin(), pixels_.end(), color); }

void RasterCanvas::Triangles(std::span<const eng::Vertex> vertices) {
  for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
    triangles.push_back({{vertices[i], vertices[i + 1], vertices[i + 2]}, source});
    if (rasterize_) Fill(vertices[i], vertices[i + 1], vertices[i + 2]);
  }
}

void RasterCanvas::Fill(const eng::Vertex& a, const eng::Vertex& b, const eng::Vertex& c) {
  const eng::Vec2 p0 = a.position, p1 = b.position, p2 = c.position;
  const float area = eng::Cross(p1 - p0, p2 - p0);
  if (std::fabs(area) < 1e-8f) return;
  const int x0 = std::max(0, static_cast<int>(std::floor(std::min({p0.x, p1.x, p2.x}))));
  const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(std::max({p0.x, p1.x, p2.x}))));
  const int y0 = std::max(0, static_cast<int>(std::floor(std::min({p0.y, p1.y, p2.y}))));
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(std::max({p0.y, p1.y, p2.y}))));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const eng::Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      // Pixel centres on an edge belong to the triangle (top-left rules are not needed here).
      const float w0 = eng::Cross(p2 - p1, p - p1) / area, w1 = eng::Cross(p0 - p2, p - p2) / area;
      const float w2 = 1 - w0 - w1;
      if (w0 < -1e-5f || w1 < -1e-5f || w2 < -1e-5f) continue;
      const eng::Color s{a.color.r * w0 + b.color.r * w1 + c.color.r * w2, a.color.g * w0 + b.color.g * w1 + c.color.g * w2,
                         a.color.b * w0 + b.color.b * w1 + c.color.b * w2, a.color.a * w0 + b.color.a * w1 + c.color.a * w2};
      eng::Color& d = pixels_[static_cast<std::size_t>(y * width_ + x)];
      const float sa = std::clamp(s.a, 0.0f, 1.0f), da = d.a * (1 - sa), oa = sa + da;
      if (oa <= 0) continue;
      d = {(s.r * sa + d.r * da) / oa, (s.g * sa + d.g * da) / oa, (s.b * sa + d.b * da) / oa, oa};
    }
}

eng::Color RasterCanvas::Mean() const {
  double r = 0, g = 0, b = 0;
  for (const eng::Color& p : pixels_) {
    r += p.r;
    g += p.g;
    b += p.b;
  }
  const double n = static_cast<double>(pixels_.size());
  return {static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(b / n), 1};
}

bool RasterCanvas::WritePng(const std::string& path) const {
  // Uncompressed deflate (stored blocks): big files, but no library needed.
  std::vector<std::uint8_t> raw;
  raw.reserve(static_cast<std::size_t>(height_ * (width_ * 3 + 1)));
  for (int y = 0; y < height_; ++y) {
    raw.push_back(0);
    for (int x = 0; x < width_; ++x) {
      const eng::Color p = Pixel(x, y);
      raw.push_back(Byte(p.r));
      raw.push_back(Byte(p.g));
      raw.push_back(Byte(p.b));
    }
  }
  std::vector<std::uint8_t> z{0x78, 0x01};
  std::uint32_t s1 = 1, s2 = 0;
  for (std::uint8_t v : raw) {
    s1 = (s1 + v) % 65521;
    s2 = (s2 + s1) % 65521;
  }
  for (std::size_t pos = 0; pos < raw.size();) {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
    z.push_back(pos + n == raw.size() ? 1 : 0);
    z.push_back(static_cast<std::uint8_t>(n & 0xff));
    z.push_back(static_cast<std::uint8_t>(n >> 8));
    z.push_back(static_cast<std::uint8_t>(~n & 0xff));
    z.push_back(static_cast<std::uint8_t>((~n >> 8) & 0xff));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos), raw.begin() + static_cast<std::ptrdiff_t>(pos + n));
    pos += n;
  }
  Put32(z, (s2 << 16) | s1);
  std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<std::uint8_t> header;
  Put32(header, static_cast<std::uint32_t>(width_));
  Put32(header, static_cast<std::uint32_t>(height_));
  header.insert(header.end(), {8, 2, 0, 0, 0});
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", z);
  Chunk(png, "IEND", {});
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(file);
}

eng::Rect ViewRect(eng::Vec2 center) {
  const float h = 10, w = h * eng::Camera::kAspect;
  return {center.x - w / 2, center.y - h / 2, w, h};
}

std::vector<eng::Drawable*> RenderWorld(eng::Engine& engine, RasterCanvas& canvas, eng::Rect view) {
  std::vector<eng::Drawable*> list;
  for (eng::Drawable* d : engine.drawables())
    if (d->space == eng::DrawSpace::World && d->isActiveAndEnabled()) list.push_back(d);
  std::stable_sort(list.begin(), list.end(), [](const eng::Drawable* a, const eng::Drawable* b) {
    if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
    if (a->orderInLayer != b->orderInLayer) return a->orderInLayer < b->orderInLayer;
    return a->sequence() < b->sequence();
  });
  const float scale = static_cast<float>(canvas.width()) / view.w;
  const eng::Affine camera{scale, 0, 0, -scale, -view.x * scale, (view.y + view.h) * scale};
  eng::Painter painter(canvas, camera);
  for (std::size_t i = 0; i < list.size(); ++i) {
    canvas.source = static_cast<int>(i);
    const eng::Transform& t = list[i]->transform();
    painter.Push();
    painter.Apply(eng::Affine::TRS(t.position(), t.rotation(), t.lossyScale()));
    painter.MultiplyTint(list[i]->tint);
    list[i]->Draw(painter);
    painter.Flush();
    painter.Pop();
  }
  return list;
}

}  // namespace content_test
