// Every input kept in tests/fuzz/corpus/<target>/ (seeds and the crashes fuzzing found) goes
// through its target's entry again, so a fixed fault stays fixed in the plain g++ build.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "fuzz/fuzz_targets.h"

namespace wbfuzz {
// The target's name in test output, not its bytes.
void PrintTo(const Target& target, std::ostream* os) { *os << target.name; }
}  // namespace wbfuzz

namespace {

namespace fs = std::filesystem;

class FuzzCorpus : public testing::TestWithParam<wbfuzz::Target> {};

TEST_P(FuzzCorpus, EveryKeptInputRunsCleanly) {
  const wbfuzz::Target& target = GetParam();
  const fs::path dir = fs::path(WB_SOURCE_DIR) / "tests/fuzz/corpus" / target.name;
  ASSERT_TRUE(fs::is_directory(dir)) << dir;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty()) << "no inputs in " << dir;

  eng::log::Capture quiet([](eng::log::Level, std::string_view) {});
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A fault traps or trips a sanitizer; a clean run returns 0 as libFuzzer expects.
    EXPECT_EQ(target.entry(bytes.data(), bytes.size()), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus, testing::ValuesIn(wbfuzz::kTargets),
                         [](const testing::TestParamInfo<wbfuzz::Target>& p) { return std::string(p.param.name); });

}  // namespace
