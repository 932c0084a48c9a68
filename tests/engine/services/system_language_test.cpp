// The system language: locale names to language codes, the environment's order, the override.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/services/system_language.h"

namespace {

// Checks how a locale name is reduced to a language code, first from plain strings, then from the
// environment, then with an override on top. The environment tests share a fixture that saves the
// three locale variables and restores them, because they belong to the whole process.
TEST(SystemLanguage, LocaleNamesGiveTheirLanguageCode) {
  const std::pair<const char*, const char*> cases[] = {
      {"vi_VN.UTF-8", "vi"}, {"vi", "vi"},          {"VI_vn", "vi"},       {"vi-VN", "vi"},
      {"vie", "vi"},         {"Vietnamese_Vietnam.1258", "vi"},            {"en_US.UTF-8", "en"},
      {"fr_FR@euro", "fr"},  {"pt_BR", "pt"},       {"C", "en"},           {"C.UTF-8", "en"},
      {"POSIX", "en"},       {"", "en"},
  };
  for (auto [locale, code] : cases) EXPECT_EQ(eng::SystemLanguage::FromLocale(locale), code) << locale;
}

class LocaleEnvironment : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only variables that are set get saved, so a missing entry in saved_ means the variable was
    // unset.
    for (const char* name : kNames)
      if (const char* v = std::getenv(name)) saved_.emplace_back(name, v);
  }
  void TearDown() override {
    // Clearing all three first removes any that a test added and that had no value before.
    for (const char* name : kNames) unsetenv(name);
    for (auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
  }
  // Arguments follow the order of kNames. Null unsets a variable and "" sets it empty, a
  // difference the tests depend on.
  static void Set(const char* lcAll, const char* lcMessages, const char* lang) {
    const char* values[] = {lcAll, lcMessages, lang};
    for (int i = 0; i < 3; ++i) {
      if (values[i]) setenv(kNames[i], values[i], 1); else unsetenv(kNames[i]);
    }
  }
  static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(LocaleEnvironment, LcAllThenLcMessagesThenLangAndEmptyCountsAsUnset) {
  Set("vi_VN.UTF-8", "fr_FR", "de_DE");
  EXPECT_EQ(eng::SystemLanguage::FromEnvironment(), "vi");
  // The empty LC_ALL is passed over, so LC_MESSAGES decides and LANG is not reached.
  Set("", "fr_FR", "vi_VN");
  EXPECT_EQ(eng::SystemLanguage::FromEnvironment(), "fr");
  Set(nullptr, nullptr, "vi_VN.UTF-8");
  EXPECT_EQ(eng::SystemLanguage::FromEnvironment(), "vi");
  Set(nullptr, nullptr, nullptr);
  EXPECT_EQ(eng::SystemLanguage::FromEnvironment(), "en");
}

TEST_F(LocaleEnvironment, TheOverrideWinsUntilCleared) {
  Set(nullptr, nullptr, "en_GB.UTF-8");
  eng::SystemLanguage language;
  EXPECT_FALSE(language.IsVietnamese());
  language.SetOverride("vi");
  EXPECT_TRUE(language.IsVietnamese());
  language.ClearOverride();
  EXPECT_EQ(language.code(), "en");
}

}  // namespace
