#pragma once
// The debug log: plain lines at a level, to stderr through spdlog. Tests can capture lines.
//
//   eng::log::Info("levelUpgrade had ", n, " entries");

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace eng::log {

enum class Level { Debug, Info, Warn, Error };

/// Writes one line at `level`, made printable (see Printable) and cut at kMostLineBytes.
void Write(Level level, std::string_view line);

/// Longest line the log writes; the rest is cut and counted.
inline constexpr std::size_t kMostLineBytes = 2000;
/// `text` safe for a terminal: valid UTF-8 is kept, control characters and stray bytes are
/// written as \xNN (so a file's escape sequences, NULs and raw bytes never reach the terminal),
/// and text past `mostBytes` is replaced by a count of what was cut.
std::string Printable(std::string_view text, std::size_t mostBytes = kMostLineBytes);
/// Lines below `level` are dropped (default Info; --verbose sets Debug).
void SetLevel(Level level);

/// While alive, every line written is also handed to `sink` (tests read the log through this).
class Capture {
 public:
  explicit Capture(std::function<void(Level, std::string_view)> sink);
  Capture();  // collects into lines()
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  const std::string& text() const { return text_; }
  bool Contains(std::string_view needle) const { return text_.find(needle) != std::string::npos; }

 private:
  std::function<void(Level, std::string_view)> sink_;
  std::string text_;
  Capture* previous_ = nullptr;
  friend void Write(Level, std::string_view);
};

template <class... A>
std::string Concat(const A&... parts) {
  std::ostringstream out;
  (out << ... << parts);
  return out.str();
}

template <class... A> void Debug(const A&... p) { Write(Level::Debug, Concat(p...)); }
template <class... A> void Info(const A&... p) { Write(Level::Info, Concat(p...)); }
template <class... A> void Warn(const A&... p) { Write(Level::Warn, Concat(p...)); }
template <class... A> void Error(const A&... p) { Write(Level::Error, Concat(p...)); }

}  // namespace eng::log
