// The settings file as the options panel writes it: the reader takes back every setting it
// holds, and a write that cannot finish leaves the old file as it was.
#include "engine/ui/config_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "support/file_text.h"

namespace {

using test_support::ReadAll;

TEST(ConfigWriter, EverySettingComesBackThroughTheReader) {
  eng::Config c;
  c.fullscreen = true;
  c.musicVolume = 0;
  c.effectsVolume = 40;
  c.cameraShake = false;
  c.bindings.keys[2] = {"H", "Return"};
  c.bindings.padButtons[5] = {"leftstick"};
  c.bindings.keys[9].clear();  // an action without keys keeps the default at the next start
  const eng::ConfigParseResult back = eng::ParseConfig(eng::ConfigText(c), "config");
  EXPECT_TRUE(back.problems.empty());
  EXPECT_TRUE(back.config.fullscreen);
  EXPECT_EQ(back.config.musicVolume, 0);
  EXPECT_EQ(back.config.effectsVolume, 40);
  EXPECT_FALSE(back.config.cameraShake);
  eng::InputBindings expected = c.bindings;
  expected.keys[9] = eng::InputBindings::Defaults().keys[9];
  EXPECT_EQ(back.config.bindings.keys, expected.keys);
  EXPECT_EQ(back.config.bindings.padButtons, expected.padButtons);
}

TEST(ConfigWriter, WritesThroughATemporaryFileAndKeepsTheOldOneWhenItCannot) {
  const std::string dir = std::string(WB_TEST_OUTPUT_DIR) + "/config_writer";
  std::filesystem::remove_all(dir);
  const std::string path = dir + "/new/folder/config";
  std::string error;
  eng::Config c;
  c.musicVolume = 70;
  ASSERT_TRUE(eng::WriteConfigFile(c, path, error)) << error;  // the folders are made
  EXPECT_EQ(eng::LoadConfigFile(path).config.musicVolume, 70);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir + "/new/folder"), {}), 1);

  const std::string before = ReadAll(path);
  std::filesystem::create_directories(path + ".tmp-" + std::to_string(::getpid()));  // blocks the write
  c.musicVolume = 10;
  EXPECT_FALSE(eng::WriteConfigFile(c, path, error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  EXPECT_EQ(ReadAll(path), before);
}

}  // namespace
