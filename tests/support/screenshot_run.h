#pragma once
// A test run of the game in a window that ends with a screenshot of its last frame.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/sdl_app.h"

namespace test_support {

/// Runs `engine` with `options` (its scene, frames and size) and saves the last frame as
/// `dir/name.png`, with no settings file. The run must end well and the picture must hold more
/// than `minBytes`: a blank or cut frame compresses to far less.
inline void RunToScreenshot(eng::Engine& engine, eng::AppOptions options, const std::filesystem::path& dir,
                            const std::string& name, std::uintmax_t minBytes = 10000) {
  options.screenshotPath = (dir / (name + ".png")).string();
  options.configPath = (dir / "no-config").string();
  std::filesystem::remove(options.screenshotPath);
  ASSERT_EQ(eng::SdlApp(engine, options).Run(), 0) << name;
  EXPECT_GT(std::filesystem::file_size(options.screenshotPath), minBytes) << name;
}

}  // namespace test_support
