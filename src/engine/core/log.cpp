/*
 * Turns each message into one printable line, hands it to the live captures, then writes it to
 * stderr if its level passes. Captures form a linked list headed by g_capture, which their
 * constructors and destructors maintain and Write walks from newest to oldest. The list and the
 * level are plain globals with no locking, so all calls belong on one thread.
 */
#include "engine/core/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace eng::log {
namespace {

Level g_level = Level::Info;
Capture* g_capture = nullptr;

spdlog::logger& logger() {
  static std::shared_ptr<spdlog::logger> l = [] {
    auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_st>();
    auto lg = std::make_shared<spdlog::logger>("wavebreaker", sink);
    lg->set_pattern("[%l] %v");
    // spdlog's default level is info, which would swallow debug lines; with trace, g_level alone
    // decides.
    lg->set_level(spdlog::level::trace);
    return lg;
  }();
  return *l;
}

spdlog::level::level_enum ToSpd(Level level) {
  switch (level) {
    case Level::Debug: return spdlog::level::debug;
    case Level::Info: return spdlog::level::info;
    case Level::Warn: return spdlog::level::warn;
    case Level::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

/// Length of the UTF-8 sequence that starts `text`, 0 when it is not a valid one.
std::size_t Utf8Length(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  unsigned least = 0;  // the smallest code point of that length: longer spellings are forged
  if (lead >= 0xc2 && lead <= 0xdf) length = 2, least = 0x80;
  else if (lead >= 0xe0 && lead <= 0xef) length = 3, least = 0x800;
  else if (lead >= 0xf0 && lead <= 0xf4) length = 4, least = 0x10000;
  else return 0;
  if (text.size() < length) return 0;
  // The mask keeps the lead byte's payload: 5, 4 or 3 bits for lengths 2, 3 and 4. E2 82 AC gives
  // 2, then 0x82, then 0x20ac.
  unsigned code = lead & (0x3fu >> (length - 1));
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xc0) != 0x80) return 0;
    code = code << 6 | (byte(i) & 0x3fu);
  }
  if (code < least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
  // C1 controls (U+0080..U+009F) act as escapes on some terminals too.
  if (code < 0xa0) return 0;
  return length;
}

}  // namespace

std::string Printable(std::string_view text, std::size_t mostBytes) {
  std::string out;
  out.reserve(std::min(text.size(), mostBytes) + 16);
  std::size_t at = 0;
  // The limit counts output bytes and is tested before each character, so none is split and the
  // text may overshoot by up to 3 bytes.
  while (at < text.size() && out.size() < mostBytes) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (c >= 0x20 && c < 0x7f) {
      out.push_back(static_cast<char>(c));
      ++at;
      continue;
    }
    if (const std::size_t n = c >= 0x80 ? Utf8Length(text.substr(at)) : 0; n > 0) {
      out.append(text.substr(at, n));
      at += n;
      continue;
    }
    constexpr char kHex[] = "0123456789abcdef";
    out.append("\\x").push_back(kHex[c >> 4]);
    out.push_back(kHex[c & 0xf]);
    // Only one byte is consumed, so decoding resumes at the very next one after a bad sequence.
    ++at;
  }
  if (at < text.size()) out += Concat("... (", text.size() - at, " more bytes)");
  return out;
}

void SetLevel(Level level) { g_level = level; }

void Write(Level level, std::string_view raw) {
  if (!g_capture && level < g_level) return;
  const std::string printable = Printable(raw);
  const std::string_view line = printable;
  for (Capture* c = g_capture; c; c = c->previous_) {
    if (c->sink_) c->sink_(level, line);
    c->text_.append(line).push_back('\n');
  }
  // Captures have already received the line, even one below the level; only stderr is filtered
  // here.
  if (level < g_level) return;
  // Passing the line as an argument keeps braces in it from being parsed as a format.
  logger().log(ToSpd(level), "{}", line);
}

Capture::Capture(std::function<void(Level, std::string_view)> sink) : sink_(std::move(sink)), previous_(g_capture) {
  g_capture = this;
}
Capture::Capture() : Capture(nullptr) {}
Capture::~Capture() {
  // Captures nest like scopes; unlink this one wherever it sits.
  for (Capture** c = &g_capture; *c; c = &(*c)->previous_) {
    // `c` addresses the link itself, so the head and a middle entry are unlinked alike.
    if (*c == this) {
      *c = previous_;
      break;
    }
  }
}

}  // namespace eng::log
