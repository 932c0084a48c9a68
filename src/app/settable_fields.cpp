/*
 * Turns FIELD=VALUE text into writes on GameManager's static state, and that state back into text.
 * Two tables pair each name with a pointer to the live value and its allowed range; setting,
 * listing and the error text all walk them, so a new row reaches all three. ApplySetting checks
 * the whole value before it stores anything, and CurrentSettings prints the same form that
 * ApplySetting reads.
 */
#include "app/settable_fields.h"

#include <array>
#include <charconv>
#include <vector>

#include "game/state/game_manager.h"

namespace app {
namespace {

using GM = game::GameManager;

struct IntField {
  std::string_view name;
  int* value;
  int min, max;
};

// One min..max holds for every entry; how many entries there are comes from the vector itself, as
// it stands when a setting is applied.
struct ArrayField {
  std::string_view name;
  std::vector<int>* values;
  int min, max;
};

// Fits a 32-bit int, and so does its negative, the lower bound of numberRate.
constexpr int kBig = 1'000'000'000;

// clang-format off
const std::array<IntField, 17> kIntFields{{
    {"key_sound",       &GM::key_sound,       0, 1},
    {"key_music",       &GM::key_music,       0, 1},
    {"indexVukhi",      &GM::indexVukhi,      0, GM::kWeaponCount - 1},
    {"levelPlayer",     &GM::levelPlayer,     1, GM::kMaxLevel},
    {"ExpEnemyDie",     &GM::ExpEnemyDie,     0, kBig},
    {"key_stage",       &GM::key_stage,       1, GM::kStageCount},
    {"map",             &GM::map,             1, GM::kRegionCount},
    {"key_stageHard",   &GM::key_stageHard,   1, GM::kStageCount},
    {"Tutorial",        &GM::Tutorial,        0, 5},
    {"TotalCoin",       &GM::TotalCoin,       0, kBig},
    {"numberHealth",    &GM::numberHealth,    0, kBig},
    {"numberBigHealth", &GM::numberBigHealth, 0, kBig},
    {"Dog",             &GM::Dog,             0, 1},
    {"Tinker",          &GM::Tinker,          0, 1},
    {"rate",            &GM::rate,            0, 1},
    {"numberRate",      &GM::numberRate,      -kBig, kBig},
    {"Key_numberkill",  &GM::Key_numberkill,  0, kBig},
}};
const std::array<ArrayField, 3> kArrayFields{{
    {"levelUpgrade",   &GM::levelUpgrade,   -1, 5},
    {"BonusStage",     &GM::BonusStage,     -1, 0},
    {"BonusStageHard", &GM::BonusStageHard, -1, 0},
}};
// clang-format on

bool ParseInt(std::string_view text, int& out) {
  const char* end = text.data() + text.size();
  // from_chars skips no spaces and takes no leading plus, and ptr must reach the end: "12x" stops
  // at the x and is refused, as is a number too large for int.
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && ptr == end;
}

std::string RangeError(std::string_view name, std::string_view value, int min, int max) {
  return "--set " + std::string(name) + ": \"" + std::string(value) + "\" is not a whole number in " +
         std::to_string(min) + ".." + std::to_string(max);
}

}  // namespace

std::vector<std::string> CurrentSettings() {
  std::vector<std::string> out;
  // Reads through the table's pointers, so the text shows the values at the moment of the call;
  // nothing is range-checked here.
  for (const IntField& f : kIntFields) out.push_back(std::string(f.name) + "=" + std::to_string(*f.value));
  for (const ArrayField& f : kArrayFields) {
    std::string values;
    for (const int v : *f.values) {
      if (!values.empty()) values += ',';
      values += std::to_string(v);
    }
    out.push_back(std::string(f.name) + "=" + values);
  }
  return out;
}

std::string SettableFieldNames() {
  std::string names;
  for (const IntField& f : kIntFields) names += std::string(names.empty() ? "" : ", ") + std::string(f.name);
  for (const ArrayField& f : kArrayFields) names += ", " + std::string(f.name);
  return names;
}

std::string ApplySetting(std::string_view assignment) {
  const std::size_t eq = assignment.find('=');
  if (eq == std::string_view::npos || eq == 0)
    return "--set wants FIELD=VALUE, got \"" + std::string(assignment) + "\"";
  const std::string_view name = assignment.substr(0, eq), value = assignment.substr(eq + 1);
  for (const IntField& f : kIntFields) {
    if (f.name != name) continue;
    int v = 0;
    if (!ParseInt(value, v) || v < f.min || v > f.max) return RangeError(name, value, f.min, f.max);
    *f.value = v;
    return {};
  }
  for (const ArrayField& f : kArrayFields) {
    if (f.name != name) continue;
    std::vector<int> parsed;
    std::string_view rest = value;
    // Takes one item per pass: "3,-1" yields 3, then rest is "-1" with no comma, which ends the
    // loop. An empty item, as in "3," or "3,,1", fails in ParseInt.
    for (;;) {
      const std::size_t comma = rest.find(',');
      int v = 0;
      const std::string_view item = rest.substr(0, comma);
      if (!ParseInt(item, v) || v < f.min || v > f.max) return RangeError(name, item, f.min, f.max);
      parsed.push_back(v);
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
    // A setting cannot grow or shrink the field: the list must match the vector's present size,
    // and on any error the old values stay.
    if (parsed.size() != f.values->size())
      return "--set " + std::string(name) + " wants " + std::to_string(f.values->size()) + " values, got " +
             std::to_string(parsed.size());
    *f.values = parsed;
    return {};
  }
  return "--set: no settable field \"" + std::string(name) + "\" (fields: " + SettableFieldNames() + ")";
}

}  // namespace app
