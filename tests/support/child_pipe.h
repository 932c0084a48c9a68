#pragma once
// The pipe between a forked test child and its parent: the child writes what failed, the parent
// reads it all once the child is done.

#include <unistd.h>

#include <string>

namespace test_support {

/// Writes all of `text` to `fd`, stopping at the first error.
inline void WriteAll(int fd, const std::string& text) {
  for (std::size_t at = 0; at < text.size();) {
    const ssize_t n = write(fd, text.data() + at, text.size() - at);
    if (n <= 0) break;
    at += static_cast<std::size_t>(n);
  }
}

/// Everything readable from `fd` until its end, then closes it.
inline std::string ReadAllAndClose(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  close(fd);
  return text;
}

}  // namespace test_support
