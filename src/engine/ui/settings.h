#pragma once
// The player's settings while the game runs: what the settings file said at start, changed by
// the options panel, applied at once (bindings, volumes, window, camera shake) and saved back
// to the same file on request.
//
//   eng::Settings& s = eng::Settings::Get(engine);
//   s.edit().musicVolume = 60;
//   s.Apply();   // heard now
//   s.Save();    // on the way out of the panel

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/config.h"

namespace eng {

class Settings : public EngineService {
 public:
  explicit Settings(Engine& engine) : engine_(engine) {}
  /// The settings of `engine`, made on first use with the defaults and no file.
  static Settings& Get(Engine& engine);

  /// Reads `path` (a missing file: the defaults); the file's problems are logged and returned.
  std::vector<std::string> Load(const std::string& path);
  /// Replaces the whole set without a file (tests, a headless run).
  void Set(const Config& config) { config_ = config; }

  const Config& config() const { return config_; }
  Config& edit() { return config_; }
  const std::string& path() const { return path_; }

  /// Puts the current settings to work: key and pad bindings, music and effects volumes and, when
  /// a window is open, its mode. The camera shake is read where it jolts.
  void Apply();
  /// Writes the settings file (through a temporary file and a rename). False, with the reason
  /// logged and kept in lastError(), when it cannot; with no path there is nothing to write.
  bool Save();
  /// Makes `change` now and in the settings file, whose other settings stay as the file has them
  /// (this run's --fullscreen or F11 is not written by a switch). Written as Save writes; a file
  /// the game could not read is left alone. False, as Save, when the file is not written.
  bool SaveChange(const std::function<void(Config&)>& change);
  const std::string& lastError() const { return lastError_; }

  /// The window's way to change its mode (the platform sets it while a window is open).
  std::function<void(bool fullscreen)> setFullscreen;

 private:
  Engine& engine_;
  Config config_;
  std::string path_;
  std::string lastError_;
};

}  // namespace eng
