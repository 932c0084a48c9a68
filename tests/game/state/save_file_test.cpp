// The save on a real SQLite file, across processes: unreadable files moved aside, a reload in a
// fresh process, failed writes, and processes killed in the middle of saving.
#include <gtest/gtest.h>

#include "support/child_pipe.h"
#include <linux/capability.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/save_file.h"
#include "engine/store/sqlite_store.h"
#include "game/state/game_manager.h"
#include "game/state/save_game_controller.h"

namespace {

namespace fs = std::filesystem;
using eng::SqliteStore;
using game::SaveGameController;
using GM = game::GameManager;

// [SECTION] Helpers ----------------------------------------------------------------------------

std::string ReadBytes(const fs::path& p) {
  // Binary mode, since the result is compared byte for byte. A file that cannot be opened gives an
  // empty string, not an error.
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
  // The stream is a temporary, so it is flushed and closed at the end of this statement and the
  // bytes are in the file when the function returns.
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Puts commas between the values only: {1, 2, 3} becomes "1,2,3" and an empty list an empty
// string.
std::string Join(const std::vector<int>& v) {
  std::ostringstream out;
  for (std::size_t i = 0; i < v.size(); ++i) out << (i ? "," : "") << v[i];
  return out.str();
}

/// Every field of the state holder, saved or not, one per line.
std::string DescribeState() {
  // Fields that are not saved, such as stage and map, are included on purpose: comparing two
  // descriptions also shows whether a load disturbed something it should have left alone.
  std::ostringstream o;
  o << "key_sound=" << GM::key_sound << "\nkey_music=" << GM::key_music << "\nindexVukhi=" << GM::indexVukhi
    << "\nlevelUpgrade=" << Join(GM::levelUpgrade) << "\nlevelPlayer=" << GM::levelPlayer
    << "\nExpEnemyDie=" << GM::ExpEnemyDie << "\nkey_stage=" << GM::key_stage
    << "\nkey_stageHard=" << GM::key_stageHard << "\nBonusStage=" << Join(GM::BonusStage)
    << "\nBonusStageHard=" << Join(GM::BonusStageHard) << "\nTutorial=" << GM::Tutorial
    << "\nTotalCoin=" << GM::TotalCoin << "\nnumberHealth=" << GM::numberHealth
    << "\nnumberBigHealth=" << GM::numberBigHealth << "\nDog=" << GM::Dog << "\nTinker=" << GM::Tinker
    << "\nrate=" << GM::rate << "\nnumberRate=" << GM::numberRate << "\nKey_numberkill=" << GM::Key_numberkill
    << "\nstage=" << GM::stage << "\nisHard=" << GM::isHard << "\nmap=" << GM::map
    << "\nnumberKill=" << GM::numberKill << "\nTotalgoldStage=" << GM::TotalgoldStage
    << "\nhesotangdame=" << GM::hesotangdame << "\nisBossDeath=" << GM::isBossDeath << "\nisWin=" << GM::isWin
    << "\nnumber_tutorial=" << GM::number_tutorial << "\nBonusGift=" << GM::BonusGift << "\n";
  return o.str();
}

/// Every saved field from one counter, each different and each valid (no repair touches it), so
/// a loaded state tells which save it came from and whether it is whole.
void SetFieldsFromCounter(int n) {
  // The remainders keep the limited fields in range for any counter from 0 up. For n = 123457 the
  // level is 1 + 67 = 68, since 123457 % 90 is 67.
  GM::key_sound = n;
  GM::key_music = -n;
  GM::levelPlayer = 1 + n % 90;
  // Stored without a remainder, so the counter can be read back from a loaded state; the crash
  // test depends on this.
  GM::ExpEnemyDie = n;
  for (std::size_t i = 0; i < GM::levelUpgrade.size(); ++i) GM::levelUpgrade[i] = (n + static_cast<int>(i)) % 6;
  GM::key_stage = 1 + n % 60;
  GM::key_stageHard = 1 + (n / 3) % 60;
  GM::Tutorial = n % 6;
  // One index runs over both lists, so BonusStageHard must be at least as long as BonusStage.
  for (std::size_t i = 0; i < GM::BonusStage.size(); ++i) {
    GM::BonusStage[i] = n + static_cast<int>(i);
    GM::BonusStageHard[i] = 2 * n - static_cast<int>(i);
  }
  GM::TotalCoin = 22000 + 7 * n;
  GM::numberHealth = n % 100;
  GM::numberBigHealth = n % 7;
  GM::indexVukhi = n % 10;
  GM::Dog = n % 2;
  GM::Tinker = n % 3;
  GM::rate = (n + 1) % 2;
  // Ranges from -5 to 5, so negative numbers go through the save as well.
  GM::numberRate = n % 11 - 5;
  GM::Key_numberkill = 3 * n;
}

// Works by overwriting the shared state holder and leaves it at counter n. Describe a state you
// still need before calling this.
std::string StateOfCounter(int n) {
  GM::ResetToInitialValues();
  SetFieldsFromCounter(n);
  return DescribeState();
}

std::string InitialState() {
  GM::ResetToInitialValues();
  return DescribeState();
}

/// Loads the default store into the state holder the way the game starts: a controller is made.
void LoadGame() {
  // The controller loads from the default store, so that must be set first. The engine goes away
  // on return, but the values stay, because the state holder is static.
  eng::Engine engine;
  engine.CreateObject("SaveGame").AddComponent<SaveGameController>();
}

/// Opens `path`, loads it into a reset state holder, and describes what came back.
std::string LoadedState(const std::string& path) {
  // Opens its own connection and closes it on return. The default store is cleared before that, so
  // it never points at a closed store; a caller with a store of its own must set it as default
  // again. If nothing opens, the returned text matches no state and the caller's comparison fails
  // with the reason in view.
  SqliteStore::OpenResult r = SqliteStore::Open(path);
  if (!r.store) return "(no store: " + r.reason + ")";
  eng::KeyValueStore::SetDefault(r.store.get());
  GM::ResetToInitialValues();
  LoadGame();
  eng::KeyValueStore::SetDefault(nullptr);
  return DescribeState();
}

// Counts line ends in the captured text whatever the kind of message, so any extra log line also
// breaks a check for exactly one.
int WarningLines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

/// Failures found in a child process, sent back as text (gtest does not cross a fork).
struct ChildChecks {
  std::string failures;
  // Records a failure and carries on. A body that cannot continue after a failed check has to
  // return by itself.
  void operator()(bool ok, std::string_view what) {
    if (!ok) failures.append(what).push_back('\n');
  }
};

/// Runs `body` in a forked child and reports its failed checks here.
void RunInChild(const std::function<void(ChildChecks&)>& body) {
  // The body works on a copy of this process, so dropped capabilities, resource limits and changes
  // to the state holder end with the child and cannot reach later tests. Files it writes do
  // remain.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(fds[0]);
    ChildChecks check;
    body(check);
    test_support::WriteAll(fds[1], check.failures);
    // _exit skips the exit handlers and the flushing of stdio buffers that the child inherited
    // from the parent.
    _exit(check.failures.empty() ? 0 : 1);
  }
  // The parent must close its copy of the write end, or the read below would never see the end of
  // the data.
  close(fds[1]);
  // Read before waiting: a child with more text than the pipe holds would block in its write while
  // the parent blocked in waitpid.
  const std::string failures = test_support::ReadAllAndClose(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child failed:\n" << failures;
}

/// Root ignores file permissions; a child that must see them drops the two overrides.
void DropPermissionOverrides() {
  if (geteuid() != 0) return;
  // Pid 0 means the caller itself. Version 3 holds 64 capability bits in two 32-bit halves, hence
  // the two data elements and the division and remainder by 32 below.
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2]{};
  syscall(SYS_capget, &header, data);
  for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
    data[cap / 32].effective &= ~(1u << (cap % 32));
    // Cleared from the permitted set too, so the process cannot raise them again. This cannot be
    // undone, which is why it belongs in a child.
    data[cap / 32].permitted &= ~(1u << (cap % 32));
  }
  syscall(SYS_capset, &header, data);
}

/// A process that holds the write lock of `path` until `release` is closed.
struct LockHolder {
  // A pid of -1 means that no lock is held. The holder process exits when the write end in
  // `release` is closed.
  pid_t pid = -1;
  int release = -1;
};

// Forks a child that takes the lock and reports one byte through `ready`: 1 for locked, 0 for
// failure. The caller gets a holder only after that byte, so the lock is in place once this
// returns one.
LockHolder HoldExclusiveLock(const std::string& path) {
  int ready[2], release[2];
  if (pipe(ready) != 0 || pipe(release) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    // If the test process dies, the kernel kills the child too, so no stray process keeps the file
    // locked.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    close(ready[0]);
    // Without this the child would hold a write end of its own pipe, and the read below would
    // never end.
    close(release[1]);
    sqlite3* db = nullptr;
    char ok = 0;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK)
      ok = 1;
    // The connection stays open with its transaction unfinished; that is what keeps the lock until
    // the process exits.
    if (write(ready[1], &ok, 1) != 1) _exit(2);
    char c;
    // Blocks until the parent closes its end; nothing is ever sent through this pipe.
    while (read(release[0], &c, 1) > 0) {
    }
    _exit(0);
  }
  close(ready[1]);
  close(release[0]);
  char ok = 0;
  if (read(ready[0], &ok, 1) != 1 || !ok) {
    close(ready[0]);
    close(release[1]);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return {};
  }
  close(ready[0]);
  return {pid, release[1]};
}

void Release(LockHolder& holder) {
  // Makes a second call, or one on a holder that never got its lock, do nothing.
  if (holder.pid < 0) return;
  close(holder.release);
  // Waiting makes sure that the process has ended, and its file lock with it, before the caller
  // goes on.
  waitpid(holder.pid, nullptr, 0);
  holder.pid = -1;
}

// [SECTION] The fresh process: a child role chosen by the environment ---------------------------

// A test re-runs this binary with WB_SAVE_CHILD set; before any test runs, the child loads the
// save at WB_SAVE_PATH as a starting game would and writes what it got to WB_SAVE_REPORT.
class FreshProcessRole : public ::testing::Environment {
 public:
  // In an ordinary run the variable is unset and this returns at once. In the child it runs ahead
  // of the tests and leaves the process from here, so no test body is started there.
  void SetUp() override {
    if (!std::getenv("WB_SAVE_CHILD")) return;
    const char* path = std::getenv("WB_SAVE_PATH");
    const char* report = std::getenv("WB_SAVE_REPORT");
    // A separate exit code, so that the parent's "status" message tells a missing variable from a
    // failed load.
    if (!path || !report) std::_Exit(3);
    std::unique_ptr<eng::KeyValueStore> store = eng::OpenSaveStore(path);
    eng::KeyValueStore::SetDefault(store.get());
    LoadGame();
    WriteBytes(report, DescribeState());
    // Ends the process without running destructors or any test; the report is already closed by
    // WriteBytes.
    std::_Exit(0);
  }
};
// Registration happens during static initialisation, before the tests start. The pointer is not
// used afterwards, and gtest owns the object.
[[maybe_unused]] ::testing::Environment* const kFreshProcessRole =
    ::testing::AddGlobalTestEnvironment(new FreshProcessRole);

// Gives each test an empty folder named after it and a state holder at its initial values. The
// folder is emptied at the start and not at the end, so the files of a failed test can still be
// looked at.
class SaveFileTest : public ::testing::Test {
 public:  // the case tables below spoil files through the fixture
  void SetUp() override {
    dir = fs::path(WB_TEST_OUTPUT_DIR) / "save_file" / testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = (dir / "save.db").string();
    GM::ResetToInitialValues();
  }
  void TearDown() override {
    // A failed ASSERT can leave a test while the default still points at a store owned by one of
    // its locals, which is gone by now.
    eng::KeyValueStore::SetDefault(nullptr);
    GM::ResetToInitialValues();
  }
  /// A whole save of counter `n` at path, closed again.
  void WriteSave(int n) {
    // An ASSERT in here returns only from this helper; the calling test goes on. The default is
    // cleared before `r` closes the store, so the file is complete and closed for callers that go
    // on to damage, lock or copy it.
    SqliteStore::OpenResult r = SqliteStore::Open(path);
    ASSERT_TRUE(r.store) << r.reason;
    eng::KeyValueStore::SetDefault(r.store.get());
    GM::ResetToInitialValues();
    SetFieldsFromCounter(n);
    ASSERT_TRUE(SaveGameController::SaveGame());
    eng::KeyValueStore::SetDefault(nullptr);
  }

  fs::path dir;
  std::string path;
};

// [SECTION] Unreadable files ---------------------------------------------------------------------

TEST_F(SaveFileTest, AnUnreadableSaveIsKeptAsideByteForByteAndTheGameStartsFromTheInitialValues) {
  // Each row damages the file in its own way and names a part of the reason that opening must
  // give. Rows that need a real save first write counter 5, so values wrongly carried over would
  // differ from the initial ones.
  struct Case {
    const char* name;
    std::function<void(SaveFileTest&)> spoil;
    const char* reasonPart;
  };
  const std::vector<Case> cases{
      {"garbage", [](SaveFileTest& t) { WriteBytes(t.path, std::string(5000, '\xa7')); }, "not an SQLite"},
      {"empty", [](SaveFileTest& t) { WriteBytes(t.path, ""); }, "too short"},
      {"truncated to its first page",
       [](SaveFileTest& t) {
         t.WriteSave(5);
         // Keeps the first 4096 bytes, so the file still starts as a proper SQLite file but lacks
         // the pages that its contents refer to.
         fs::resize_file(t.path, 4096);
       },
       "damaged"},
      {"truncated inside a page",
       [](SaveFileTest& t) {
         t.WriteSave(5);
         // Cutting 1000 bytes leaves a last page that is only partly there.
         fs::resize_file(t.path, fs::file_size(t.path) - 1000);
       },
       "damaged"},
      {"a damaged page",
       [](SaveFileTest& t) {
         t.WriteSave(5);
         std::string bytes = ReadBytes(t.path);
         // Offset 4096 is the start of the second page. Its first 8 bytes stay and the next 56 are
         // overwritten, so the size and the file header are still right and only a look at the
         // page contents can reveal the damage.
         for (std::size_t i = 4096 + 8; i < 4096 + 64; ++i) bytes[i] = '\xff';
         WriteBytes(t.path, bytes);
       },
       "damaged"},
      {"another program's SQLite file",
       [](SaveFileTest& t) {
         // A sound database with someone else's table: it must be refused for what it holds, not
         // for being damaged.
         sqlite3* db = nullptr;
         sqlite3_open(t.path.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);",
                      nullptr, nullptr, nullptr);
         sqlite3_close(db);
       },
       "not a Wavebreaker save"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each row, so a file set aside by the row before cannot be taken for this
    // one's.
    fs::remove_all(dir);
    fs::create_directories(dir);
    c.spoil(*this);
    // Taken before opening, because opening moves the file and puts a new one at this path.
    const std::string original = ReadBytes(path);

    eng::log::Capture log;
    SqliteStore::OpenResult r = SqliteStore::Open(path);
    // Recovered still comes with a usable store: a new one at the same path, which the lines below
    // load from.
    ASSERT_EQ(r.status, SqliteStore::OpenStatus::Recovered) << r.reason;
    EXPECT_NE(r.reason.find(c.reasonPart), std::string::npos) << r.reason;
    EXPECT_EQ(WarningLines(log.text()), 1) << log.text();
    EXPECT_TRUE(log.Contains(r.movedTo));
    ASSERT_TRUE(fs::exists(r.movedTo));
    EXPECT_EQ(ReadBytes(r.movedTo), original);

    eng::KeyValueStore::SetDefault(r.store.get());
    GM::ResetToInitialValues();
    LoadGame();
    EXPECT_EQ(DescribeState(), InitialState());
    // Starting a game on the new store also writes the initial values into it, so the keys must
    // exist although SaveGame was not called here.
    for (const char* key : {"key_sound", "LevelPlayer", "levelUpgrade", "BonusStageHard", "Key_numberkill"})
      EXPECT_TRUE(r.store->HasKey(key)) << key;
    eng::KeyValueStore::SetDefault(nullptr);
  }
}

// A file another program holds (a reader is enough) may be perfectly good: it is never moved
// aside, and the start says plainly who is in the way.
TEST_F(SaveFileTest, ASaveLockedByAnotherProcessIsLeftAsItIsAndRefused) {
  WriteSave(5);
  const std::string original = ReadBytes(path);
  LockHolder holder = HoldExclusiveLock(path);
  ASSERT_GT(holder.pid, 0) << "could not lock the file";

  const auto start = std::chrono::steady_clock::now();
  eng::log::Capture log;
  SqliteStore::OpenResult r = SqliteStore::Open(path);
  const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  Release(holder);

  EXPECT_EQ(r.status, SqliteStore::OpenStatus::Refused) << r.reason;
  EXPECT_FALSE(r.store);
  EXPECT_NE(r.reason.find("another program holds it"), std::string::npos) << r.reason;
  EXPECT_GE(waited, SqliteStore::kOpenBusyTimeoutMs / 1000.0 - 0.1) << "waited longer than a write would";
  EXPECT_EQ(WarningLines(log.text()), 1) << log.text();
  EXPECT_EQ(ReadBytes(path), original);
  EXPECT_TRUE(r.movedTo.empty());
  for (const auto& e : fs::directory_iterator(dir))
    EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
  EXPECT_EQ(LoadedState(path), StateOfCounter(5)) << "once free, the save loads whole";
}

// A key of the wrong kind is replaced by its initial value: the file as it was is kept first,
// byte for byte, and only once.
TEST_F(SaveFileTest, AKeyOfTheWrongKindIsReplacedOnlyAfterTheFileIsKeptAside) {
  WriteSave(5);
  {
    SqliteStore::OpenResult r = SqliteStore::Open(path);
    ASSERT_TRUE(r.store);
    const int stage[] = {3};
    ASSERT_TRUE(r.store->SetIntArray("key_stage", stage));
  }
  const std::string before = ReadBytes(path);
  eng::log::Capture log;
  GM::ResetToInitialValues();
  SqliteStore::OpenResult r = SqliteStore::Open(path);
  ASSERT_TRUE(r.store);
  eng::KeyValueStore::SetDefault(r.store.get());
  LoadGame();
  EXPECT_EQ(r.store->GetInt("key_stage"), 1);
  std::vector<fs::path> kept;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find("save.db.corrupt-") == 0) kept.push_back(e.path());
  ASSERT_EQ(kept.size(), 1u) << log.text();
  EXPECT_EQ(ReadBytes(kept[0]), before);
  EXPECT_TRUE(log.Contains(kept[0].string())) << log.text();
  GM::ResetToInitialValues();
  LoadGame();  // nothing of the wrong kind is left: no second copy
  std::size_t copies = 0;
  for (const auto& e : fs::directory_iterator(dir)) copies += e.path().filename().string().find(".corrupt-") != std::string::npos;
  EXPECT_EQ(copies, 1u);
}

// A folder that takes no new file makes every save fail: said at start, not at the first save.
TEST_F(SaveFileTest, AReadOnlySaveFolderIsNamedAtStart) {
  WriteSave(5);
  RunInChild([&](ChildChecks& check) {
    DropPermissionOverrides();
    chmod(dir.c_str(), 0500);
    eng::log::Capture log;
    SqliteStore::OpenResult r = SqliteStore::Open(path);
    chmod(dir.c_str(), 0700);
    check(r.store != nullptr, "the save still opens for reading: " + r.reason);
    check(log.Contains("save folder " + dir.string() + " is read-only"), "named at start: " + log.text());
  });
}

// [SECTION] A fresh process ----------------------------------------------------------------------

TEST_F(SaveFileTest, ASaveIsRestoredInAFreshProcessFieldByField) {
  WriteSave(123457);
  // What a fresh process must see: the saved fields, and every other field at its initial value.
  const std::string expected = StateOfCounter(123457);
  const std::string report = (dir / "report.txt").string();

  // A fork alone would inherit the state holder with its values. Only the exec below gives a
  // process whose fields have to come from the file.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Set after the fork, so the variables exist only in the child; in the parent they would give
    // the child role to any later re-run.
    setenv("WB_SAVE_CHILD", "1", 1);
    setenv("WB_SAVE_PATH", path.c_str(), 1);
    setenv("WB_SAVE_REPORT", report.c_str(), 1);
    const std::string filter = "--gtest_filter=SaveFileTest.ASaveIsRestoredInAFreshProcessFieldByField";
    // /proc/self/exe starts this same binary again. The new process takes the role above and exits
    // before the test named in the filter begins.
    execl("/proc/self/exe", "game_tests", filter.c_str(), static_cast<char*>(nullptr));
    // Reached only if exec fails; 127 sets that apart from the role's own exit codes.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_EQ(ReadBytes(report), expected);
}

// [SECTION] Failed writes ------------------------------------------------------------------------

TEST_F(SaveFileTest, AFailedWriteKeepsTheOldSaveLogsOnceAndTheNextSaveWritesEverything) {
  struct Fault {
    const char* name;
    std::function<void(SaveFileTest&)> apply;
    std::function<void(SaveFileTest&)> undo;
  };
  // Both faults stop the write at the journal: a folder with mode 0500 allows no new file in it,
  // and the size limit stops the file from growing. Each undo must fully restore writing, since
  // the same child saves again afterwards.
  const std::vector<Fault> faults{
      {"read-only folder", [](SaveFileTest& t) { chmod(t.dir.c_str(), 0500); },
       [](SaveFileTest& t) { chmod(t.dir.c_str(), 0700); }},
      {"disk full",
       [](SaveFileTest&) {
         // Going over the limit raises SIGXFSZ, which would kill the process. With it ignored, the
         // write fails with an error that the store can report.
         signal(SIGXFSZ, SIG_IGN);
         rlimit limit{};
         getrlimit(RLIMIT_FSIZE, &limit);
         limit.rlim_cur = 512;  // the journal cannot grow past its header
         setrlimit(RLIMIT_FSIZE, &limit);
       },
       [](SaveFileTest&) {
         rlimit limit{};
         getrlimit(RLIMIT_FSIZE, &limit);
         // Only the soft limit was lowered, so an unprivileged process may raise it back up to the
         // hard one.
         limit.rlim_cur = limit.rlim_max;
         setrlimit(RLIMIT_FSIZE, &limit);
       }},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    chmod(dir.c_str(), 0700);
    RunInChild([&](ChildChecks& check) {
      // Must come before the fault: as root, the read-only folder would otherwise not stop the
      // write.
      DropPermissionOverrides();
      // All three are built first, because building one overwrites the state in play. The state is
      // then at counter 3 until the fields are set for the first save.
      const std::string saved1 = StateOfCounter(1), inPlay2 = StateOfCounter(2), saved3 = StateOfCounter(3);
      SqliteStore::OpenResult r = SqliteStore::Open(path);
      check(r.store != nullptr, "the save opens");
      if (!r.store) return;
      eng::KeyValueStore::SetDefault(r.store.get());
      SetFieldsFromCounter(1);
      check(SaveGameController::SaveGame(), "the first save");

      fault.apply(*this);
      SetFieldsFromCounter(2);
      {
        // The capture covers just the failing save, so the count of one line is not affected by
        // opening or by the first save.
        eng::log::Capture log;
        check(!SaveGameController::SaveGame(), "SaveGame reports the failure");
        check(WarningLines(log.text()) == 1, "one log line, not: " + log.text());
        check(log.Contains(path), "the line names the file: " + log.text());
      }
      check(DescribeState() == inPlay2, "play goes on with the state in play");
      {
        eng::Engine engine;  // and the game keeps running frames
        engine.RunFor(0.1f);
      }
      fault.undo(*this);
      check(LoadedState(path) == saved1, "the file still holds the old save, whole");

      // LoadedState cleared the default store and replaced the fields, so both are set again
      // before the next save.
      eng::KeyValueStore::SetDefault(r.store.get());
      SetFieldsFromCounter(3);
      check(SaveGameController::SaveGame(), "the next save once the fault is gone");
      eng::KeyValueStore::SetDefault(nullptr);
      // Closes the writing connection first, so the last check reads what a later start would find
      // in the file.
      r.store.reset();
      check(LoadedState(path) == saved3, "the next save wrote everything");
    });
  }
}

// [SECTION] Killed while saving ------------------------------------------------------------------

// WB_CRASH_RUNS sets the number of kills (scripts/crash_test runs 1000).
TEST_F(SaveFileTest, AProcessKilledWhileSavingLeavesOneWholeSaveEveryTime) {
  int runs = 100;
  // A value that is not a number becomes 0 in atoi and is then raised to 1, so the test makes at
  // least one run.
  if (const char* n = std::getenv("WB_CRASH_RUNS")) runs = std::max(1, std::atoi(n));
  // The seed differs each time and is shown in the trace of a failure, together with the run
  // number.
  const unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMicros(0, 15000);
  int insideTransaction = 0;

  for (int run = 0; run < runs; ++run) {
    SCOPED_TRACE(testing::Message() << "run " << run << ", seed " << seed);
    fs::remove_all(dir);
    fs::create_directories(dir);
    // A complete save to begin with, so the child updates an existing file.
    WriteSave(0);

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      close(fds[0]);
      SqliteStore::OpenResult r = SqliteStore::Open(path);
      if (!r.store) _exit(3);
      eng::KeyValueStore::SetDefault(r.store.get());
      // If the parent never sends the kill, the child gives up after 20 s and does not go on
      // writing forever.
      const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      for (int n = 1; std::chrono::steady_clock::now() < give_up; ++n) {
        SetFieldsFromCounter(n);
        if (!SaveGameController::SaveGame()) _exit(4);
        // Sent only after SaveGame has returned, so each number read from the pipe stands for a
        // finished save.
        if (write(fds[1], &n, sizeof n) != sizeof n) _exit(5);  // n is on disk
      }
      _exit(6);
    }
    // Needed for the reading loop below to end: with this copy open, the pipe would not report its
    // end after the child is dead.
    close(fds[1]);
    int committed = 0;
    // Waits for the first finished save, so the random delay is counted from a moment when the
    // child is already in its saving loop and not still starting up.
    ASSERT_EQ(read(fds[0], &committed, sizeof committed), static_cast<ssize_t>(sizeof committed))
        << "the writer did not save";
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // Reads what was left in the pipe; the last number is the newest save known to have finished.
    for (int n; read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n);) committed = n;
    close(fds[0]);
    // The child's own exits, codes 3 to 6, would mean that it stopped before the kill and the run
    // proved nothing.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    // A journal still on disk shows that the kill came during a transaction. It must be looked for
    // before Open, which rolls the transaction back and clears it away.
    if (fs::exists(path + "-journal")) ++insideTransaction;

    SqliteStore::OpenResult r = SqliteStore::Open(path);
    // Opened and not Recovered: an interrupted save is ordinary, and the file must not be set
    // aside for it.
    ASSERT_EQ(r.status, SqliteStore::OpenStatus::Opened) << r.reason;
    ASSERT_TRUE(r.store->IntegrityCheck());
    eng::KeyValueStore::SetDefault(r.store.get());
    GM::ResetToInitialValues();
    LoadGame();
    eng::KeyValueStore::SetDefault(nullptr);
    const int loaded = GM::ExpEnemyDie;
    // Stored before StateOfCounter, which overwrites the fields that were just loaded.
    const std::string state = DescribeState();
    ASSERT_EQ(state, StateOfCounter(loaded)) << "a mix of two saves";
    // Every save that returned is there; the one in flight may or may not be.
    ASSERT_GE(loaded, committed);
    // If the last number read is 41, save 42 may have reached the disk before the child could
    // report it, but 43 cannot have started. So 41 and 42 are both right.
    ASSERT_LE(loaded, committed + 1);
  }
  // For information only. It shows how many kills hit the interesting moment, and no minimum is
  // required.
  std::printf("%d of %d kills landed inside a transaction\n", insideTransaction, runs);
}

}  // namespace
