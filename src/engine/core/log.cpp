/*
 * Sends each log line first to the active captures, then to a coloured stderr logger. Captures
 * form a linked list headed by g_capture, the newest in front; each links itself in on
 * construction and out on destruction.
 */
#include "engine/core/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace eng::log {
namespace {

Level g_level = Level::Info;
Capture* g_capture = nullptr;

spdlog::logger& logger() {
  static std::shared_ptr<spdlog::logger> l = [] {
    auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_st>();
    auto lg = std::make_shared<spdlog::logger>("wavebreaker", sink);
    lg->set_pattern("[%l] %v");
    // Lets everything through, leaving g_level as the only filter on output.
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

}  // namespace

void SetLevel(Level level) { g_level = level; }

void Write(Level level, std::string_view line) {
  for (Capture* c = g_capture; c; c = c->previous_) {
    if (c->sink_) c->sink_(level, line);
    c->text_.append(line).push_back('\n');
  }
  // Tested after the captures, so they also receive lines below the level.
  if (level < g_level) return;
  logger().log(ToSpd(level), "{}", line);
}

Capture::Capture(std::function<void(Level, std::string_view)> sink) : sink_(std::move(sink)), previous_(g_capture) {
  g_capture = this;
}
Capture::Capture() : Capture(nullptr) {}
Capture::~Capture() {
  // Captures nest like scopes; unlink this one wherever it sits.
  for (Capture** c = &g_capture; *c; c = &(*c)->previous_) {
    // c points at the link itself, so removing the head or a middle capture takes the same
    // assignment.
    if (*c == this) {
      *c = previous_;
      break;
    }
  }
}

}  // namespace eng::log
