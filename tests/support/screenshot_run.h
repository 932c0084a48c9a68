#pragma once
// A test run of the game in a window that ends with a screenshot of its last frame, checked
// against its reference picture.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/sdl_app.h"
#include "support/reference_image.h"

namespace test_support {

/// Runs `engine` with `options` (its scene, frames and size), saves the last frame as
/// `dir/name.png` with no settings file, and compares it with the reference `<dir's name>/name`.
inline void RunToScreenshot(eng::Engine& engine, eng::AppOptions options, const std::filesystem::path& dir,
                            const std::string& name) {
  options.screenshotPath = (dir / (name + ".png")).string();
  options.configPath = (dir / "no-config").string();
  std::filesystem::remove(options.screenshotPath);
  ASSERT_EQ(eng::SdlApp(engine, options).Run(), 0) << name;
  ExpectMatchesReference(options.screenshotPath, dir.filename().string(), name);
}

}  // namespace test_support
