/*
 * Keeps scene builders in a map keyed by lower-case name, so lookups ignore case while lists and
 * lookups give back the registered spelling. Loading a scene here only checks the name and records
 * its key in pending_; no builder runs and active_ is left alone.
 */
#include "engine/core/scene_manager.h"

#include <cctype>

#include "engine/core/log.h"

namespace eng {

std::string SceneManager::Lower(std::string_view s) {
  std::string out(s);
  // A char may be negative, which tolower does not accept, hence the cast to unsigned char.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

void SceneManager::Register(std::string name, Builder builder) {
  std::string key = Lower(name);
  // Registering a name again, even in another case, replaces both spelling and builder.
  scenes_.insert_or_assign(std::move(key), Entry{std::move(name), std::move(builder)});
}

bool SceneManager::Has(std::string_view name) const { return scenes_.count(Lower(name)) != 0; }

std::string SceneManager::CanonicalName(std::string_view name) const {
  auto it = scenes_.find(Lower(name));
  return it == scenes_.end() ? std::string{} : it->second.name;
}

std::vector<std::string> SceneManager::Names() const {
  std::vector<std::string> names;
  names.reserve(scenes_.size());
  for (const auto& [key, entry] : scenes_) names.push_back(entry.name);
  return names;
}

std::string SceneManager::NameList() const {
  std::string list;
  for (const std::string& name : Names()) list += (list.empty() ? "" : ", ") + name;
  return list;
}

bool SceneManager::LoadScene(std::string_view name) {
  std::string key = Lower(name);
  if (!scenes_.count(key)) {
    log::Error("no scene named \"", name, "\"; staying in \"", active_, "\"");
    return false;
  }
  // A later request before the load is applied overwrites this one.
  pending_ = std::move(key);
  return true;
}

}  // namespace eng
