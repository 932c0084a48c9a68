/*
 * WriteTape puts one record on each line, a key word followed by space-separated values, and
 * hashes everything before the checksum line. ReadTape goes the other way: it proves the text
 * whole first, then parses it line by line, and last checks the records against each other. The
 * small helpers below come in pairs, so a change to how a value is written needs the same change
 * to how it is read. After a failed read the tape may be partly filled and only the error is of
 * use.
 */
#include "app/input_tape.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace app {
namespace {

constexpr std::string_view kMagic = "wavebreaker-replay";
constexpr std::string_view kChecksum = "checksum ";

std::uint64_t Fnv1a(std::string_view text) {
  // Both numbers are part of the file format: with another start value or multiplier, every
  // existing tape would fail its checksum.
  std::uint64_t h = 1469598103934665603ull;
  for (const char c : text) {
    // Plain char may be signed, and a byte above 127 would then spread its sign over the high bits
    // and hash differently from one platform to the next.
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

// Words hold no space, newline or percent sign: those are written %XX.
std::string Escape(std::string_view s) {
  // "a b" becomes "a%20b". The percent sign is escaped too, so one in the output starts an escape
  // or, alone, is the empty word.
  std::string out;
  for (const char c : s) {
    if (c == ' ' || c == '%' || c == '\n' || c == '\r' || c == '\t') {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
      out += buf;
    } else {
      out += c;
    }
  }
  return out.empty() ? "%" : out;  // a lone % stands for the empty word
}

bool Unescape(std::string_view s, std::string& out) {
  out.clear();
  if (s == "%") return true;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    // Two digits must follow the percent sign. In "ab%2" it sits at 2 and the size is 4, so 2 + 2
    // >= 4 refuses it; in "%20" the test is 0 + 2 >= 3 and passes.
    if (i + 2 >= s.size()) return false;
    char* end = nullptr;
    const std::string hex(s.substr(i + 1, 2));
    const long v = std::strtol(hex.c_str(), &end, 16);
    if (end != hex.c_str() + 2) return false;
    out += static_cast<char>(v);
    i += 2;
  }
  return true;
}

// Floats as hexadecimal, so a replay reads back exactly the bits it wrote.
std::string HexFloat(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%a", v);
  return buf;
}

bool ParseDouble(const std::string& word, double& out) {
  char* end = nullptr;
  out = std::strtod(word.c_str(), &end);
  // The end pointer must reach the end of the word, so "1.5x" is refused rather than read as 1.5.
  return !word.empty() && end == word.c_str() + word.size();
}

bool ParseU64(const std::string& word, std::uint64_t& out) {
  char* end = nullptr;
  out = std::strtoull(word.c_str(), &end, 10);
  // strtoull accepts a minus sign and wraps the value around, so the sign is refused here.
  return !word.empty() && word[0] != '-' && end == word.c_str() + word.size();
}

bool ParseInt(const std::string& word, int& out) {
  char* end = nullptr;
  const long v = std::strtol(word.c_str(), &end, 10);
  out = static_cast<int>(v);
  return !word.empty() && end == word.c_str() + word.size();
}

}  // namespace

std::string WriteTape(const InputTape& tape) {
  std::string out;
  out += std::string(kMagic) + " " + std::to_string(InputTape::kFormatVersion) + "\n";
  out += "game " + Escape(tape.gameVersion) + "\n";
  out += "seed " + std::to_string(tape.seed) + "\n";
  for (const std::string& a : tape.args) out += "arg " + Escape(a) + "\n";
  out += tape.fixedStep ? "step fixed\n" : "step variable\n";
  if (!tape.fixedStep)
    for (const float dt : tape.frameSeconds) out += "d " + HexFloat(dt) + "\n";
  for (const TapeEvent& e : tape.events) {
    // The kind is stored as its number, so reordering the enum would change what existing tapes
    // mean. The name comes out as "%" for events without an object, which keeps the line at nine
    // words.
    out += "e " + std::to_string(e.frame) + " " + std::to_string(static_cast<int>(e.kind)) + " " +
           std::to_string(e.slot) + " " + HexFloat(e.pixel.x) + " " + HexFloat(e.pixel.y) + " " +
           HexFloat(e.canvas.x) + " " + HexFloat(e.canvas.y) + " " + Escape(e.object) + "\n";
  }
  if (tape.end) {
    const TapeEnd& end = *tape.end;
    out += "end " + std::to_string(end.frames) + " " + std::to_string(end.kills) + " " + std::to_string(end.coins) +
           " " + HexFloat(end.health) + " " + HexFloat(end.fighterX) + " " + Escape(end.result) + "\n";
  }
  char sum[32];
  // Always sixteen digits with leading zeros, because the reader compares the checksum as text and
  // not as a number.
  std::snprintf(sum, sizeof sum, "%016" PRIx64, Fnv1a(out));
  out += std::string(kChecksum) + sum + "\n";
  return out;
}

bool ReadTape(std::string_view text, std::string_view expectedGameVersion, InputTape& tape, std::string& error) {
  tape = InputTape{};
  // The checksum line closes the file; without it the file was cut short.
  const std::size_t sumAt = text.rfind(kChecksum);
  // Escaped words hold no space, so "checksum " cannot turn up inside one, and the last match is
  // the closing line. It must start a line and end with a newline, otherwise even the checksum may
  // be cut. An empty text stops at the first test, before back() is called.
  if (sumAt == std::string_view::npos || (sumAt > 0 && text[sumAt - 1] != '\n') || text.back() != '\n') {
    error = "the replay is truncated (no checksum line at its end)";
    return false;
  }
  const std::string_view body = text.substr(0, sumAt);
  std::string sumWord(text.substr(sumAt + kChecksum.size()));
  while (!sumWord.empty() && (sumWord.back() == '\n' || sumWord.back() == '\r')) sumWord.pop_back();
  char expected[32];
  std::snprintf(expected, sizeof expected, "%016" PRIx64, Fnv1a(body));
  if (sumWord.find('\n') != std::string::npos || sumWord != expected) {
    error = "the replay is corrupted (its checksum does not match)";
    return false;
  }

  std::istringstream lines{std::string(body)};
  std::string line;
  int lineNo = 0;
  bool sawStep = false;
  // Returns false so that a caller can set the error and leave in one statement; lineNo is
  // captured by reference and names the line being read.
  const auto bad = [&](const std::string& why) {
    error = "the replay is corrupted at line " + std::to_string(lineNo) + ": " + why;
    return false;
  };
  while (std::getline(lines, line)) {
    ++lineNo;
    std::istringstream words(line);
    std::vector<std::string> w;
    // Splitting at white space is enough because the writer escapes it inside values; each branch
    // below then checks the exact word count.
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) return bad("an empty line");
    if (lineNo == 1) {
      int format = 0;
      if (w[0] != kMagic || w.size() != 2 || !ParseInt(w[1], format)) {
        error = "not a wavebreaker replay";
        return false;
      }
      if (format != InputTape::kFormatVersion) {
        error = "the replay has format " + w[1] + ", this game reads format " +
                std::to_string(InputTape::kFormatVersion);
        return false;
      }
      continue;
    }
    const std::string& key = w[0];
    if (key == "game" && w.size() == 2) {
      if (!Unescape(w[1], tape.gameVersion)) return bad("a bad version");
      // Checked as soon as the line is read, so a tape from another version gets this message and
      // not a complaint about a later line.
      if (tape.gameVersion != expectedGameVersion) {
        error = "the replay was recorded by wavebreaker " + tape.gameVersion + ", this is " +
                std::string(expectedGameVersion);
        return false;
      }
    } else if (key == "seed" && w.size() == 2) {
      if (!ParseU64(w[1], tape.seed)) return bad("a bad seed");
    } else if (key == "arg" && w.size() == 2) {
      std::string a;
      if (!Unescape(w[1], a)) return bad("a bad argument");
      tape.args.push_back(std::move(a));
    } else if (key == "step" && w.size() == 2 && (w[1] == "fixed" || w[1] == "variable")) {
      tape.fixedStep = w[1] == "fixed";
      // Frame lengths are accepted only after this line, since fixedStep holds just its default
      // until then.
      sawStep = true;
    } else if (key == "d" && w.size() == 2 && sawStep && !tape.fixedStep) {
      double dt = 0;
      // Written as a negated range so that nan, which fails every comparison, is refused too.
      if (!ParseDouble(w[1], dt) || !(dt >= 0 && dt < 10)) return bad("a bad frame length");
      tape.frameSeconds.push_back(static_cast<float>(dt));
    } else if (key == "e" && w.size() == 9) {
      TapeEvent e;
      int kind = 0;
      double px = 0, py = 0, cw = 0, ch = 0;
      if (!ParseU64(w[1], e.frame) || !ParseInt(w[2], kind) || kind < 0 ||
          kind > static_cast<int>(eng::PointerCall::Kind::ReleaseAll) || !ParseInt(w[3], e.slot) ||
          !ParseDouble(w[4], px) || !ParseDouble(w[5], py) || !ParseDouble(w[6], cw) || !ParseDouble(w[7], ch) ||
          !Unescape(w[8], e.object))
        return bad("a bad input event");
      // The replayer stops at the first event of a later frame, so an earlier one behind it would
      // be fed late. Equal frames are fine: several calls can come before the same frame.
      if (!tape.events.empty() && e.frame < tape.events.back().frame) return bad("events out of order");
      e.kind = static_cast<eng::PointerCall::Kind>(kind);
      e.pixel = {static_cast<float>(px), static_cast<float>(py)};
      e.canvas = {static_cast<float>(cw), static_cast<float>(ch)};
      tape.events.push_back(std::move(e));
    } else if (key == "end" && w.size() == 7) {
      TapeEnd end;
      if (!ParseU64(w[1], end.frames) || !ParseInt(w[2], end.kills) || !ParseInt(w[3], end.coins) ||
          !ParseDouble(w[4], end.health) || !ParseDouble(w[5], end.fighterX) || !Unescape(w[6], end.result))
        return bad("a bad end line");
      tape.end = end;
    } else {
      return bad("unknown line \"" + line.substr(0, 40) + "\"");
    }
  }
  if (lineNo == 0) {
    error = "not a wavebreaker replay";
    return false;
  }
  if (!sawStep || tape.gameVersion.empty()) return bad("the header is incomplete");
  if (!tape.end) {
    error = "the replay is truncated (it has no end line)";
    return false;
  }
  // A variable-step run needs one length per frame; the replayer would otherwise fill the gap with
  // the fixed step and drift from the recording.
  if (!tape.fixedStep && tape.frameSeconds.size() != tape.end->frames)
    return bad("it holds " + std::to_string(tape.frameSeconds.size()) + " frame lengths for " +
               std::to_string(tape.end->frames) + " frames");
  // An event stamped with the frame count itself is allowed: with 100 frames, stamp 100 is a call
  // made after the last one ran.
  if (!tape.events.empty() && tape.events.back().frame > tape.end->frames) return bad("an event after the end");
  return true;
}

}  // namespace app
