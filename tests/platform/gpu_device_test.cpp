// The GPU check that decides whether a GL driver is worth probing at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/gpu_device.h"

namespace {

namespace fs = std::filesystem;

// Checks eng::HasGpuDevice against a scratch folder rebuilt for each row from plain one-byte
// files, so the answer can come only from the entry names and not from the machine's own /dev/dri.
TEST(GpuDevice, OnlyARenderOrCardNodeCountsAsAGpu) {
  struct Case {
    const char* why;
    std::vector<std::string> nodes;  // null: the folder is missing
    bool missing;
    bool gpu;
  };
  const Case kCases[] = {
      {"no /dev/dri at all (a container, a server)", {}, true, false},
      {"an empty /dev/dri", {}, false, false},
      {"a render node", {"renderD128"}, false, true},
      {"a card node only", {"card0"}, false, true},
      {"other entries only", {"by-path", "controlD64x"}, false, false},
  };
  const fs::path root = fs::path(WB_TEST_OUTPUT_DIR) / "gpu_device";
  for (const Case& c : kCases) {
    // Cleared for each row, or the renderD128 and card0 left by earlier rows would still be there
    // for "other entries only".
    fs::remove_all(root);
    if (!c.missing) fs::create_directories(root);
    for (const std::string& n : c.nodes) std::ofstream(root / n).put('\n');
    EXPECT_EQ(eng::HasGpuDevice(root.string()), c.gpu) << c.why;
  }
  fs::remove_all(root);
}

}  // namespace
