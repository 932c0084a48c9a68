// Frame lengths as a window run records them for the pacing budget.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/frame_times.h"
#include "app/launch_options.h"

namespace {

using std::chrono::milliseconds;

// Marks at 0, 16 and 66 ms must give two gaps, 16 and 50 ms, first in memory and then in the
// written file.
TEST(FrameTimes, EachMarkAfterTheFirstRecordsTheGapAndTheFileHasOneLineEach) {
  app::FrameTimes times;
  // Made-up time points keep the test independent of the real clock; only the differences between
  // them count.
  const auto t0 = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
  times.Mark(t0);
  EXPECT_TRUE(times.seconds().empty());  // the first frame has no start to measure from
  times.Mark(t0 + milliseconds(16));
  // 66 ms is counted from t0, so the gap from the previous mark is 50 ms; measuring from the first
  // mark would give 0.066.
  times.Mark(t0 + milliseconds(66));
  ASSERT_EQ(times.seconds().size(), 2u);
  EXPECT_NEAR(times.seconds()[0], 0.016, 1e-9);
  EXPECT_NEAR(times.seconds()[1], 0.050, 1e-9);

  std::filesystem::create_directories(WB_TEST_OUTPUT_DIR);
  const std::string path = std::string(WB_TEST_OUTPUT_DIR) + "/frame_times_test.txt";
  ASSERT_TRUE(times.Write(path));
  std::ifstream in(path);
  double a = 0, b = 0, extra = 0;
  ASSERT_TRUE(in >> a >> b);
  // A third read must fail, which proves the file holds two values and nothing after them.
  EXPECT_FALSE(in >> extra);
  // The tolerance is wider than above because these values have been through text.
  EXPECT_NEAR(a, 0.016, 1e-6);
  EXPECT_NEAR(b, 0.050, 1e-6);
  // A folder that does not exist makes Write return false; it is not created on the way.
  EXPECT_FALSE(times.Write(std::string(WB_TEST_OUTPUT_DIR) + "/no-such-folder/t.txt"));
}

// Neither --stage nor --bot asks for a window here, and --headless is absent, so windowAsked has
// to follow from --frame-times.
TEST(FrameTimes, TheOptionAsksForAWindow) {
  const char* args[] = {"wavebreaker", "--stage", "61", "--bot", "--frame-times", "t.txt"};
  auto r = app::ParseCommandLine(6, args);
  ASSERT_TRUE(r.options);
  EXPECT_EQ(r.options->frameTimesPath, "t.txt");
  EXPECT_TRUE(r.options->windowAsked);
}

}  // namespace
