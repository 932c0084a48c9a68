#include "engine/store/sqlite_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/core/log.h"

namespace eng {

// [SECTION] The connection ---------------------------------------------------------------------

struct SqliteStore::Connection {
  sqlite3* db = nullptr;
  sqlite3_stmt* has = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* put = nullptr;
  dev_t device = 0;  // the file this connection holds, to notice it being removed or replaced
  ino_t inode = 0;

  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() {
    sqlite3_finalize(has);
    sqlite3_finalize(get);
    sqlite3_finalize(put);
    sqlite3_close_v2(db);
  }
};

namespace {

constexpr const char* kCreateSchema =
    "PRAGMA journal_mode = DELETE;"
    "PRAGMA synchronous = EXTRA;"
    "BEGIN;"
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value BLOB NOT NULL)"
    " WITHOUT ROWID;"
    "PRAGMA application_id = 1463964502;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
static_assert(SqliteStore::kApplicationId == 1463964502 && SqliteStore::kSchemaVersion == 1,
              "kCreateSchema spells these numbers out");

constexpr const char* kSettings =
    "PRAGMA journal_mode = DELETE;"
    "PRAGMA synchronous = EXTRA;"
    "PRAGMA cell_size_check = ON;";

constexpr const char* kHasSql = "SELECT 1 FROM kv WHERE key = ?1";
constexpr const char* kGetSql = "SELECT kind, value FROM kv WHERE key = ?1";
constexpr const char* kPutSql =
    "INSERT INTO kv(key, kind, value) VALUES(?1, ?2, ?3)"
    " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

constexpr const char* kSiblings[] = {"-journal", "-wal", "-shm"};

bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

std::string Folder(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string SystemError(std::string_view what, const std::string& path, int error) {
  return log::Concat(what, " ", path, ": ", std::strerror(error));
}

/// Creates every missing folder above `path`, each 0700 (the save is nobody else's business).
bool MakeFolders(const std::string& path, std::string& error) {
  const std::string folder = Folder(path);
  for (std::size_t at = 1; at <= folder.size(); ++at) {
    if (at != folder.size() && folder[at] != '/') continue;
    const std::string part = folder.substr(0, at);
    struct stat st;
    if (stat(part.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) {
        error = log::Concat("cannot create folder ", part, ": a file has that name");
        return false;
      }
      continue;
    }
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      error = SystemError("cannot create folder", part, errno);
      return false;
    }
  }
  return true;
}

void SyncFolder(const std::string& path) {
  const int fd = open(Folder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

/// Renames without ever replacing a file already at `to`.
bool RenameNoReplace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without RENAME_NOREPLACE: check, then rename (one game, one save folder).
  if (Exists(to)) {
    errno = EEXIST;
    return false;
  }
  return std::rename(from.c_str(), to.c_str()) == 0;
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

/// Moves `path` and whichever of its journal siblings exist to `<path>.corrupt-<UTC time>`
/// (with "-2", "-3" .. when that name is taken), keeping SQLite's sibling names so the pair
/// still opens together.
std::string FreeAsideName(const std::string& path) {
  const std::string base = path + ".corrupt-" + UtcStamp();
  std::string target = base;
  for (int n = 2;; ++n) {
    bool taken = Exists(target);
    for (const char* s : kSiblings) taken = taken || Exists(target + s);
    if (!taken) return target;
    target = log::Concat(base, "-", n);
  }
}

bool MoveAside(const std::string& path, std::string& movedTo, std::string& error) {
  const std::string target = FreeAsideName(path);
  if (Exists(path) && !RenameNoReplace(path, target)) {
    error = SystemError("could not move it aside to", target, errno);
    return false;
  }
  for (const char* s : kSiblings) {
    if (Exists(path + s) && !RenameNoReplace(path + s, target + s)) {
      // A journal left behind would be played back into the new save: stop here.
      error = SystemError("could not move its journal aside to", target + s, errno);
      return false;
    }
  }
  SyncFolder(path);
  movedTo = target;
  return true;
}

/// Writes a complete empty save under a temporary name and renames it into place, so `path`
/// only ever names a whole file.
bool CreateEmpty(const std::string& path, std::string& error) {
  const std::string temporary = path + ".new";
  // Leftovers of a creation cut short hold no progress: no key is written before the rename.
  unlink(temporary.c_str());
  unlink((temporary + "-journal").c_str());
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = SystemError("cannot create", temporary, errno);
    return false;
  }
  fchmod(fd, 0600);  // whatever the umask; SQLite gives the journal the same mode
  close(fd);

  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(temporary.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, kCreateSchema, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) error = log::Concat("cannot write ", temporary, ": ", db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  sqlite3_close_v2(db);
  if (rc != SQLITE_OK) {
    unlink(temporary.c_str());
    return false;
  }
  if (!RenameNoReplace(temporary, path)) {
    error = SystemError("cannot put the new save in place at", path, errno);
    unlink(temporary.c_str());
    return false;
  }
  SyncFolder(path);
  return true;
}

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

bool IsBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

std::string Describe(sqlite3* db, int rc) {
  if (IsBusy(rc)) return "locked by another process for more than 2 s";
  if ((rc & 0xff) == SQLITE_NOTADB) return "not an SQLite database";
  if (rc == SQLITE_READONLY_DIRECTORY) return "the save folder is read-only";
  if (rc == SQLITE_READONLY_DBMOVED) return "the file was moved or removed";
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  if ((rc & 0xff) == SQLITE_CORRUPT) text = "damaged: " + text;
  // SQLite's words for a failed open or write ("unable to open database file") hide the cause.
  const int primary = rc & 0xff;
  if (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR || primary == SQLITE_FULL)
    if (const int error = db ? sqlite3_system_errno(db) : 0; error != 0)
      text = log::Concat(text, " (", std::strerror(error), ")");
  return text;
}

/// Runs a one-row query; `text` or `number` gets the first column.
int QueryOne(sqlite3* db, const char* sql, std::string* text, int* number) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
      if (text) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        *text = t ? t : "";
      }
      if (number) *number = sqlite3_column_int(st, 0);
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(st);
  return rc;
}

}  // namespace

// [SECTION] Opening ----------------------------------------------------------------------------

namespace {

struct Checked {
  std::unique_ptr<SqliteStore::Connection> connection;
  std::string reason;   // set when the file is unreadable
  bool locked = false;  // another program held it past the timeout: it may be perfectly fine
};

std::uint32_t BigEndian32(const unsigned char* b) {
  return std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | std::uint32_t{b[3]};
}

/// Reads the 100-byte database header by hand, before SQLite sees the file: SQLite would play a
/// journal lying beside the file back into it, which is right for our own save after a crash
/// and wrong for anything else. Empty when the header is a save of ours.
std::string HeaderProblem(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  unsigned char header[100];
  std::size_t got = 0;
  while (got < sizeof header) {
    const ssize_t n = read(fd, header + got, sizeof header - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  close(fd);
  if (got < sizeof header) return log::Concat("too short to be a save (", got, " bytes)");
  if (std::memcmp(header, "SQLite format 3", 16) != 0) return "not an SQLite database";
  const auto applicationId = static_cast<int>(BigEndian32(header + 68));
  if (applicationId != SqliteStore::kApplicationId)
    return log::Concat("not a Wavebreaker save (application_id ", applicationId, ")");
  const auto version = static_cast<int>(BigEndian32(header + 60));
  if (version != SqliteStore::kSchemaVersion)
    return log::Concat("save format ", version, " is not one this game reads");
  return {};
}

// Opens `path` and proves it is a readable save of ours, or says why not.
Checked OpenChecked(const std::string& path) {
  Checked out;
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    out.reason = std::strerror(errno);
    return out;
  }
  if (!S_ISREG(st.st_mode)) {
    out.reason = "not a regular file";
    return out;
  }
  if (std::string problem = HeaderProblem(path); !problem.empty()) {
    out.reason = std::move(problem);
    return out;
  }
  auto c = std::make_unique<SqliteStore::Connection>();
  c->device = st.st_dev;
  c->inode = st.st_ino;
  int rc = sqlite3_open_v2(path.c_str(), &c->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_EXRESCODE, nullptr);
  if (rc != SQLITE_OK) {
    out.reason = Describe(c->db, rc);
    return out;
  }
  sqlite3_busy_timeout(c->db, SqliteStore::kOpenBusyTimeoutMs);
  const auto refuse = [&](int code) {
    out.locked = IsBusy(code);
    out.reason = out.locked ? log::Concat("another program holds it (locked for more than ",
                                          SqliteStore::kOpenBusyTimeoutMs / 1000, " s)")
                            : Describe(c->db, code);
    return std::move(out);
  };

  // Reads every page once: catches garbage, a truncated file and damaged pages. It is also the
  // first read, so a journal left by a killed save is rolled back here. The full check, not
  // quick_check: only it sees keys out of order in the kv tree, which make lookups and upserts
  // miss (a save of a few pages checks in well under a millisecond).
  std::string verdict;
  rc = QueryOne(c->db, "PRAGMA integrity_check(1)", &verdict, nullptr);
  if (rc != SQLITE_OK) return refuse(rc);
  if (verdict != "ok") {
    // The first problem, on one line ("*** in database main ***\nOn tree page 2 ...").
    constexpr std::string_view kHeading = "*** in database main ***";
    if (verdict.starts_with(kHeading)) verdict.erase(0, kHeading.size());
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');
    verdict.erase(0, verdict.find_first_not_of(' '));
    out.reason = "damaged: " + verdict;
    return out;
  }
  // Preparing the statements proves the table and its key (the upsert needs the primary key).
  const unsigned persistent = SQLITE_PREPARE_PERSISTENT;
  if (sqlite3_prepare_v3(c->db, kHasSql, -1, persistent, &c->has, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v3(c->db, kGetSql, -1, persistent, &c->get, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v3(c->db, kPutSql, -1, persistent, &c->put, nullptr) != SQLITE_OK) {
    out.reason = log::Concat("not the save layout (", sqlite3_errmsg(c->db), ")");
    return out;
  }
  rc = sqlite3_exec(c->db, kSettings, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return refuse(rc);
  if (sqlite3_db_readonly(c->db, "main") == 1) {
    log::Warn("save file ", path, " is read-only: progress will not be kept until it can be written");
  } else {
    // Someone holding the write lock (another copy of the game, a tool) would make every save
    // fail; find out now, within the busy timeout.
    rc = sqlite3_exec(c->db, "BEGIN IMMEDIATE; COMMIT;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return refuse(rc);
    // Every save writes its journal beside the file: a folder that takes no new file would make
    // the first save fail, long after the start.
    if (access(Folder(path).c_str(), W_OK) != 0)
      log::Warn("save folder ", Folder(path), " is read-only (", std::strerror(errno),
                "): progress will not be kept until it can be written");
  }
  sqlite3_busy_timeout(c->db, SqliteStore::kBusyTimeoutMs);
  out.connection = std::move(c);
  return out;
}

struct Opening {
  SqliteStore::OpenStatus status = SqliteStore::OpenStatus::Failed;
  std::unique_ptr<SqliteStore::Connection> connection;
  std::string reason;
  std::string movedTo;
  log::Level level = log::Level::Info;
  std::string line;  // the one line that tells what happened
};

Opening OpenOrCreate(const std::string& path) {
  using Status = SqliteStore::OpenStatus;
  Opening r;
  auto fail = [&](std::string reason) {
    r.status = Status::Failed;
    r.connection.reset();
    r.reason = std::move(reason);
    r.level = log::Level::Error;
    r.line = log::Concat("save file ", path, ": ", r.reason, "; progress will not be kept");
    return std::move(r);
  };
  std::string error;
  if (path.empty() || path.back() == '/') return fail("not a file name");
  if (!MakeFolders(path, error)) return fail(error);

  auto refuse = [&](std::string reason) {
    Opening refused = fail(std::move(reason));
    refused.status = Status::Refused;
    refused.line = log::Concat("save file ", path, ": ", refused.reason);
    return refused;
  };
  struct stat st;
  if (lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    // Only a regular file is a save: renaming anything else away would put a save in place of a
    // device or a FIFO, and a link to nothing (a drive not mounted yet) would split the save in two.
    struct stat target;
    if (S_ISLNK(st.st_mode) && stat(path.c_str(), &target) != 0)
      return refuse(log::Concat("is a link to a file that cannot be reached (", std::strerror(errno),
                                "; a drive not mounted?); nothing was changed"));
    const mode_t mode = S_ISLNK(st.st_mode) ? target.st_mode : st.st_mode;
    if (!S_ISREG(mode)) return refuse(log::Concat("is ", KindOf(mode), ", not a save file; nothing was changed"));
  }
  if (lstat(path.c_str(), &st) != 0) {
    if (errno != ENOENT) return fail(SystemError("cannot reach", path, errno));
    // No save yet. A journal without its file would be played back into the new save.
    bool orphans = false;
    for (const char* s : kSiblings) orphans = orphans || Exists(path + s);
    if (orphans) {
      r.reason = "its journal was there without the file";
      if (!MoveAside(path, r.movedTo, error)) return fail(r.reason + "; " + error);
    }
    if (!CreateEmpty(path, error)) return fail(error);
    Checked c = OpenChecked(path);
    if (!c.connection) return fail("the new save does not open: " + c.reason);
    r.connection = std::move(c.connection);
    if (orphans) {
      r.status = Status::Recovered;
      r.level = log::Level::Warn;
      r.line = log::Concat("save file ", path, " was missing but ", r.reason, "; kept it as ", r.movedTo,
                           "-journal and started a new save");
    } else {
      r.status = Status::Created;
      r.line = log::Concat("save file ", path, " created");
    }
    return r;
  }

  Checked c = OpenChecked(path);
  if (c.connection) {
    r.status = Status::Opened;
    r.connection = std::move(c.connection);
    r.level = log::Level::Debug;
    r.line = log::Concat("save file ", path, " opened");
    return r;
  }
  // A save another program holds may be perfectly good: never moved aside for that.
  if (c.locked) return refuse(c.reason + "; close it and start again");
  r.reason = c.reason;
  if (!MoveAside(path, r.movedTo, error))
    return fail(log::Concat("unreadable (", r.reason, ") and left as it is: ", error));
  if (!CreateEmpty(path, error) || !(c = OpenChecked(path)).connection) {
    if (error.empty()) error = "the new save does not open: " + c.reason;
    return fail(log::Concat("unreadable (", r.reason, "), kept as ", r.movedTo, ", and no new save: ", error));
  }
  r.status = Status::Recovered;
  r.connection = std::move(c.connection);
  r.level = log::Level::Warn;
  r.line = log::Concat("save file ", path, " could not be read (", r.reason, "); kept it as ", r.movedTo,
                       " and started a new save");
  return r;
}

}  // namespace

SqliteStore::OpenResult SqliteStore::Open(const std::string& path) {
  Opening o = OpenOrCreate(path);
  log::Write(o.level, o.line);
  OpenResult result;
  result.status = o.status;
  result.reason = std::move(o.reason);
  result.movedTo = std::move(o.movedTo);
  if (o.connection) result.store.reset(new SqliteStore(path, std::move(o.connection)));
  return result;
}

SqliteStore::SqliteStore(std::string path, std::unique_ptr<Connection> connection)
    : path_(std::move(path)), db_(std::move(connection)) {}

SqliteStore::~SqliteStore() {
  if (inTransaction_ && db_ && !sqlite3_get_autocommit(db_->db))
    sqlite3_exec(db_->db, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool SqliteStore::EnsureOpen() {
  if (db_) {
    struct stat st;
    if (stat(path_.c_str(), &st) == 0 && st.st_dev == db_->device && st.st_ino == db_->inode) return true;
  }
  const bool lost = db_ != nullptr;
  db_.reset();
  Opening o = OpenOrCreate(path_);
  if (!o.connection) {
    log::Write(o.level, o.line);
    return false;
  }
  db_ = std::move(o.connection);
  if (!lost)
    log::Write(o.level, o.line);
  else if (o.status == OpenStatus::Created)
    log::Warn("save file ", path_, " was removed while the game ran; writing a new one");
  else if (o.status == OpenStatus::Opened)
    log::Warn("save file ", path_, " was replaced while the game ran; using the file now there");
  else
    log::Warn("save file ", path_, " was replaced while the game ran; ", o.line);
  return true;
}

// [SECTION] Reading ----------------------------------------------------------------------------

namespace {

/// Resets a shared statement however the call leaves.
struct Use {
  explicit Use(sqlite3_stmt* s) : st(s) {}
  ~Use() {
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
  }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;
  sqlite3_stmt* st;
};

void BindKey(sqlite3_stmt* st, std::string_view key) {
  sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

}  // namespace

bool SqliteStore::HasKey(std::string_view key) {
  if (!db_) return false;
  Use use(db_->has);
  BindKey(use.st, key);
  return sqlite3_step(use.st) == SQLITE_ROW;
}

std::optional<int> SqliteStore::GetInt(std::string_view key) {
  if (!db_) return std::nullopt;
  Use use(db_->get);
  BindKey(use.st, key);
  if (sqlite3_step(use.st) != SQLITE_ROW) return std::nullopt;
  if (sqlite3_column_int(use.st, 0) != static_cast<int>(Kind::Int)) return std::nullopt;
  if (sqlite3_column_type(use.st, 1) != SQLITE_INTEGER) return std::nullopt;
  const sqlite3_int64 v = sqlite3_column_int64(use.st, 1);
  if (v < INT_MIN || v > INT_MAX) return std::nullopt;
  return static_cast<int>(v);
}

std::optional<std::vector<int>> SqliteStore::GetIntArray(std::string_view key) {
  if (!db_) return std::nullopt;
  Use use(db_->get);
  BindKey(use.st, key);
  if (sqlite3_step(use.st) != SQLITE_ROW) return std::nullopt;
  if (sqlite3_column_int(use.st, 0) != static_cast<int>(Kind::IntArray)) return std::nullopt;
  if (sqlite3_column_type(use.st, 1) != SQLITE_BLOB) return std::nullopt;
  const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(use.st, 1));
  const int size = sqlite3_column_bytes(use.st, 1);
  if (size % 4 != 0) return std::nullopt;
  std::vector<int> values(static_cast<std::size_t>(size / 4));
  for (std::size_t i = 0; i < values.size(); ++i) {
    const unsigned char* b = bytes + 4 * i;
    const std::uint32_t u = std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
                            std::uint32_t{b[3]} << 24;
    values[i] = static_cast<int>(u);
  }
  return values;
}

// [SECTION] Writing ----------------------------------------------------------------------------

bool SqliteStore::SetInt(std::string_view key, int value) { return Write(key, Kind::Int, nullptr, 0, value); }

bool SqliteStore::SetIntArray(std::string_view key, std::span<const int> values) {
  blob_.resize(values.size() * 4);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const auto u = static_cast<std::uint32_t>(values[i]);
    for (int b = 0; b < 4; ++b) blob_[4 * i + static_cast<std::size_t>(b)] = static_cast<unsigned char>(u >> (8 * b));
  }
  return Write(key, Kind::IntArray, blob_.data(), static_cast<int>(blob_.size()), 0);
}

bool SqliteStore::Write(std::string_view key, Kind kind, const void* blob, int blobBytes, int number) {
  if (inTransaction_) {
    if (transactionFailed_) return false;
  } else if (!EnsureOpen()) {
    return false;
  }
  Use use(db_->put);
  BindKey(use.st, key);
  sqlite3_bind_int(use.st, 2, static_cast<int>(kind));
  if (kind == Kind::Int)
    sqlite3_bind_int(use.st, 3, number);
  else if (blobBytes == 0)
    sqlite3_bind_zeroblob(use.st, 3, 0);  // a null pointer would bind NULL, not an empty array
  else
    sqlite3_bind_blob(use.st, 3, blob, blobBytes, SQLITE_STATIC);
  const int rc = sqlite3_step(use.st);
  if (rc == SQLITE_DONE) return true;
  std::string error = log::Concat("writing \"", key, "\": ", Describe(db_->db, rc));
  if (inTransaction_)
    FailTransaction(std::move(error));
  else
    log::Warn("save file ", path_, ": ", error, "; the file keeps its previous state");
  return false;
}

bool SqliteStore::Begin() {
  if (inTransaction_) return false;
  if (!EnsureOpen()) return false;
  const int rc = sqlite3_exec(db_->db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    log::Warn("save file ", path_, ": cannot start saving (", Describe(db_->db, rc),
              "); the file keeps its previous state");
    return false;
  }
  inTransaction_ = true;
  transactionFailed_ = false;
  transactionError_.clear();
  return true;
}

bool SqliteStore::Commit() {
  if (!inTransaction_) return false;
  if (!transactionFailed_) {
    const int rc = sqlite3_exec(db_->db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
      inTransaction_ = false;
      return true;
    }
    FailTransaction(log::Concat("committing: ", Describe(db_->db, rc)));
  }
  EndFailedTransaction();
  return false;
}

void SqliteStore::Rollback() {
  if (!inTransaction_) return;
  if (transactionFailed_) {
    EndFailedTransaction();
    return;
  }
  sqlite3_exec(db_->db, "ROLLBACK", nullptr, nullptr, nullptr);
  inTransaction_ = false;
}

void SqliteStore::FailTransaction(std::string message) {
  if (transactionFailed_) return;
  transactionFailed_ = true;
  transactionError_ = std::move(message);
}

void SqliteStore::EndFailedTransaction() {
  // A failed COMMIT may leave the transaction open (busy) or SQLite may have ended it (I/O).
  if (!sqlite3_get_autocommit(db_->db)) sqlite3_exec(db_->db, "ROLLBACK", nullptr, nullptr, nullptr);
  inTransaction_ = false;
  transactionFailed_ = false;
  log::Warn("save file ", path_, ": saving failed (", transactionError_,
            "); nothing of it was written, the file keeps its previous state");
}

std::string SqliteStore::KeepCopyAside() {
  const std::string target = FreeAsideName(path_);
  std::string error;
  const int from = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  const int to = from < 0 ? -1 : open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (from < 0 || to < 0) error = std::strerror(errno);
  char buffer[16384];
  while (error.empty()) {
    const ssize_t n = read(from, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n < 0) error = std::strerror(errno);
      break;
    }
    for (ssize_t done = 0; done < n && error.empty();) {
      const ssize_t w = write(to, buffer + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno != EINTR) error = std::strerror(errno);
      if (w > 0) done += w;
    }
  }
  if (error.empty() && fsync(to) != 0) error = std::strerror(errno);
  if (from >= 0) close(from);
  if (to >= 0) close(to);
  if (!error.empty()) {
    if (to >= 0) unlink(target.c_str());
    log::Warn("save file ", path_, ": could not keep a copy as ", target, " (", error, ")");
    return {};
  }
  SyncFolder(path_);
  return target;
}

bool SqliteStore::IntegrityCheck() {
  if (!db_) return false;
  std::string verdict;
  return QueryOne(db_->db, "PRAGMA integrity_check", &verdict, nullptr) == SQLITE_OK && verdict == "ok";
}

}  // namespace eng
