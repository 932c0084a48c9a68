#pragma once
// The key/value store behind saved games: integers and integer arrays by key.
//
// Writes between Begin() and Commit() are one transaction: a store on disk holds either all of
// them or none, even if the process dies in the middle. A write outside a transaction commits on
// its own.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  virtual bool HasKey(std::string_view key) = 0;
  /// The int under `key`, or nothing when the key is absent or holds an array.
  virtual std::optional<int> GetInt(std::string_view key) = 0;
  /// The array under `key`, or nothing when the key is absent or holds an int.
  virtual std::optional<std::vector<int>> GetIntArray(std::string_view key) = 0;
  /// Replaces the value under `key`. Returns false when the write failed, logged once: at once
  /// outside a transaction, by Commit or Rollback inside one.
  virtual bool SetInt(std::string_view key, int value) = 0;
  virtual bool SetIntArray(std::string_view key, std::span<const int> values) = 0;

  /// Starts a transaction. Returns false (logged once) when the store cannot write.
  virtual bool Begin() = 0;
  /// Makes every write since Begin() durable at once. Returns false (logged once, and the old
  /// state kept) when that failed.
  virtual bool Commit() = 0;
  /// Drops every write since Begin().
  virtual void Rollback() = 0;

  /// Keeps a copy of what the store holds now, before a value it could not use is replaced: the
  /// copy's name, or empty when there is nothing on disk to keep (or the copy failed, logged).
  virtual std::string KeepCopyAside() { return {}; }

  /// The store that saving and loading use in this process (set by the app or a test).
  static KeyValueStore* Default();
  static void SetDefault(KeyValueStore* store);
};

/// A store that lives in memory only: tests, and headless runs that must not touch a save.
class MemoryStore final : public KeyValueStore {
 public:
  bool HasKey(std::string_view key) override;
  std::optional<int> GetInt(std::string_view key) override;
  std::optional<std::vector<int>> GetIntArray(std::string_view key) override;
  bool SetInt(std::string_view key, int value) override;
  bool SetIntArray(std::string_view key, std::span<const int> values) override;
  bool Begin() override;
  bool Commit() override;
  void Rollback() override;

  std::size_t size() const { return committed_.size(); }

 private:
  struct Value {
    bool isArray = false;
    int number = 0;
    std::vector<int> array;
  };
  using Map = std::vector<std::pair<std::string, Value>>;
  Value* Find(Map& map, std::string_view key);
  Map& Live() { return inTransaction_ ? staged_ : committed_; }

  Map committed_;
  Map staged_;
  bool inTransaction_ = false;
};

}  // namespace eng
