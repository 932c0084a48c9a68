// The SQLite save file: values and kinds, transactions, creating the file and its folders, moving
// unreadable files aside, and where the save lives.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/save_file.h"
#include "engine/store/sqlite_store.h"

namespace {

namespace fs = std::filesystem;
using eng::SqliteStore;
using Status = SqliteStore::OpenStatus;

// Tests SqliteStore on real files: what it writes must come back after the store is closed and
// opened again, and files it cannot use must be moved aside or left alone. Each SqliteStoreTest
// has its own folder and opens its save through OpenOk or SqliteStore::Open, whose status says
// whether the file was created, opened, recovered, refused or failed. Resetting a store before
// reopening or listing matters, since only then is the file closed. DefaultSavePathTest checks the
// save's location and restores the environment it changes.
std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The temporary stream closes at the end of the statement, so the
// bytes are there for the next open.
void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Looks at this folder only, not below it. The names are sorted because a directory is listed in
// no set order.
std::vector<fs::path> FilesWith(const fs::path& dir, std::string_view part) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(part) != std::string::npos) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

class SqliteStoreTest : public ::testing::Test {
 protected:
  // The folder carries the test's name, so tests do not share files. It is emptied before the test
  // and not after it, so an earlier run cannot affect this one and the files of the last run stay
  // on disk.
  void SetUp() override {
    dir = fs::path(WB_TEST_OUTPUT_DIR) / "sqlite_store" /
          testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = (dir / "save.db").string();
  }
  // A wrong status is recorded but does not stop the test, so the returned store can be null and
  // callers check it before use. The first open of a new path must be asked for as Created.
  std::unique_ptr<SqliteStore> OpenOk(Status expected = Status::Opened) {
    SqliteStore::OpenResult r = SqliteStore::Open(path);
    EXPECT_EQ(r.status, expected) << r.reason;
    return std::move(r.store);
  }

  fs::path dir;
  std::string path;
};

TEST_F(SqliteStoreTest, KeepsIntsAndArraysByKeyAndTellsTheKindsApart) {
  {
    auto store = OpenOk(Status::Created);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->HasKey("TotalCoin"));
    EXPECT_EQ(store->GetInt("TotalCoin"), std::nullopt);
    EXPECT_TRUE(store->SetInt("TotalCoin", 22000));
    EXPECT_TRUE(store->SetInt("low", INT_MIN));
    EXPECT_TRUE(store->SetInt("high", INT_MAX));
    // Sixty values with the two extremes of int, one in the middle and one at the very end, show
    // lost or shifted elements as well as damaged values.
    std::vector<int> sixty(60, -1);
    sixty[7] = INT_MIN;
    sixty[59] = INT_MAX;
    EXPECT_TRUE(store->SetIntArray("BonusStage", sixty));
    EXPECT_TRUE(store->SetIntArray("empty", std::vector<int>{}));
    EXPECT_TRUE(store->SetInt("changes", 4));
    // Writing the other kind under the same key replaces the old value, and its kind too: from
    // here on GetInt finds nothing under this key.
    EXPECT_TRUE(store->SetIntArray("changes", std::vector<int>{1, 2}));
    EXPECT_EQ(store->GetIntArray("changes"), (std::vector<int>{1, 2}));
  }
  auto store = OpenOk();  // everything came back from the file
  ASSERT_TRUE(store);
  EXPECT_TRUE(store->HasKey("TotalCoin"));
  EXPECT_EQ(store->GetInt("TotalCoin"), 22000);
  EXPECT_EQ(store->GetInt("low"), INT_MIN);
  EXPECT_EQ(store->GetInt("high"), INT_MAX);
  std::optional<std::vector<int>> bonus = store->GetIntArray("BonusStage");
  ASSERT_TRUE(bonus);
  ASSERT_EQ(bonus->size(), 60u);
  EXPECT_EQ((*bonus)[0], -1);
  EXPECT_EQ((*bonus)[7], INT_MIN);
  EXPECT_EQ((*bonus)[59], INT_MAX);
  // An empty array is a stored value and comes back as an empty vector, not as a missing key.
  EXPECT_EQ(store->GetIntArray("empty"), std::vector<int>{});
  // A key of the other kind reads as nothing.
  EXPECT_EQ(store->GetIntArray("TotalCoin"), std::nullopt);
  EXPECT_EQ(store->GetInt("BonusStage"), std::nullopt);
  EXPECT_EQ(store->GetInt("changes"), std::nullopt);
  EXPECT_TRUE(store->IntegrityCheck());
}

// Reads the file through SQLite itself, so the layout is checked without the store's own reading
// code. A change to it would make existing saves unreadable.
TEST_F(SqliteStoreTest, ArraysAreLittleEndianInt32BlobsInOurOwnTable) {
  {
    auto store = OpenOk(Status::Created);
    ASSERT_TRUE(store->SetIntArray("a", std::vector<int>{1, -2}));
    ASSERT_TRUE(store->SetInt("n", -3));
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  // Ordering by key puts "a" first and "n" second, so the first row is the array and the second
  // the int.
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT kind, hex(value) FROM kv ORDER BY key", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  // Each int takes four bytes, lowest first: 1 gives 01000000, and -2, which is FFFFFFFE, gives
  // FEFFFFFF.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), "01000000FEFFFFFF");
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  // Copied out now, because the column cannot be read once the statement is finalized.
  const int intKind = sqlite3_column_int(st, 0);
  sqlite3_finalize(st);
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(st, 0), SqliteStore::kApplicationId);
  sqlite3_finalize(st);
  sqlite3_close(db);
  EXPECT_NE(intKind, 0);
}

TEST_F(SqliteStoreTest, ATransactionIsWrittenWholeOrNotAtAll) {
  auto store = OpenOk(Status::Created);
  ASSERT_TRUE(store->SetInt("coins", 1));  // outside a transaction: a commit of its own

  ASSERT_TRUE(store->Begin());
  EXPECT_FALSE(store->Begin()) << "transactions do not nest";
  ASSERT_TRUE(store->SetInt("coins", 2));
  ASSERT_TRUE(store->SetIntArray("levels", std::vector<int>{0, 1}));
  EXPECT_EQ(store->GetInt("coins"), 2) << "a transaction reads its own writes";
  // The rollback goes back to the 1 committed before Begin and takes the new key away as well.
  store->Rollback();
  EXPECT_EQ(store->GetInt("coins"), 1);
  EXPECT_FALSE(store->HasKey("levels"));
  EXPECT_FALSE(store->Commit()) << "nothing to commit";

  ASSERT_TRUE(store->Begin());
  ASSERT_TRUE(store->SetInt("coins", 3));
  ASSERT_TRUE(store->SetIntArray("levels", std::vector<int>{0, 5}));
  ASSERT_TRUE(store->Commit());

  // Uncommitted work dies with the store.
  ASSERT_TRUE(store->Begin());
  ASSERT_TRUE(store->SetInt("coins", 4));
  // The store goes away with its transaction still open, so the file keeps the last committed
  // state: coins 3, not 4.
  store.reset();
  store = OpenOk();
  EXPECT_EQ(store->GetInt("coins"), 3);
  EXPECT_EQ(store->GetIntArray("levels"), (std::vector<int>{0, 5}));
}

TEST_F(SqliteStoreTest, ANewSaveGetsPrivateFoldersAndFileAndNoLeftovers) {
  const fs::path nested = dir / "xdg" / "wavebreaker";
  path = (nested / "save.db").string();
  // Under a umask of 022, default modes would come out as 0755 and 0644, so the 0700 and 0600
  // below must be the store's own choice. The umask belongs to the whole process and is put back
  // before any assertion can leave the test.
  const mode_t old = umask(022);
  auto store = OpenOk(Status::Created);
  umask(old);
  ASSERT_TRUE(store);
  struct stat st;
  ASSERT_EQ(stat((dir / "xdg").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(stat(nested.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_TRUE(store->SetInt("x", 1));
  // Closing comes first, so a journal still beside the save in the listing would be a real
  // leftover.
  store.reset();
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(nested)) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"save.db"});
}

TEST_F(SqliteStoreTest, AnUnreadableFileAndItsJournalAreMovedAsideUnderAFreeNameWithOneLine) {
  // A run of equal bytes has no SQLite header, so the file cannot pass for a database.
  const std::string garbage(3000, '\x5a');
  const std::string journal = "not a journal either";
  // A name already taken by an earlier rescue is never overwritten.
  WriteBytes(dir / "old", "x");
  // The second round overwrites the new save from the first with garbage again, and its rescue
  // must find another free name. Two rounds with a save and a journal each leave four files.
  for (int round = 0; round < 2; ++round) {
    WriteBytes(path, garbage);
    WriteBytes(path + "-journal", journal);
    eng::log::Capture log;
    SqliteStore::OpenResult r = SqliteStore::Open(path);
    ASSERT_EQ(r.status, Status::Recovered);
    ASSERT_TRUE(r.store);
    EXPECT_EQ(r.reason, "not an SQLite database");
    EXPECT_EQ(ReadBytes(r.movedTo), garbage);
    // The journal goes along under the name of the moved save plus "-journal", so the pair stays
    // together.
    EXPECT_EQ(ReadBytes(r.movedTo + "-journal"), journal);
    EXPECT_NE(r.movedTo.find(path + ".corrupt-"), std::string::npos);
    EXPECT_EQ(std::count(log.text().begin(), log.text().end(), '\n'), 1) << log.text();
    EXPECT_TRUE(log.Contains(path + " ")) << log.text();
    EXPECT_TRUE(log.Contains(r.reason)) << log.text();
    EXPECT_TRUE(log.Contains(r.movedTo)) << log.text();
    EXPECT_FALSE(r.store->HasKey("anything"));
    // The replacement must be a working, empty store, not just an open one.
    EXPECT_TRUE(r.store->SetInt("anything", 1));
  }
  const auto rescued = FilesWith(dir, ".corrupt-");
  EXPECT_EQ(rescued.size(), 4u) << "two saves and two journals, each under its own name";
}

TEST_F(SqliteStoreTest, AJournalWithoutItsFileIsKeptAsideRatherThanPlayedIntoTheNewSave) {
  // There is a journal but no save. SQLite looks for a journal by the database's name, so one left
  // here could be taken for the new file's own.
  WriteBytes(path + "-journal", std::string(2048, '\x01'));
  SqliteStore::OpenResult r = SqliteStore::Open(path);
  ASSERT_EQ(r.status, Status::Recovered) << r.reason;
  // The result is Recovered although no save was there to move. movedTo still gives the base name,
  // and the journal is found at that name plus "-journal".
  EXPECT_EQ(ReadBytes(r.movedTo + "-journal"), std::string(2048, '\x01'));
  ASSERT_TRUE(r.store);
  EXPECT_TRUE(r.store->SetInt("k", 1));
  EXPECT_TRUE(r.store->IntegrityCheck());
}

TEST_F(SqliteStoreTest, NoPlaceForAFileFailsWithoutTouchingAnythingAndTheGameGetsAMemoryStore) {
  // A plain file stands where the save's folder would have to be, so neither the folder nor the
  // save can be created.
  WriteBytes(dir / "blocker", "a file where the folder should be");
  path = (dir / "blocker" / "save.db").string();
  eng::log::Capture log;
  SqliteStore::OpenResult r = SqliteStore::Open(path);
  EXPECT_EQ(r.status, Status::Failed);
  EXPECT_FALSE(r.store);
  EXPECT_TRUE(log.Contains("progress will not be kept")) << log.text();
  EXPECT_EQ(ReadBytes(dir / "blocker"), "a file where the folder should be");

  // For the same path Open returns no store, but OpenSaveStore must still hand the game one that
  // takes and returns values.
  std::unique_ptr<eng::KeyValueStore> fallback = eng::OpenSaveStore(path);
  ASSERT_TRUE(fallback);
  EXPECT_TRUE(fallback->SetInt("TotalCoin", 1));
  EXPECT_EQ(fallback->GetInt("TotalCoin"), 1);
}

// Only a regular file is a save. Anything else at the path is refused by name and kind, and
// nothing is renamed, moved or created: a device or FIFO renamed away would be replaced by a
// save, a link to a drive not mounted yet would split the save in two.
TEST_F(SqliteStoreTest, WhatIsNotARegularFileIsRefusedAndLeftUntouched) {
  const fs::path fifo = dir / "fifo", folder = dir / "folder";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A socket's address holds barely more than 100 bytes and a build tree may sit deeper than
  // that, so the socket gets a short folder of its own.
  char socketFolder[] = "/tmp/wb-socket-XXXXXX";
  // mkdtemp writes the final name over the X's, which is why the template is an array and not a
  // literal.
  ASSERT_NE(mkdtemp(socketFolder), nullptr);
  const fs::path socketPath = fs::path(socketFolder) / "socket";
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Strictly less leaves room for the closing zero byte.
  ASSERT_LT(socketPath.string().size(), sizeof address.sun_path);
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  fs::create_directories(folder);
  fs::create_symlink("/dev/null", dir / "to_a_device");
  // The target's folder is never created, so the link leads nowhere.
  fs::create_symlink(dir / "unmounted" / "save.db", dir / "dangling");
  fs::create_symlink(fifo, dir / "to_a_fifo");
  struct Case {
    fs::path path;
    const char* kind;
  };
  // A link is judged by what it leads to: the link to /dev/null is named as a character device and
  // the link to the FIFO as a FIFO.
  const Case cases[] = {
      {"/dev/null", "a character device"},   {dir / "to_a_device", "a character device"},
      {fifo, "a FIFO"},                      {dir / "to_a_fifo", "a FIFO"},
      {socketPath, "a socket"},              {folder, "a folder"},
      {dir / "dangling", "cannot be reached"},
  };
  // Joins the paths in both folders into one string, so a rename, a removal or a new file left by
  // an open shows as a difference.
  const auto listing = [&] {
    std::string names;
    for (const fs::path& where : {dir, fs::path(socketFolder)})
      for (const auto& e : fs::directory_iterator(where)) names += e.path().string() + "\n";
    return names;
  };
  const std::string before = listing();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    eng::log::Capture log;
    SqliteStore::OpenResult r = SqliteStore::Open(c.path.string());
    EXPECT_EQ(r.status, Status::Refused) << r.reason;
    EXPECT_FALSE(r.store);
    EXPECT_NE(r.reason.find(c.kind), std::string::npos) << r.reason;
    EXPECT_TRUE(log.Contains(c.path.string())) << log.text();
    EXPECT_EQ(listing(), before);
  }
  // Closing the descriptor does not remove the socket's file, so finding it afterwards means that
  // no open moved it.
  close(sock);
  EXPECT_TRUE(fs::is_socket(socketPath)) << "the socket is left where it was";
  fs::remove_all(socketFolder);
  struct stat null {};
  ASSERT_EQ(stat("/dev/null", &null), 0);
  EXPECT_TRUE(S_ISCHR(null.st_mode)) << "/dev/null is still the device";
  EXPECT_EQ(fs::read_symlink(dir / "dangling"), dir / "unmounted" / "save.db");
  // A link to a regular file is a save, and stays a link.
  fs::create_symlink(path, dir / "link.db");
  auto created = OpenOk(Status::Created);
  ASSERT_TRUE(created->SetInt("k", 7));
  created.reset();
  SqliteStore::OpenResult linked = SqliteStore::Open((dir / "link.db").string());
  ASSERT_EQ(linked.status, Status::Opened) << linked.reason;
  EXPECT_EQ(linked.store->GetInt("k"), 7);
  EXPECT_TRUE(fs::is_symlink(dir / "link.db"));
}

TEST_F(SqliteStoreTest, AFileRemovedWhileOpenIsWrittenAnewAtTheNextTransaction) {
  auto store = OpenOk(Status::Created);
  ASSERT_TRUE(store->SetInt("a", 1));
  // On POSIX systems an open file lives on after its name is removed, so without a check later
  // writes would go to a file nobody can open again.
  fs::remove(path);
  eng::log::Capture log;
  ASSERT_TRUE(store->Begin());
  ASSERT_TRUE(store->SetInt("b", 2));
  ASSERT_TRUE(store->Commit());
  EXPECT_TRUE(log.Contains("was removed")) << log.text();
  store.reset();
  store = OpenOk();
  EXPECT_EQ(store->GetInt("b"), 2);
  // The new file holds only what was written after the removal; the earlier key is not carried
  // over.
  EXPECT_FALSE(store->HasKey("a"));
}

TEST_F(SqliteStoreTest, AFailedWriteMakesCommitFailAndRollBackWithOneLineAndTheStoreRecovers) {
  {
    auto store = OpenOk(Status::Created);
    ASSERT_TRUE(store->SetInt("coins", 1));
  }
  // In a child: the file size limit stands in for a full disk and must not reach the test runner.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    int failures = 0;
    // Test failures recorded in the child would not reach the runner, so each failed check is
    // printed and counted, and the count decides the exit code.
    auto check = [&](bool ok, const char* what) {
      if (!ok) {
        std::fprintf(stderr, "child: %s\n", what);
        ++failures;
      }
    };
    auto store = SqliteStore::Open(path).store;
    if (!store) _exit(2);
    // A write past the file size limit raises SIGXFSZ, which would kill the child. Ignored, it
    // lets the write fail with an error that the store can handle.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlim_t unlimited = limit.rlim_cur;
    // Only the soft limit is lowered, so the child may raise it again later without privileges. At
    // 512 bytes any write beyond that offset in a file fails.
    limit.rlim_cur = 512;
    setrlimit(RLIMIT_FSIZE, &limit);
    {
      eng::log::Capture log;
      check(store->Begin(), "Begin");
      check(!store->SetInt("coins", 2), "the write fails");
      // Once one write has failed the whole transaction is lost: a later write is refused too, and
      // Commit must report the failure and not save a part.
      check(!store->SetIntArray("levels", std::vector<int>(300, 1)), "later writes of the failed transaction fail");
      check(log.text().empty(), "nothing logged before the transaction ends");
      check(!store->Commit(), "Commit fails");
      check(std::count(log.text().begin(), log.text().end(), '\n') == 1, "one line");
      check(log.Contains(path), "the line names the file");
    }
    check(store->GetInt("coins") == 1, "rolled back");
    // With the limit back up the same store must work again without being reopened; only after
    // that is it closed and the file read afresh.
    limit.rlim_cur = unlimited;
    setrlimit(RLIMIT_FSIZE, &limit);
    check(store->Begin() && store->SetInt("coins", 3) && store->Commit(), "the next transaction works");
    store.reset();
    store = SqliteStore::Open(path).store;
    check(store && store->GetInt("coins") == 3 && store->IntegrityCheck(), "and reached the file");
    // _exit ends the child without running the test runner's exit handlers or flushing output
    // buffers copied from the parent.
    _exit(failures == 0 ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // Only a normal exit with 0 passes. 1 means a failed check, 2 a store that did not open, and a
  // child killed by a signal fails on WIFEXITED.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "see the child's lines above";
}

// Saves both variables before the test and puts them back in TearDown, which runs even when an
// assertion has failed, so later tests in the process see the old environment.
class DefaultSavePathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Keep("XDG_DATA_HOME", xdg_);
    Keep("HOME", home_);
  }
  void TearDown() override {
    Restore("XDG_DATA_HOME", xdg_);
    Restore("HOME", home_);
  }

 private:
  static void Keep(const char* name, std::optional<std::string>& slot) {
    if (const char* v = std::getenv(name)) slot = v;
  }
  // An empty slot means that the variable was not set, so it is removed again and not left as an
  // empty string.
  static void Restore(const char* name, const std::optional<std::string>& slot) {
    if (slot)
      setenv(name, slot->c_str(), 1);
    else
      unsetenv(name);
  }
  std::optional<std::string> xdg_, home_;
};

TEST_F(DefaultSavePathTest, FollowsXdgDataHomeElseTheHomeFolder) {
  setenv("HOME", "/home/player", 1);
  // The slash at the end must not be doubled in the path.
  setenv("XDG_DATA_HOME", "/data/xdg/", 1);
  EXPECT_EQ(eng::DefaultSavePath(), "/data/xdg/wavebreaker/save.db");
  setenv("XDG_DATA_HOME", "relative/path", 1);  // not absolute: ignored
  EXPECT_EQ(eng::DefaultSavePath(), "/home/player/.local/share/wavebreaker/save.db");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(eng::DefaultSavePath(), "/home/player/.local/share/wavebreaker/save.db");
}

}  // namespace
