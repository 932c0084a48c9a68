// The text formats a user can edit by hand: the settings file, the services file, the command line.
#include <string>
#include <string_view>
#include <vector>

#include "app/launch_options.h"
#include "engine/services/services_config.h"
#include "engine/ui/config.h"
#include "fuzz/fuzz_targets.h"

namespace wbfuzz {
namespace {

std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace

int InputConfig(const std::uint8_t* data, std::size_t size) {
  eng::ConfigParseResult r = eng::ParseConfig(Text(data, size), "config");
  // Whatever the file says, the result stays within what the game can use.
  if (r.config.musicVolume < 0 || r.config.musicVolume > 100) __builtin_trap();
  if (r.config.effectsVolume < 0 || r.config.effectsVolume > 100) __builtin_trap();
  for (const std::string& problem : r.problems)
    if (problem.rfind("config:", 0) != 0) __builtin_trap();  // every problem names file and line
  return 0;
}

int ServicesConfig(const std::uint8_t* data, std::size_t size) {
  eng::ServicesConfig config;
  std::vector<eng::ConfigProblem> problems = eng::ParseServicesConfig(Text(data, size), config);
  for (const eng::ConfigProblem& p : problems)
    if (p.line < 1) __builtin_trap();
  if (!(config.localLoadSeconds >= 0.0f && config.localLoadSeconds <= 60.0f)) __builtin_trap();
  if (!(config.localVideoSeconds >= 0.1f && config.localVideoSeconds <= 600.0f)) __builtin_trap();
  return 0;
}

int CommandLine(const std::uint8_t* data, std::size_t size) {
  // argv[0], then one argument per NUL-separated piece (empty ones included, as a shell allows).
  std::vector<std::string> pieces{"wavebreaker"};
  std::string_view rest = Text(data, size);
  while (!rest.empty()) {
    const std::size_t end = rest.find('\0');
    pieces.emplace_back(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  std::vector<const char*> argv;
  for (const std::string& p : pieces) argv.push_back(p.c_str());
  argv.push_back(nullptr);
  app::ParseResult r = app::ParseCommandLine(static_cast<int>(pieces.size()), argv.data());
  if (r.options) {
    if (r.exitCode != 0) __builtin_trap();
    if (r.options->stage && (*r.options->stage < 1 || *r.options->stage > 61)) __builtin_trap();
    if (!(r.options->seconds >= 0)) __builtin_trap();
  } else if (r.exitCode != 0 && r.exitCode != 2) {
    __builtin_trap();
  }
  return 0;
}

}  // namespace wbfuzz
