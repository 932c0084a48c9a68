// A switch's change saved through the settings: the file keeps the other settings it holds, gets
// the folder it needs, and a file the game could not read is never replaced.
#include "engine/ui/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

#include "engine/core/engine.h"
#include "engine/core/user_files.h"
#include "engine/ui/config.h"
#include "support/file_text.h"

namespace {

using test_support::ReadAll;

namespace fs = std::filesystem;

// Touches a single field, so any other difference in the file or the running config comes from
// SaveChange itself.
void ShakeOff(eng::Config& c) { c.cameraShake = false; }

TEST(SettingsSaveChange, KeepsWhatTheFileHoldsAndOnlyThat) {
  const fs::path dir = fs::path(WB_TEST_OUTPUT_DIR) / "settings_change";
  // A folder left by an earlier run would hide a save that fails to make its own.
  fs::remove_all(dir);
  const fs::path path = dir / "wavebreaker" / "config";
  eng::Engine engine;
  eng::Settings& settings = eng::Settings::Get(engine);

  settings.Load(path.string());  // no file yet
  ASSERT_TRUE(settings.SaveChange(ShakeOff));  // made, folder and all
  EXPECT_FALSE(eng::LoadConfigFile(path.string()).config.cameraShake);

  // A hand-edited file; this run changed the volume without saving it.
  std::ofstream(path) << "music_volume = 40\nkey_attack = K\ncamera_shake = on\n";
  settings.Load(path.string());
  settings.edit().effectsVolume = 10;
  ASSERT_TRUE(settings.SaveChange(ShakeOff));
  EXPECT_FALSE(settings.config().cameraShake);
  EXPECT_EQ(settings.config().effectsVolume, 10) << "kept for this run";
  const eng::ConfigParseResult saved = eng::LoadConfigFile(path.string());
  EXPECT_TRUE(saved.problems.empty());
  EXPECT_FALSE(saved.config.cameraShake);
  EXPECT_EQ(saved.config.musicVolume, 40);
  // The file has no effects volume line, so reading it back gives 100; a 10 here would mean the
  // whole running config had been written out.
  EXPECT_EQ(saved.config.effectsVolume, 100) << "the unsaved volume is not the switch's to write";
  EXPECT_EQ(saved.config.bindings.keys[static_cast<std::size_t>(eng::InputAction::Attack)],
            std::vector<std::string>{"K"});
}

TEST(SettingsSaveChange, WhatCannotBeWrittenOrReadIsLeftAsItWas) {
  const fs::path dir = fs::path(WB_TEST_OUTPUT_DIR) / "settings_change_refused";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path fifo = dir / "fifo";
  // Opening a FIFO for reading normally blocks until a writer appears, so a load that did so would
  // hang the test instead of failing.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const fs::path huge = dir / "huge";
  // The valid first line is 17 bytes, which puts the file 17 bytes over the limit while its start
  // still looks like good settings.
  std::ofstream(huge) << "music_volume = 5\n" << std::string(eng::kMostSettingsFileBytes, '#');
  const std::string hugeText = ReadAll(huge);
  // A plain file used as a parent folder: neither "inside" nor its directory can be created.
  std::ofstream(dir / "file") << "music_volume = 5\n";

  for (const fs::path& path : {fifo, huge, dir / "file" / "inside"}) {
    SCOPED_TRACE(path.string());
    eng::Engine engine;
    eng::Settings& settings = eng::Settings::Get(engine);
    settings.Load(path.string());
    EXPECT_FALSE(settings.SaveChange(ShakeOff));
    EXPECT_FALSE(settings.lastError().empty());
    EXPECT_FALSE(settings.config().cameraShake) << "the change still holds for this run";
  }
  // Writing a new file and renaming it over the path would leave a regular file here.
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(ReadAll(huge), hugeText);
}

}  // namespace
