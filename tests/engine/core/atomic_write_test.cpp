// A file written whole or not at all: the replay, the layout and the settings all go through it,
// and a full disk in the middle must not leave half a file where a good one stood.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/user_files.h"
#include "support/file_size_limit.h"
#include "support/file_text.h"

namespace {

namespace fs = std::filesystem;
using test_support::ReadAll;

class AtomicWrite : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(WB_TEST_OUTPUT_DIR) / "atomic_write" / testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = (dir / "run.replay").string();
  }
  /// Names in the folder: a temporary left behind shows here.
  std::size_t FileCount() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
  }
  fs::path dir;
  std::string path;
};

TEST_F(AtomicWrite, ReplacesTheOldFileWholeAndLeavesNoTemporary) {
  std::string error;
  ASSERT_TRUE(eng::WriteFileAtomically(path, "the first run\n", error)) << error;
  ASSERT_TRUE(eng::WriteFileAtomically(path, "the second", error)) << error;
  EXPECT_EQ(ReadAll(path), "the second");
  EXPECT_EQ(FileCount(), 1u);
}

TEST_F(AtomicWrite, AWriteThatCannotFinishLeavesTheOldFileAndSaysWhy) {
  const std::string old(300, 'o');
  std::string error;
  ASSERT_TRUE(eng::WriteFileAtomically(path, old, error)) << error;
  {
    test_support::FileSizeLimit full(64);
    EXPECT_FALSE(eng::WriteFileAtomically(path, std::string(4096, 'n'), error));
  }
  EXPECT_EQ(ReadAll(path), old) << "the file that stood is whole";
  EXPECT_EQ(FileCount(), 1u) << "the half-written temporary is removed";
  EXPECT_NE(error.find("cannot write " + path), std::string::npos) << error;
}

TEST_F(AtomicWrite, AFolderThatIsNotThereIsAnErrorNotACrash) {
  std::string error;
  EXPECT_FALSE(eng::WriteFileAtomically((dir / "missing" / "run.replay").string(), "x", error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

}  // namespace
