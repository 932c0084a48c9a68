/*
 * Judges a screenshot against a stored reference picture, both held as tightly packed RGB at a
 * small fixed size. The screenshot is loaded, averaged down block by block and then either saved
 * as the new reference or compared with the one on disk. The comparison has two limits, a count of
 * strongly differing pixels and a mean over the whole picture, and passing either one fails the
 * test. On failure a zoomed three-panel picture is written beside the screenshot, and the message
 * points to the worst spot in screenshot coordinates.
 */
#include "support/reference_image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <optional>
#include <vector>

namespace test_support {
namespace {

namespace fs = std::filesystem;

// After shrinking, a channel further off than this is a real difference, not an edge's blend.
constexpr int kChannelTolerance = 48;
// A few such pixels pass (a thin edge crossing a block boundary); a figure covers far more.
constexpr int kDifferingPixelsAllowed = 8;
// The mean channel difference over the whole picture that a colour change of a large area exceeds.
constexpr double kMeanTolerance = 1.5;
// The difference picture shows each pixel of the small pictures this many times larger.
constexpr int kZoom = 4;

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;  // three bytes a pixel, rows top to bottom

  // Points at the three channels of one pixel. Rows follow each other without padding, so At(0, y)
  // also serves as the start of a whole row to copy.
  const std::uint8_t* At(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
  std::uint8_t* At(int x, int y) { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

Picture Blank(int width, int height) { return {width, height, std::vector<std::uint8_t>(width * height * 3u)}; }

// Gives nullopt when the file cannot be read or converted. Converting to RGB24 drops alpha, so
// transparency never counts as a difference.
std::optional<Picture> Load(const fs::path& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return std::nullopt;
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(loaded);
  if (!rgb) return std::nullopt;
  Picture p = Blank(rgb->w, rgb->h);
  // Copied row by row because SDL may pad its rows: pitch can be larger than w * 3, while Picture
  // has no padding.
  for (int y = 0; y < rgb->h; ++y)
    std::memcpy(p.At(0, y), static_cast<const std::uint8_t*>(rgb->pixels) + y * rgb->pitch, rgb->w * 3u);
  SDL_FreeSurface(rgb);
  return p;
}

bool Save(const Picture& p, const fs::path& path) {
  fs::create_directories(path.parent_path());
  // The surface borrows the picture's bytes instead of copying them, so `p` must outlive it;
  // saving only reads them, which is why the const_cast holds.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(p.rgb.data()), p.width, p.height,
                                                      24, p.width * 3, SDL_PIXELFORMAT_RGB24);
  const bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

/// Each small pixel is the mean of the block of the full picture it covers.
Picture Shrink(const Picture& full) {
  Picture small = Blank(kReferenceWidth, kReferenceHeight);
  for (int y = 0; y < small.height; ++y) {
    // Integer edges make neighbouring blocks meet without gap or overlap: 10 rows shrunk to 4 give
    // 0-2, 2-5, 5-7 and 7-10. The max keeps a block at least one row high when the picture is
    // smaller than the target, so `n` is never zero.
    const int y0 = y * full.height / small.height, y1 = std::max(y0 + 1, (y + 1) * full.height / small.height);
    for (int x = 0; x < small.width; ++x) {
      const int x0 = x * full.width / small.width, x1 = std::max(x0 + 1, (x + 1) * full.width / small.width);
      unsigned sum[3]{};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx)
          for (int c = 0; c < 3; ++c) sum[c] += full.At(sx, sy)[c];
      const unsigned n = static_cast<unsigned>((y1 - y0) * (x1 - x0));
      // Adding n / 2 rounds to nearest: a sum of 7 over 4 pixels gives 2, not 1.
      for (int c = 0; c < 3; ++c) small.At(x, y)[c] = static_cast<std::uint8_t>((sum[c] + n / 2) / n);
    }
  }
  return small;
}

// The largest channel difference, not the average, so a change in one channel keeps its full
// weight: (10, 10, 10) against (10, 70, 10) is 60.
int Difference(const std::uint8_t* a, const std::uint8_t* b) {
  int most = 0;
  for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(a[c] - b[c]));
  return most;
}

struct Comparison {
  int differing = 0;
  double mean = 0;
  int largest = 0, largestX = 0, largestY = 0;
};

// Both pictures must have the same size, since `now` alone sets the loop bounds; the caller
// asserts it first.
Comparison Compare(const Picture& reference, const Picture& now) {
  Comparison r;
  long total = 0;
  for (int y = 0; y < now.height; ++y)
    for (int x = 0; x < now.width; ++x) {
      for (int c = 0; c < 3; ++c) total += std::abs(reference.At(x, y)[c] - now.At(x, y)[c]);
      const int d = Difference(reference.At(x, y), now.At(x, y));
      if (d > kChannelTolerance) ++r.differing;
      if (d > r.largest) {
        r.largest = d;
        r.largestX = x;
        r.largestY = y;
      }
    }
  // Catches what the pixel count misses: every channel off by 2 puts no pixel past 48, yet the
  // mean of 2.0 exceeds 1.5.
  r.mean = static_cast<double>(total) / (now.width * now.height * 3.0);
  return r;
}

/// Reference | now | difference, zoomed: red where a pixel is past the tolerance, amber where it
/// differs less, the picture dimmed elsewhere.
Picture DifferencePicture(const Picture& reference, const Picture& now) {
  const int w = now.width, h = now.height;
  Picture out = Blank(w * 3 * kZoom, h * kZoom);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int d = Difference(reference.At(x, y), now.At(x, y));
      std::uint8_t diff[3];
      // Dividing the sum of three channels by 9 gives a third of their mean, so white becomes 85.
      const std::uint8_t grey = static_cast<std::uint8_t>((now.At(x, y)[0] + now.At(x, y)[1] + now.At(x, y)[2]) / 9);
      const std::uint8_t red[3]{255, 0, 0}, amber[3]{255, 190, 0}, dim[3]{grey, grey, grey};
      // With a tolerance of 48, a difference of 49 or more is red, 17 to 48 amber, and 16 or less
      // stays dimmed.
      std::memcpy(diff, d > kChannelTolerance ? red : d > kChannelTolerance / 3 ? amber : dim, 3);
      const std::uint8_t* panels[3] = {reference.At(x, y), now.At(x, y), diff};
      for (int panel = 0; panel < 3; ++panel)
        for (int zy = 0; zy < kZoom; ++zy)
          for (int zx = 0; zx < kZoom; ++zx)
            std::memcpy(out.At((panel * w + x) * kZoom + zx, y * kZoom + zy), panels[panel], 3);
    }
  return out;
}

// Unset, empty and "0" mean compare; any other value, even "no", overwrites the references.
bool Accepting() {
  const char* v = std::getenv("WB_ACCEPT_SCREENSHOTS");
  return v && *v && std::strcmp(v, "0") != 0;
}

}  // namespace

void ExpectMatchesReference(const fs::path& screenshot, const std::string& group, const std::string& name) {
  const fs::path reference = fs::path(WB_SOURCE_DIR) / "tests" / "window" / "references" / group / (name + ".png");
  const std::string accept = "if the new picture is meant, accept it: scripts/accept_screenshots";
  const std::optional<Picture> full = Load(screenshot);
  ASSERT_TRUE(full) << "cannot read the screenshot " << screenshot << ": " << IMG_GetError();
  const Picture now = Shrink(*full);
  // Comes before the reference is loaded, so a picture that has none yet can be accepted.
  if (Accepting()) {
    EXPECT_TRUE(Save(now, reference)) << "cannot write " << reference << ": " << IMG_GetError();
    std::printf("accepted %s\n", reference.c_str());
    return;
  }
  const std::optional<Picture> expected = Load(reference);
  if (!expected) {
    ADD_FAILURE() << "no reference picture " << reference << " for " << screenshot << "; " << accept;
    return;
  }
  ASSERT_EQ(expected->width, now.width) << reference;
  ASSERT_EQ(expected->height, now.height) << reference;
  const Comparison c = Compare(*expected, now);
  if (c.differing <= kDifferingPixelsAllowed && c.mean <= kMeanTolerance) return;
  fs::path diff = screenshot;
  diff.replace_extension(".diff.png");
  Save(DifferencePicture(*expected, now), diff);
  ADD_FAILURE() << screenshot.filename().string() << " differs from its reference: " << c.differing << " of "
                << now.width * now.height << " pixels past the tolerance (" << kDifferingPixelsAllowed
                << " allowed), mean difference " << std::fixed << std::setprecision(2) << c.mean << " (" << kMeanTolerance << " allowed), the largest "
                << c.largest << " near (" << c.largestX * full->width / now.width << ", "
                << c.largestY * full->height / now.height << ") of the screenshot.\n  reference | now | difference: "
                << diff.string() << "\n  " << accept;
}

}  // namespace test_support
