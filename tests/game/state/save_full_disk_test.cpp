// SaveGame on a disk that is really full: a small tmpfs mounted in a private mount namespace of a
// child process (root only; elsewhere the file size limit in save_file_test.cpp stands in).
#include <gtest/gtest.h>

#include "support/child_pipe.h"
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/sqlite_store.h"
#include "game/state/game_manager.h"
#include "game/state/save_game_controller.h"

namespace {

namespace fs = std::filesystem;
using eng::SqliteStore;
using game::SaveGameController;
using GM = game::GameManager;

// Differs from 0 for success and 1 for failed checks, so the parent can skip the test instead of
// failing it.
constexpr int kCannotMount = 77;  // the child's exit code when this machine allows no tmpfs

std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// A state that differs in every saved field for each n.
void SetSavedFields(int n) {
  // Starts from the initial values, so nothing from an earlier state is left in the fields not set
  // below. The levels and stages grow with n without a limit here, so n has to stay small; the
  // test uses 1 to 3.
  GM::ResetToInitialValues();
  GM::key_sound = n;
  GM::key_music = -n;
  GM::levelPlayer = 1 + n;
  GM::ExpEnemyDie = 10 * n;
  for (std::size_t i = 0; i < GM::levelUpgrade.size(); ++i) GM::levelUpgrade[i] = (n + static_cast<int>(i)) % 6;
  GM::key_stage = 1 + n;
  GM::key_stageHard = 2 + n;
  GM::Tutorial = n % 6;
  for (std::size_t i = 0; i < GM::BonusStage.size(); ++i) {
    GM::BonusStage[i] = n + static_cast<int>(i);
    GM::BonusStageHard[i] = 3 * n + static_cast<int>(i);
  }
  GM::TotalCoin = 1000 * n;
  GM::numberHealth = n;
  GM::numberBigHealth = n + 1;
  GM::indexVukhi = n % 10;
  GM::Dog = n % 2;
  GM::Tinker = n % 3;
  GM::rate = n % 2;
  GM::numberRate = n;
  GM::Key_numberkill = 7 * n;
}

std::string DescribeSavedFields() {
  std::ostringstream o;
  // Each value is followed by a comma, so 1 and 12 read "1,12," and cannot be confused with 11 and
  // 2.
  auto list = [&](const std::vector<int>& v) {
    for (int x : v) o << x << ',';
    o << ' ';
  };
  o << GM::key_sound << ' ' << GM::key_music << ' ' << GM::levelPlayer << ' ' << GM::ExpEnemyDie << ' ';
  list(GM::levelUpgrade);
  o << GM::key_stage << ' ' << GM::key_stageHard << ' ' << GM::Tutorial << ' ';
  list(GM::BonusStage);
  list(GM::BonusStageHard);
  o << GM::TotalCoin << ' ' << GM::numberHealth << ' ' << GM::numberBigHealth << ' ' << GM::indexVukhi << ' '
    << GM::Dog << ' ' << GM::Tinker << ' ' << GM::rate << ' ' << GM::numberRate << ' ' << GM::Key_numberkill;
  return o.str();
}

// Leaves the state holder at n as a side effect.
std::string StateOf(int n) {
  SetSavedFields(n);
  return DescribeSavedFields();
}

/// What a fresh start would load from `path`.
std::string LoadedFrom(const std::string& path) {
  SqliteStore::OpenResult r = SqliteStore::Open(path);
  if (!r.store) return "(no store: " + r.reason + ")";
  eng::KeyValueStore::SetDefault(r.store.get());
  // Reset first, so a field that the load misses shows its initial value and not the one left from
  // the last save.
  GM::ResetToInitialValues();
  {
    eng::Engine engine;
    engine.CreateObject("SaveGame").AddComponent<SaveGameController>();
  }
  eng::KeyValueStore::SetDefault(nullptr);
  return DescribeSavedFields();
}

/// Writes zeros to `path` until the file system refuses; true when it said ENOSPC.
bool FillTheDisk(const fs::path& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  // Unbuffered, so each fwrite goes straight to the file system. With a buffer the failure could
  // appear later, as late as fclose, and the disk might not be quite full when this returns.
  std::setvbuf(f, nullptr, _IONBF, 0);
  const std::vector<char> block(4096, 0);
  while (std::fwrite(block.data(), 1, block.size(), f) == block.size()) {
  }
  // Read before fclose, which may change errno. The file is left in place; the caller deletes it
  // to make room again.
  const bool full = errno == ENOSPC;
  std::fclose(f);
  return full;
}

// The child mounts, saves, fills the disk, fails to save, makes room and saves again. Its findings
// come back as text through the pipe, because gtest in the parent cannot see checks made in the
// child.
TEST(SaveFullDisk, OneLogLinePlayGoesOnTheOldSaveStaysAndTheNextSaveWritesEverything) {
  const fs::path mountPoint = fs::path(WB_TEST_OUTPUT_DIR) / "save_full_disk";
  fs::create_directories(mountPoint);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(fds[0]);
    // The mount lives in this child's own namespace: it goes away with the child, whatever happens.
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=256k,mode=0700") != 0)
      _exit(kCannotMount);
    std::string failures;
    auto check = [&](bool ok, const std::string& what) {
      if (!ok) failures += what + "\n";
    };
    const std::string path = (mountPoint / "save.db").string();
    // Built before the store is opened, since each call overwrites the fields in play.
    const std::string saved1 = StateOf(1), inPlay2 = StateOf(2), saved3 = StateOf(3);
    {
      // The inner block ends this connection before the file is loaded again and the mount is
      // removed.
      SqliteStore::OpenResult r = SqliteStore::Open(path);
      check(r.store != nullptr, "the save opens on the tmpfs");
      if (r.store) {
        eng::KeyValueStore::SetDefault(r.store.get());
        SetSavedFields(1);
        check(SaveGameController::SaveGame(), "the first save");
        // The bytes of the first save, to be compared after the failed one. This is stricter than
        // loading the values, as it also shows a partly written page.
        const std::string bytesBefore = ReadBytes(path);

        // Filled only after the first save is complete, so the second is the one that runs out of
        // space.
        check(FillTheDisk(mountPoint / "filler"), "the tmpfs fills up with ENOSPC");
        SetSavedFields(2);
        {
          eng::log::Capture log;
          check(!SaveGameController::SaveGame(), "SaveGame reports the full disk");
          const auto lines = std::count(log.text().begin(), log.text().end(), '\n');
          check(lines == 1, "one log line, not: " + log.text());
          check(log.Contains(path), "the line names the save file: " + log.text());
        }
        check(DescribeSavedFields() == inPlay2, "play goes on with the state in play");
        {
          // A short run of the game's frames shows that the failed save does not stop the engine.
          eng::Engine engine;
          engine.RunFor(0.1f);
        }
        check(ReadBytes(path) == bytesBefore, "the save file is untouched on the full disk");
        // A journal left here would be taken for an interrupted save the next time the file is
        // opened.
        check(!fs::exists(path + "-journal"), "no journal left behind");

        // Deleting the filler gives the space back, and the same open store must then be able to
        // save without being opened again.
        fs::remove(mountPoint / "filler");
        SetSavedFields(3);
        check(SaveGameController::SaveGame(), "the next save once there is room");
        // Cleared while the store still exists, so the default does not point at a closed one
        // after this block.
        eng::KeyValueStore::SetDefault(nullptr);
      }
    }
    check(LoadedFrom(path) == saved3, "the next save wrote every field");
    // Done after the last connection is closed, because a mount with open files is busy.
    umount(mountPoint.c_str());
    test_support::WriteAll(fds[1], failures);
    _exit(failures.empty() ? 0 : 1);
  }
  close(fds[1]);
  // Read up to the end before waiting, so a long failure text cannot block the child on a full
  // pipe.
  const std::string failures = test_support::ReadAllAndClose(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // Checked first, because the exit code below has a meaning only if the child exited by itself
  // and was not killed by a signal.
  ASSERT_TRUE(WIFEXITED(status)) << "the child died: status " << status;
  if (WEXITSTATUS(status) == kCannotMount)
    GTEST_SKIP() << "no tmpfs can be mounted here (needs root); SaveFileTest's file size limit stands in";
  EXPECT_EQ(WEXITSTATUS(status), 0) << failures;
}

}  // namespace
