// One game per save: the second taker is refused with a clear reason until the first lets go,
// and the lock dies with its process however it ends.
#include "engine/store/save_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(SaveLock, OneHolderAtATimeAndTheLockEndsWithItsProcess) {
  const fs::path dir = fs::path(WB_TEST_OUTPUT_DIR) / "save_lock";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string save = (dir / "save.db").string();
  std::string error;
  {
    eng::SaveLock first = eng::SaveLock::Take(save, error);
    ASSERT_TRUE(first.held()) << error;
    eng::SaveLock second = eng::SaveLock::Take(save, error);
    EXPECT_FALSE(second.held());
    EXPECT_NE(error.find("another copy of the game"), std::string::npos) << error;
    EXPECT_NE(error.find(std::to_string(getpid())), std::string::npos) << error;
    eng::SaveLock other = eng::SaveLock::Take((dir / "other.db").string(), error);
    EXPECT_TRUE(other.held()) << "another save is another lock: " << error;
  }
  EXPECT_TRUE(eng::SaveLock::Take(save, error).held()) << "released with its holder: " << error;

  // A holder killed outright still lets go: the system drops the lock with the process.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    std::string childError;
    eng::SaveLock held = eng::SaveLock::Take(save, childError);
    const char ok = held.held() ? 1 : 0;
    if (write(ready[1], &ok, 1) != 1) _exit(2);
    pause();
    _exit(0);
  }
  char ok = 0;
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, 1);
  EXPECT_FALSE(eng::SaveLock::Take(save, error).held());
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  EXPECT_TRUE(eng::SaveLock::Take(save, error).held()) << error;
  close(ready[0]);
  close(ready[1]);
}

}  // namespace
