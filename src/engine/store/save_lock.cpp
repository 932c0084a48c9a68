/*
 * Claims a save by taking a non-blocking exclusive flock on a file beside it and keeping that
 * descriptor open. Take returns an object owning the descriptor, or an empty one. Moves pass the
 * descriptor on, and closing it releases the lock.
 */
#include "engine/store/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace eng {

SaveLock SaveLock::Take(const std::string& path, std::string& error) {
  error.clear();
  const std::string lockPath = path + ".lock";
  // No O_TRUNC: a refused attempt must leave the holder's process id readable.
  const int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    if (errno == EROFS || errno == EACCES) return {};
    error = log::Concat("cannot make its lock file ", lockPath, ": ", std::strerror(errno));
    return {};
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    // The holder wrote its process id; it helps the player find the other window.
    char holder[32] = {};
    const ssize_t n = pread(fd, holder, sizeof holder - 1, 0);
    close(fd);
    std::string pid(holder, n > 0 ? static_cast<std::size_t>(n) : 0);
    if (pid.find_first_not_of("0123456789") != std::string::npos) pid.clear();
    if (why == EWOULDBLOCK)
      error = log::Concat("another copy of the game is using it", pid.empty() ? "" : " (process " + pid + ")",
                          "; one game per save");
    else
      error = log::Concat("cannot lock ", lockPath, ": ", std::strerror(why));
    return {};
  }
  const std::string pid = std::to_string(getpid());
  // Emptied first: 123 written over 45678 would read as 12378.
  if (ftruncate(fd, 0) == 0 && pwrite(fd, pid.data(), pid.size(), 0) < 0) {
    // Only a hint for the message above; the lock itself is what counts.
  }
  return SaveLock(fd);
}

SaveLock::~SaveLock() {
  // The lock file stays on disk: unlinking it could let two processes lock different files of one
  // name.
  if (fd_ >= 0) close(fd_);
}

// The source gets -1, or its destructor would close the descriptor and drop the lock.
SaveLock::SaveLock(SaveLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

SaveLock& SaveLock::operator=(SaveLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

}  // namespace eng
