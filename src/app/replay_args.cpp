#include "app/replay_args.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace app {
namespace {

constexpr std::array<std::string_view, 12> kBattleOptions{
    "--headless", "--stage", "--hard", "--seconds", "--weapon", "--upgrade",
    "--level",    "--set",   "--bot",  "--seed",    "--scene",  "--frames",
};

// The game takes no positional arguments: every word that is not an option is the value of the
// option before it.
bool IsOption(std::string_view word) { return word.size() > 1 && word[0] == '-'; }

bool ShapesBattle(std::string_view option) {
  const std::string_view name = option.substr(0, option.find('='));
  return std::find(kBattleOptions.begin(), kBattleOptions.end(), name) != kBattleOptions.end();
}

}  // namespace

std::vector<std::string> BattleArgs(std::span<const std::string> args) {
  std::vector<std::string> kept;
  bool keeping = false;
  for (const std::string& word : args) {
    if (IsOption(word)) keeping = ShapesBattle(word);
    if (keeping) kept.push_back(word);
  }
  return kept;
}

std::string FirstNonBattleArg(std::span<const std::string> args) {
  if (!args.empty() && !IsOption(args.front())) return args.front();
  for (const std::string& word : args)
    if (IsOption(word) && !ShapesBattle(word)) return word;
  return {};
}

}  // namespace app
