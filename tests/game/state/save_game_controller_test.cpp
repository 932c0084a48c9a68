// SaveGameController on an in-memory store: first run, loading, migration, repairs, SaveGame's
// order and transaction, the single live copy, and the pause and quit rules.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "game/state/game_manager.h"
#include "game/state/save_game_controller.h"

namespace {

using game::GameManager;
using game::SaveGameController;
using GM = GameManager;

/// A memory store that records what was written, and how.
class RecordingStore final : public eng::KeyValueStore {
 public:
  // Reads go straight to the inner store and leave no trace, so the counters and the write list
  // hold nothing but changes.
  bool HasKey(std::string_view key) override { return data.HasKey(key); }
  std::optional<int> GetInt(std::string_view key) override { return data.GetInt(key); }
  std::optional<std::vector<int>> GetIntArray(std::string_view key) override { return data.GetIntArray(key); }
  // The key is noted before the inner store answers, so `writes` lists the calls in order whether
  // or not they succeed.
  bool SetInt(std::string_view key, int value) override {
    writes.emplace_back(key);
    return data.SetInt(key, value);
  }
  bool SetIntArray(std::string_view key, std::span<const int> values) override {
    writes.emplace_back(key);
    return data.SetIntArray(key, values);
  }
  // Counts calls, not successes; one Begin with one Commit is how the tests recognise a save done
  // as a single transaction.
  bool Begin() override {
    ++begins;
    return data.Begin();
  }
  bool Commit() override {
    ++commits;
    return data.Commit();
  }
  void Rollback() override { data.Rollback(); }

  // Public so that tests can seed and inspect it directly: a value set through `store.data` never
  // shows up in `writes`, which then holds the controller's own writes alone.
  eng::MemoryStore data;
  std::vector<std::string> writes;
  int begins = 0;
  int commits = 0;
};

// The order in which a first run writes the keys. StoreValidSave also uses it as the full list of
// 19 names.
const std::vector<std::string> kLoadOrder{
    "key_sound",  "key_music",      "LevelPlayer",  "ExpEnemyDie",     "levelUpgrade",
    "key_stage",  "key_stageHard",  "Tutorial",     "BonusStage",      "BonusStageHard",
    "numberHealth", "numberBigHealth", "TotalCoin", "indexVukhi",      "Dog",
    "Tinker",     "rate",           "numberRate",   "Key_numberkill"};
// The same 19 keys, but here levelUpgrade comes before LevelPlayer, and TotalCoin before
// numberHealth, so the two lists can't stand in for each other.
const std::vector<std::string> kSaveOrder{
    "key_sound",  "key_music",   "levelUpgrade",    "LevelPlayer", "ExpEnemyDie",
    "key_stage",  "key_stageHard", "Tutorial",      "BonusStage",  "BonusStageHard",
    "TotalCoin",  "numberHealth", "numberBigHealth", "indexVukhi", "Dog",
    "Tinker",     "rate",        "numberRate",      "Key_numberkill"};

// Counts occurrences of the needle, which equals a count of lines only when it occurs once in
// each: "\n" for all lines, `save: "` for repair messages. The search resumes one character after
// each hit.
int CountLines(const std::string& text, std::string_view needle) {
  int n = 0;
  for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

// GameManager's values and the default store are static and outlive a test, so the fixture resets
// them both before and after each one.
class SaveGameControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GM::ResetToInitialValues();
    eng::KeyValueStore::SetDefault(&store);
    engine_.emplace();
  }
  // The default is cleared while `store` still exists, so it never points at a destroyed member.
  void TearDown() override {
    eng::KeyValueStore::SetDefault(nullptr);
    GM::ResetToInitialValues();
  }
  eng::Engine& engine() { return *engine_; }
  /// A new process as far as the controller goes: a new engine, no live controller.
  void Restart() {
    // The old engine is destroyed before the next is built, keeping to one at a time.
    // GameManager's values and the store are left as they are; tests that need a fresh start reset
    // those themselves.
    engine_.reset();
    engine_.emplace();
  }
  // The tests check loaded values right after this call without stepping the engine, so loading
  // has to happen while the component is being added.
  SaveGameController& CreateController() {
    return engine().CreateObject("SaveGame").AddComponent<SaveGameController>();
  }
  /// A whole, valid save in the store, every weapon owned.
  void StoreValidSave() {
    // Each key first gets the int 1, which lies inside every range the controller enforces; the
    // three array keys are then replaced. Weapon 1, equipped by indexVukhi = 1, has level 1 and so
    // counts as owned. Nothing in this save needs a repair.
    for (const std::string& key : kLoadOrder) store.data.SetInt(key, 1);
    store.data.SetIntArray("levelUpgrade", std::vector<int>{0, 1, 2, 3, 4, 5, 0, 1, 2, 3});
    store.data.SetIntArray("BonusStage", std::vector<int>(60, 0));
    store.data.SetIntArray("BonusStageHard", std::vector<int>(60, -1));
  }

  std::optional<eng::Engine> engine_;  // one engine at a time
  RecordingStore store;
};

// The store starts empty, so each key is missing and must be written: 16 ints and 3 arrays make
// the 19.
TEST_F(SaveGameControllerTest, FirstRunWritesEveryKeyWithItsInitialValueInOneTransaction) {
  CreateController();
  EXPECT_EQ(store.data.size(), 19u);
  EXPECT_EQ(store.writes, kLoadOrder);
  EXPECT_EQ(store.begins, 1);
  EXPECT_EQ(store.commits, 1);

  const std::vector<std::pair<std::string, int>> ints{
      {"key_sound", 1},  {"key_music", 1},  {"LevelPlayer", 1},     {"ExpEnemyDie", 0}, {"key_stage", 1},
      {"key_stageHard", 1}, {"Tutorial", 0}, {"numberHealth", 3},   {"numberBigHealth", 1},
      {"TotalCoin", 22000}, {"indexVukhi", 0}, {"Dog", 0},          {"Tinker", 1},      {"rate", 0},
      {"numberRate", 0}, {"Key_numberkill", 0}};
  for (const auto& [key, value] : ints) EXPECT_EQ(store.data.GetInt(key), value) << key;
  EXPECT_EQ(store.data.GetIntArray("levelUpgrade"), (std::vector<int>{0, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(store.data.GetIntArray("BonusStage"), std::vector<int>(60, -1));
  EXPECT_EQ(store.data.GetIntArray("BonusStageHard"), std::vector<int>(60, -1));
}

// TotalCoin, LevelPlayer and BonusStage are seeded with values that differ from the initial ones,
// so a load that fell back to the initial value would show.
TEST_F(SaveGameControllerTest, OnlyMissingKeysAreWrittenAndStoredOnesAreLoaded) {
  store.data.SetInt("TotalCoin", 123);
  store.data.SetInt("LevelPlayer", 40);
  store.data.SetIntArray("BonusStage", std::vector<int>(60, 0));
  CreateController();
  EXPECT_EQ(GM::TotalCoin, 123);
  EXPECT_EQ(GM::levelPlayer, 40);
  EXPECT_EQ(GM::BonusStage, std::vector<int>(60, 0));
  // 19 keys less the 3 already stored.
  EXPECT_EQ(store.writes.size(), 16u);
  EXPECT_EQ(store.data.size(), 19u);
  EXPECT_EQ(store.data.GetInt("TotalCoin"), 123);
}

// SaveGame is static and reads GameManager directly, so no controller is created here. The changed
// values include a middle entry and the last one, index 59 of 60, to show that whole arrays are
// written.
TEST_F(SaveGameControllerTest, SaveGameWritesTheNineteenKeysInItsOrderAsOneTransactionWithoutAController) {
  GM::TotalCoin = 777;
  GM::levelUpgrade[3] = 2;
  GM::BonusStageHard[59] = 0;
  GM::Key_numberkill = 31;
  ASSERT_TRUE(SaveGameController::SaveGame());
  EXPECT_EQ(store.writes, kSaveOrder);
  EXPECT_EQ(store.begins, 1);
  EXPECT_EQ(store.commits, 1);
  EXPECT_EQ(store.data.GetInt("TotalCoin"), 777);
  EXPECT_EQ(store.data.GetIntArray("levelUpgrade")->at(3), 2);
  EXPECT_EQ(store.data.GetIntArray("BonusStageHard")->at(59), 0);
  EXPECT_EQ(store.data.GetInt("Key_numberkill"), 31);
}

// Covers both directions with no default store: saving reports failure, and loading must not reset
// anything.
TEST_F(SaveGameControllerTest, WithoutAStoreSaveGameFailsWithOneLineAndLoadingKeepsTheValuesInPlay) {
  eng::KeyValueStore::SetDefault(nullptr);
  eng::log::Capture log;
  EXPECT_FALSE(SaveGameController::SaveGame());
  EXPECT_EQ(CountLines(log.text(), "\n"), 1);
  // 5 differs from the initial 22000, so a reset to initial values would be noticed.
  GM::TotalCoin = 5;
  CreateController();
  EXPECT_EQ(GM::TotalCoin, 5);
}

// A levelUpgrade array with fewer than ten entries gains three of -1 (not owned), and the result
// is then brought to ten. Seven entries become exactly ten, so that case is a migration with no
// repair.
TEST_F(SaveGameControllerTest, ShortLevelUpgradeGainsThreeWeaponsNotOwned) {
  struct Case {
    std::vector<int> stored;
    std::vector<int> loaded;
    // Whether the log must mention the stored length, the sign that three entries were added.
    bool migrated;
    // Whether the log must hold a repair line because the length was still not ten after the
    // migration.
    bool repaired;
  };
  const std::vector<Case> cases{
      {{0, 2, -1, 3, -1, 5, 1}, {0, 2, -1, 3, -1, 5, 1, -1, -1, -1}, true, false},
      {{0, 1, 2, 3, 4, 5, 0, 1, 2, 3}, {0, 1, 2, 3, 4, 5, 0, 1, 2, 3}, false, false},
      // Eight grow to eleven, one more than there are weapons: cut to ten.
      {{0, 1, 2, 3, 4, 5, 0, 1}, {0, 1, 2, 3, 4, 5, 0, 1, -1, -1}, true, true},
      // Five grow to eight: the two still missing weapons are not owned either.
      {{3, 1, -1, -1, 2}, {3, 1, -1, -1, 2, -1, -1, -1, -1, -1}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.stored));
    // Without a new engine the previous case's controller would still be live, and this one would
    // remove itself without loading.
    Restart();
    GM::ResetToInitialValues();
    eng::MemoryStore memory;
    memory.SetIntArray("levelUpgrade", c.stored);
    eng::KeyValueStore::SetDefault(&memory);
    eng::log::Capture log;
    auto& controller = CreateController();
    EXPECT_EQ(GM::levelUpgrade, c.loaded);
    EXPECT_EQ(log.Contains(eng::log::Concat("levelUpgrade: ", c.stored.size(), " entries")), c.migrated);
    EXPECT_EQ(log.Contains("save: \"levelUpgrade\""), c.repaired);
    if (c.migrated) {
      // listLevelUpgrade keeps the array as it stood after the migration and before the repair:
      // eleven entries for the stored eight, eight for the stored five, though GameManager holds
      // ten in both cases.
      std::vector<int> expected = c.stored;
      expected.insert(expected.end(), 3, -1);
      EXPECT_EQ(controller.listLevelUpgrade, expected);
    } else {
      EXPECT_TRUE(controller.listLevelUpgrade.empty());
    }
    // The migrated array reaches the store at the next SaveGame, not before.
    EXPECT_EQ(memory.GetIntArray("levelUpgrade"), c.stored);
    // Saving writes GameManager's repaired ten entries, not listLevelUpgrade.
    ASSERT_TRUE(SaveGameController::SaveGame());
    EXPECT_EQ(memory.GetIntArray("levelUpgrade"), c.loaded);
  }
  eng::KeyValueStore::SetDefault(&store);
}

// The accepted ranges are indexVukhi 0..9, LevelPlayer 1..90, both stage keys 1..60 and Tutorial
// 0..5; ExpEnemyDie only has a lower bound of 0.
TEST_F(SaveGameControllerTest, ValuesThatWouldIndexATableOutOfRangeTakeTheNearestValidOne) {
  struct Case {
    const char* key;
    int stored;
    int* field;
    int loaded;
  };
  const std::vector<Case> cases{
      {"indexVukhi", 12, &GM::indexVukhi, 9},     {"indexVukhi", -3, &GM::indexVukhi, 0},
      {"LevelPlayer", 0, &GM::levelPlayer, 1},    {"LevelPlayer", 500, &GM::levelPlayer, 90},
      {"key_stage", 0, &GM::key_stage, 1},        {"key_stage", 99, &GM::key_stage, 60},
      {"key_stageHard", 0, &GM::key_stageHard, 1}, {"key_stageHard", 99, &GM::key_stageHard, 60},
      {"Tutorial", 6, &GM::Tutorial, 5},          {"Tutorial", -1, &GM::Tutorial, 0},
      {"ExpEnemyDie", -40, &GM::ExpEnemyDie, 0},
      // Harmless values stay as stored.
      {"LevelPlayer", 90, &GM::levelPlayer, 90},  {"ExpEnemyDie", 999999, &GM::ExpEnemyDie, 999999},
      {"TotalCoin", -5, &GM::TotalCoin, -5},      {"numberHealth", 500, &GM::numberHealth, 500},
      {"key_sound", 7, &GM::key_sound, 7},        {"Tinker", -2, &GM::Tinker, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(eng::log::Concat(c.key, " = ", c.stored));
    Restart();
    GM::ResetToInitialValues();
    // With the rest of the save valid, any repair line belongs to this case's key. It also matters
    // that every weapon is owned: indexVukhi 12 becomes 9 and stays there, where an unowned weapon
    // 9 would have turned into 0.
    StoreValidSave();
    store.data.SetInt(c.key, c.stored);
    eng::log::Capture log;
    CreateController();
    EXPECT_EQ(*c.field, c.loaded);
    // One line for a changed value, none for a value kept, so an unnecessary repair message fails
    // as well.
    EXPECT_EQ(CountLines(log.text(), "save: \""), c.loaded == c.stored ? 0 : 1) << log.text();
    if (c.loaded != c.stored) {
      EXPECT_TRUE(log.Contains(c.key));
    }
  }
}

TEST_F(SaveGameControllerTest, UpgradeLevelsOutOfRangeAndAnUnownedEquippedWeaponAreMended) {
  StoreValidSave();
  // Entry 0 goes from -1 to 0, entry 1 from 9 to 5 and entry 2 from -7 to -1; the others are
  // already in range.
  store.data.SetIntArray("levelUpgrade", std::vector<int>{-1, 9, -7, 5, -1, 0, 0, 0, 0, 0});
  // 4 is a valid index, so a range check alone would keep it. It is changed because entry 4 above
  // is -1.
  store.data.SetInt("indexVukhi", 4);
  eng::log::Capture log;
  CreateController();
  // Weapon 0 is always owned (its level indexes the upgrade bonus); levels are -1..5.
  EXPECT_EQ(GM::levelUpgrade, (std::vector<int>{0, 5, -1, 5, -1, 0, 0, 0, 0, 0}));
  // Weapon 4 is not owned, so its level cannot index the weapon's damage: fists.
  EXPECT_EQ(GM::indexVukhi, 0);
  // Three entries were mended, yet the array is reported once.
  EXPECT_EQ(CountLines(log.text(), "save: \"levelUpgrade\""), 1);
  EXPECT_EQ(CountLines(log.text(), "save: \"indexVukhi\""), 1);
}

TEST_F(SaveGameControllerTest, ArraysOfAnUnexpectedLengthAreCutOrFilledWithInitialEntries) {
  struct Case {
    const char* key;
    std::vector<int> stored;
    std::vector<int>* field;
    std::vector<int> loaded;
  };
  // Filled with 0 so that an added entry, which is -1, can be told from a stored one.
  std::vector<int> bonus59(59, 0), bonus70(70, 0), bonus60(60, 0);
  std::vector<int> bonus59Loaded = bonus59;
  bonus59Loaded.push_back(-1);
  const std::vector<Case> cases{
      {"BonusStage", bonus59, &GM::BonusStage, bonus59Loaded},
      {"BonusStage", bonus70, &GM::BonusStage, bonus60},
      {"BonusStageHard", {}, &GM::BonusStageHard, std::vector<int>(60, -1)},
      {"levelUpgrade", {0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 0, 1}, &GM::levelUpgrade, {0, 1, 2, 3, 4, 5, 0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(eng::log::Concat(c.key, " of ", c.stored.size()));
    Restart();
    GM::ResetToInitialValues();
    StoreValidSave();
    store.data.SetIntArray(c.key, c.stored);
    eng::log::Capture log;
    CreateController();
    EXPECT_EQ(*c.field, c.loaded);
    EXPECT_EQ(CountLines(log.text(), "save: \""), 1) << log.text();
    EXPECT_TRUE(log.Contains(c.key));
  }
}

// TotalCoin and levelUpgrade swap kinds here, an array where an int belongs and the reverse. Both
// get their initial value in play and are written back in the right kind.
TEST_F(SaveGameControllerTest, AKeyOfTheWrongKindCountsAsMissing) {
  StoreValidSave();
  store.data.SetIntArray("TotalCoin", std::vector<int>{5, 6});
  store.data.SetInt("levelUpgrade", 3);
  // The initial levelUpgrade owns weapon 0 alone, so the 1 from StoreValidSave would name a weapon
  // that is not owned.
  store.data.SetInt("indexVukhi", 0);
  eng::log::Capture log;
  CreateController();
  EXPECT_EQ(GM::TotalCoin, 22000);
  EXPECT_EQ(GM::levelUpgrade, (std::vector<int>{0, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(store.data.GetInt("TotalCoin"), 22000);
  EXPECT_EQ(store.data.GetIntArray("levelUpgrade"), GM::levelUpgrade);
  // Only the two bad keys are rewritten, in load order, which puts levelUpgrade before TotalCoin.
  EXPECT_EQ(store.writes, (std::vector<std::string>{"levelUpgrade", "TotalCoin"}));
  EXPECT_TRUE(log.Contains("\"TotalCoin\" is not an int"));
  EXPECT_TRUE(log.Contains("\"levelUpgrade\" is not an int array"));
}

TEST_F(SaveGameControllerTest, PausingSavesOutsideTheSplashAndMenuAndResumingNeverDoes) {
  const std::vector<std::pair<std::string, bool>> scenes{
      {"LoadingSpash", false}, {"Menu", false}, {"SelectMap", true},
      {"shop", true},          {"Loading", true}, {"GamePlay", true}};
  for (const auto& [name, saves] : scenes) {
    // Only the first scene creates a controller; the others rely on it surviving the load.
    engine().scenes().Register(name, [first = name == "LoadingSpash"](eng::Engine& e) {
      if (first) e.CreateObject("SaveGame").AddComponent<SaveGameController>();
    });
  }
  // Raised for each scene, so the stored TotalCoin equals it only if this very scene's pause
  // saved.
  int coins = 1000;
  for (const auto& [name, saves] : scenes) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(engine().LoadSceneNow(name));
    engine().Step(1 / 60.f);
    ASSERT_TRUE(SaveGameController::instance) << "the controller survives every scene load";
    GM::TotalCoin = ++coins;
    // Taken after the scene load, because the first run commits its initial values while loading.
    const int before = store.commits;
    engine().NotifyApplicationPause(false);
    EXPECT_EQ(store.commits, before);
    engine().NotifyApplicationPause(true);
    EXPECT_EQ(store.commits, before + (saves ? 1 : 0));
    EXPECT_EQ(store.data.GetInt("TotalCoin") == coins, saves);
  }
  GM::TotalCoin = 4242;
  // The last scene loaded is GamePlay, and quitting there must save without a pause first.
  engine().NotifyApplicationQuit();
  EXPECT_EQ(store.data.GetInt("TotalCoin"), 4242);
}

TEST_F(SaveGameControllerTest, ASecondCopyRemovesItselfAndLoadsNothing) {
  engine().scenes().Register("LoadingSpash", [](eng::Engine& e) {
    e.CreateObject("SaveGame").AddComponent<SaveGameController>();
  });
  engine().scenes().Register("SelectMap", [](eng::Engine& e) {
    e.CreateObject("SaveGame").AddComponent<SaveGameController>();
  });
  ASSERT_TRUE(engine().LoadSceneNow("LoadingSpash"));
  SaveGameController* first = SaveGameController::instance.get();
  ASSERT_NE(first, nullptr);

  store.data.SetInt("TotalCoin", 5);  // a second load would bring this in
  // Play holds 7 and the store 5, so either a reload or a save by the second copy would leave
  // evidence.
  GM::TotalCoin = 7;
  const std::size_t writes = store.writes.size();
  ASSERT_TRUE(engine().LoadSceneNow("SelectMap"));
  // Lets a frame pass, so that a removal put off until the end of the frame has also happened
  // before objects are searched.
  engine().Step(1 / 60.f);
  EXPECT_EQ(SaveGameController::instance.get(), first);
  EXPECT_EQ(GM::TotalCoin, 7);
  EXPECT_EQ(store.writes.size(), writes);
  std::vector<SaveGameController*> live;
  for (eng::GameObject* o : engine().objects())
    if (auto* c = o->GetComponent<SaveGameController>()) live.push_back(c);
  EXPECT_EQ(live, std::vector<SaveGameController*>{first});

  const int commits = store.commits;
  // Two live controllers would each answer the pause; exactly one more commit shows that a single
  // one is listening.
  engine().NotifyApplicationPause(true);
  EXPECT_EQ(store.commits, commits + 1);
}

}  // namespace
