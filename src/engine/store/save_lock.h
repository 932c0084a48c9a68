#pragma once
// One game per save. Two copies on one save would each write their own progress at quit, the
// older overwriting the newer. A copy holds an advisory lock on `<save>.lock` for the life of its
// process; the system drops it when the process ends, crashed or not.
//
//   std::string error;
//   eng::SaveLock lock = eng::SaveLock::Take(path, error);
//   if (!lock.held() && !error.empty()) { /* another copy has it: say so and stop */ }

#include <string>

namespace eng {

class SaveLock {
 public:
  /// Locks the save at `path`. Not held with `error` set when another process holds it; not
  /// held with no error when there is no place for a lock file (a read-only folder, where no
  /// copy can write the save either).
  static SaveLock Take(const std::string& path, std::string& error);

  SaveLock() = default;
  ~SaveLock();
  SaveLock(SaveLock&& other) noexcept;
  SaveLock& operator=(SaveLock&& other) noexcept;
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

  bool held() const { return fd_ >= 0; }

 private:
  explicit SaveLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace eng
