/*
 * Stores templates by path in a map whose nodes stay put, so references from Register and Load
 * survive later registrations; a repeated path overwrites the same object.
 */
#include "engine/core/resources.h"

#include "engine/core/log.h"

namespace eng {

const Template& Resources::Register(std::string path, std::function<GameObject&(Engine&)> build) {
  auto [it, inserted] = templates_.insert_or_assign(path, Template{path, std::move(build)});
  return it->second;
}

const Template* Resources::Load(std::string_view path) const {
  auto it = templates_.find(path);
  if (it == templates_.end()) {
    log::Error("no resource at path \"", path, "\"");
    return nullptr;
  }
  return &it->second;
}

}  // namespace eng
