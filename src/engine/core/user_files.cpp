/*
 * Locates a per-user folder and moves small text files between disk and memory through POSIX
 * calls. The three functions share no state and do not call each other; a caller joins them by
 * passing paths. Failures come back as text rather than exceptions: the reader fills a problem
 * string, the writer returns false and sets its error argument.
 */
#include "engine/core/user_files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/log.h"

namespace eng {

std::string UserFolder(const char* xdgVariable, std::string_view underHome) {
  if (const char* xdg = std::getenv(xdgVariable); xdg && xdg[0] == '/') return xdg;
  std::string home;
  if (const char* h = std::getenv("HOME"); h && h[0] == '/') {
    home = h;
  } else {
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    // A zero return with a null found means the user has no entry, so both are tested. pw_dir
    // points into buffer, so it is copied to home before this block ends.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
      home = found->pw_dir;
  }
  if (home.empty()) return {};
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  return home + "/" + std::string(underHome);
}

SettingsFileText ReadSettingsFile(const std::string& path) {
  SettingsFileText out;
  // O_NONBLOCK lets the open of a FIFO return at once, so that fstat below can turn it away.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    // Only ENOENT counts as no file; a permission error, for example, sets found and problem.
    if (errno == ENOENT) return out;
    out.found = true;
    out.problem = log::Concat(path, ": cannot be read (", std::strerror(errno), ")");
    return out;
  }
  out.found = true;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    out.problem = log::Concat(path, S_ISDIR(st.st_mode) ? ": a folder" : ": not a regular file", ", not a settings file");
  } else if (static_cast<unsigned long long>(st.st_size) > kMostSettingsFileBytes) {
    out.problem = log::Concat(path, ": ", st.st_size, " bytes, more than a settings file holds (",
                              kMostSettingsFileBytes / 1024, " KiB)");
  } else {
    // One more byte than the cap is asked for, so a file that grew since fstat is caught too.
    std::string text(kMostSettingsFileBytes + 1, '\0');
    std::size_t got = 0;
    // read may return fewer bytes than asked, so it repeats until end of file (0) or a full buffer
    // of 65537 bytes.
    while (got < text.size()) {
      const ssize_t n = read(fd, text.data() + got, text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        out.problem = log::Concat(path, ": cannot be read (", std::strerror(errno), ")");
        break;
      }
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    text.resize(got);
    if (out.problem.empty() && got > kMostSettingsFileBytes)
      out.problem = log::Concat(path, ": more than a settings file holds (", kMostSettingsFileBytes / 1024, " KiB)");
    if (out.problem.empty()) {
      if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);  // editors that mark UTF-8 files
      out.text = std::move(text);
    }
  }
  close(fd);
  return out;
}

bool WriteFileAtomically(const std::string& path, std::string_view text, std::string& error) {
  // The temporary name is the process's own, so two games never write the same one.
  const std::string temporary = path + ".tmp-" + std::to_string(::getpid());
  std::FILE* f = std::fopen(temporary.c_str(), "wb");
  if (!f) {
    error = "cannot write " + temporary + ": " + std::strerror(errno);
    return false;
  }
  // The order matters: fflush hands stdio's buffer to the kernel, then fsync pushes it to disk,
  // all before the rename makes the new file visible.
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0 && ::fsync(fileno(f)) == 0;
  const int writeErrno = errno;
  // fclose stands first so that the stream is closed even when ok is already false.
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    error = "cannot write " + temporary + ": " + std::strerror(writeErrno);
    std::remove(temporary.c_str());
    return false;
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = "cannot replace " + path + ": " + std::strerror(errno);
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace eng
