#pragma once
// Templates ("prefabs") and the registry that finds them by path ("Enemy/3", "BG/2", "systemLose").
//
// A template is builder code: it creates an object (and its children and components) in the engine
// and wires the designer-set fields. Instantiate runs it, places the result and activates it.

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace eng {

class Engine;
class GameObject;

struct Template {
  std::string path;
  /// Creates the object tree and returns its root. Runs inside a build scope: Awake and OnEnable
  /// wait until it returns.
  std::function<GameObject&(Engine&)> build;
};

class Resources {
 public:
  /// Registers (or replaces) the template under `path`.
  const Template& Register(std::string path, std::function<GameObject&(Engine&)> build);
  /// The template under `path`, or null (and an error in the log) when there is none.
  const Template* Load(std::string_view path) const;
  bool Has(std::string_view path) const { return templates_.count(path) != 0; }
  std::size_t size() const { return templates_.size(); }

 private:
  std::map<std::string, Template, std::less<>> templates_;
};

}  // namespace eng
