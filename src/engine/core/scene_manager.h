#pragma once
// Scenes: builders registered by name, one active scene, loads applied at the end of the frame.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Engine;

class SceneManager {
 public:
  using Builder = std::function<void(Engine&)>;

  /// Registers the builder of scene `name`. Names match case-insensitively.
  void Register(std::string name, Builder builder);
  bool Has(std::string_view name) const;
  /// The registered spelling of `name`, or empty when unknown.
  std::string CanonicalName(std::string_view name) const;
  /// Every registered name (its registered spelling), in alphabetical order.
  std::vector<std::string> Names() const;
  /// The same names joined by ", " (for messages about an unknown name).
  std::string NameList() const;

  /// Asks for `name` to replace the current scene at the end of this frame. Returns false (and
  /// logs) for an unknown name; the current scene then stays.
  bool LoadScene(std::string_view name);
  /// Name of the scene on screen (the registered spelling); empty before the first load.
  const std::string& activeSceneName() const { return active_; }
  bool hasPendingLoad() const { return !pending_.empty(); }

 private:
  friend class Engine;
  static std::string Lower(std::string_view s);

  struct Entry {
    std::string name;
    Builder builder;
  };
  std::map<std::string, Entry, std::less<>> scenes_;  // by lower-case name
  std::string active_;
  std::string pending_;  // lower-case key of the scene to load
};

}  // namespace eng
