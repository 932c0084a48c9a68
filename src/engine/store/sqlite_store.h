#pragma once
// SqliteStore: the save file, a KeyValueStore on one SQLite database.
//
// - One table `kv(key, kind, value)`; ints are SQLite integers, int arrays little-endian int32
//   blobs. `application_id` and `user_version` mark the file as ours.
// - Rollback journal (DELETE) with synchronous=EXTRA: one Begin..Commit is one SQLite
//   transaction, so a killed process leaves the old or the new state, and a Commit that returned
//   true survives a power cut as well (EXTRA also syncs the folder once the journal is gone).
//   Saves are rare (a win, a shop press, a pause), so the journal's extra syncs cost nothing a
//   player notices, and at rest the save is one file with no -wal/-shm beside it.
// - Open() never overwrites a file it cannot read: it moves it aside and starts a new one.
// - Every statement binds its values; no SQL is ever built from data.

#include <memory>
#include <string>

#include "engine/store/key_value_store.h"

namespace eng {

class SqliteStore final : public KeyValueStore {
 public:
  /// 'WBSV' in the database header: the file is a Wavebreaker save.
  static constexpr int kApplicationId = 0x57425356;
  /// Layout of the kv table; a file of another version is not ours to read.
  static constexpr int kSchemaVersion = 1;
  /// How long a file held by another process is waited for, in milliseconds.
  static constexpr int kBusyTimeoutMs = 2000;
  /// At start a little longer: a tool reading the save for a moment should not stop the game.
  static constexpr int kOpenBusyTimeoutMs = 5000;

  enum class OpenStatus {
    Opened,     // an existing save, checked and readable
    Created,    // there was no file: a new, empty save
    Recovered,  // the file was unreadable: moved to `movedTo`, a new empty save created
    Failed,     // nothing could be opened or created; no store, any file left as it was
    Refused,    // the path is not ours to use (not a regular file, or held by another program):
                // no store, nothing renamed, moved or created
  };
  struct OpenResult {
    OpenStatus status = OpenStatus::Failed;
    std::unique_ptr<SqliteStore> store;  // null only when Failed
    std::string reason;                  // why the old file was unreadable, or why it failed
    std::string movedTo;                 // where the unreadable file (and its journal) went
  };

  /// Opens the save at `path`, creating it (folders 0700, file 0600) when absent. An unreadable
  /// file (not SQLite, truncated, damaged, not ours) is moved to `<path>.corrupt-<UTC time>` with
  /// its journal, one line is logged, and a new save is made. Only a regular file (or a link to
  /// one) is a save: a device, FIFO, socket, folder or a link to nothing is Refused, as is a file
  /// another program holds locked for longer than kOpenBusyTimeoutMs.
  static OpenResult Open(const std::string& path);

  /// Copies the file as it stands to `<path>.corrupt-<UTC time>`, byte for byte, before the game
  /// overwrites something in it that it could not read. Where it went, or empty (logged) when
  /// the copy failed.
  std::string KeepCopyAside() override;

  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  bool HasKey(std::string_view key) override;
  std::optional<int> GetInt(std::string_view key) override;
  std::optional<std::vector<int>> GetIntArray(std::string_view key) override;
  /// Inside a transaction a failed write logs nothing at once: the transaction fails as a whole
  /// and Commit (or Rollback) logs its one line.
  bool SetInt(std::string_view key, int value) override;
  bool SetIntArray(std::string_view key, std::span<const int> values) override;
  /// Takes the write lock (waiting up to kBusyTimeoutMs). If the save file was removed or
  /// replaced since it was opened, opens it again first (a new file when it is gone).
  bool Begin() override;
  bool Commit() override;
  void Rollback() override;

  const std::string& path() const { return path_; }
  /// PRAGMA integrity_check: true when the whole file checks out (tests, tools).
  bool IntegrityCheck();

  struct Connection;  // the open database and its prepared statements (opaque)

 private:
  enum class Kind : int { Int = 1, IntArray = 2 };

  SqliteStore(std::string path, std::unique_ptr<Connection> connection);

  bool Write(std::string_view key, Kind kind, const void* blob, int blobBytes, int number);
  /// Before a write: reopens when the file at path_ is no longer the one this store holds.
  bool EnsureOpen();
  void FailTransaction(std::string message);
  void EndFailedTransaction();

  std::string path_;
  std::unique_ptr<Connection> db_;
  std::vector<unsigned char> blob_;  // reused encoding buffer
  bool inTransaction_ = false;
  bool transactionFailed_ = false;
  std::string transactionError_;
};

}  // namespace eng
