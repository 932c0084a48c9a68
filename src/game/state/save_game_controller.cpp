#include "game/state/save_game_controller.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "game/state/game_manager.h"

namespace game {
namespace {

using GM = GameManager;

// [SECTION] The saved keys ---------------------------------------------------------------------

/// One saved field: an int or an int array.
struct SavedField {
  std::string_view key;
  int* number = nullptr;
  std::vector<int>* array = nullptr;
};

constexpr SavedField Int(std::string_view key, int* field) { return {key, field, nullptr}; }
constexpr SavedField Array(std::string_view key, std::vector<int>* field) { return {key, nullptr, field}; }

// The level's key has a capital L; every other key is its field's name.
constexpr std::array<SavedField, 19> kLoadOrder{{
    Int("key_sound", &GM::key_sound),
    Int("key_music", &GM::key_music),
    Int("LevelPlayer", &GM::levelPlayer),
    Int("ExpEnemyDie", &GM::ExpEnemyDie),
    Array("levelUpgrade", &GM::levelUpgrade),
    Int("key_stage", &GM::key_stage),
    Int("key_stageHard", &GM::key_stageHard),
    Int("Tutorial", &GM::Tutorial),
    Array("BonusStage", &GM::BonusStage),
    Array("BonusStageHard", &GM::BonusStageHard),
    Int("numberHealth", &GM::numberHealth),
    Int("numberBigHealth", &GM::numberBigHealth),
    Int("TotalCoin", &GM::TotalCoin),
    Int("indexVukhi", &GM::indexVukhi),
    Int("Dog", &GM::Dog),
    Int("Tinker", &GM::Tinker),
    Int("rate", &GM::rate),
    Int("numberRate", &GM::numberRate),
    Int("Key_numberkill", &GM::Key_numberkill),
}};

constexpr std::array<SavedField, 19> kSaveOrder{{
    Int("key_sound", &GM::key_sound),
    Int("key_music", &GM::key_music),
    Array("levelUpgrade", &GM::levelUpgrade),
    Int("LevelPlayer", &GM::levelPlayer),
    Int("ExpEnemyDie", &GM::ExpEnemyDie),
    Int("key_stage", &GM::key_stage),
    Int("key_stageHard", &GM::key_stageHard),
    Int("Tutorial", &GM::Tutorial),
    Array("BonusStage", &GM::BonusStage),
    Array("BonusStageHard", &GM::BonusStageHard),
    Int("TotalCoin", &GM::TotalCoin),
    Int("numberHealth", &GM::numberHealth),
    Int("numberBigHealth", &GM::numberBigHealth),
    Int("indexVukhi", &GM::indexVukhi),
    Int("Dog", &GM::Dog),
    Int("Tinker", &GM::Tinker),
    Int("rate", &GM::rate),
    Int("numberRate", &GM::numberRate),
    Int("Key_numberkill", &GM::Key_numberkill),
}};

// A stored levelUpgrade this short predates the last three weapons.
constexpr std::size_t kShortLevelUpgrade = 9;
constexpr int kAddedWeapons = 3;

// [SECTION] Repairs: values the game would use as a table index -------------------------------

constexpr int kNotOwned = -1;
constexpr int kMaxUpgrade = 5;
constexpr int kLastTutorialPhase = 5;

struct IndexRange {
  std::string_view key;
  int* field;
  int lo, hi;
};

constexpr std::array<IndexRange, 6> kIndexRanges{{
    {"LevelPlayer", &GM::levelPlayer, 1, GM::kMaxLevel},  // damage and experience tables by level - 1
    {"ExpEnemyDie", &GM::ExpEnemyDie, 0, INT_MAX},        // the experience bar's clip
    {"key_stage", &GM::key_stage, 1, GM::kStageCount},    // stage tables by stage - 1
    {"key_stageHard", &GM::key_stageHard, 1, GM::kStageCount},
    {"Tutorial", &GM::Tutorial, 0, kLastTutorialPhase},
    {"indexVukhi", &GM::indexVukhi, 0, GM::kWeaponCount - 1},  // the weapon table
}};

/// An array field: a stored one of another length is cut or filled to its initial value's.
struct ArrayShape {
  std::string_view key;
  std::vector<int> GM::State::*field;
};

constexpr std::array<ArrayShape, 3> kArrayShapes{{
    {"levelUpgrade", &GM::State::levelUpgrade},
    {"BonusStage", &GM::State::BonusStage},
    {"BonusStageHard", &GM::State::BonusStageHard},
}};

/// Collects what was repaired, so each field gets one log line however many rules touched it.
class RepairNotes {
 public:
  void Add(std::string_view key, std::string note) {
    for (auto& [k, text] : notes_)
      if (k == key) {
        text += "; " + note;
        return;
      }
    notes_.emplace_back(key, std::move(note));
  }
  void Log() const {
    for (const auto& [key, text] : notes_) eng::log::Warn("save: \"", key, "\" ", text);
  }

 private:
  std::vector<std::pair<std::string_view, std::string>> notes_;
};

void RepairLength(const ArrayShape& shape, RepairNotes& notes) {
  std::vector<int>& a = GM::current.*shape.field;
  const GM::State defaults;
  const std::vector<int>& initial = defaults.*shape.field;
  if (a.size() == initial.size()) return;
  const std::size_t had = a.size();
  a.resize(std::min(had, initial.size()));
  a.insert(a.end(), initial.begin() + static_cast<std::ptrdiff_t>(a.size()), initial.end());
  notes.Add(shape.key, eng::log::Concat("had ", had, " entries instead of ", initial.size(),
                                        had < initial.size() ? ": the missing ones take their initial value"
                                                           : ": kept the first ones"));
}

void RepairUpgradeLevels(RepairNotes& notes) {
  std::string changed;
  for (std::size_t i = 0; i < GM::levelUpgrade.size(); ++i) {
    int& level = GM::levelUpgrade[i];
    // Weapon 0 is always owned: its level indexes the upgrade bonus whatever is equipped.
    const int lo = i == 0 ? 0 : kNotOwned;
    const int fixed = std::clamp(level, lo, kMaxUpgrade);
    if (fixed == level) continue;
    changed += eng::log::Concat(changed.empty() ? "" : ", ", "entry ", i, " was ", level, ", using ", fixed);
    level = fixed;
  }
  if (!changed.empty()) notes.Add("levelUpgrade", changed + " (levels are -1..5, weapon 0 always owned)");
}

void RepairIndex(const IndexRange& r, RepairNotes& notes) {
  const int fixed = std::clamp(*r.field, r.lo, r.hi);
  if (fixed == *r.field) return;
  notes.Add(r.key, eng::log::Concat("was ", *r.field, ", using ", fixed));
  *r.field = fixed;
}

/// The fighter's damage is indexed by the equipped weapon's level: it must be owned.
void RepairEquippedWeapon(RepairNotes& notes) {
  const int equipped = GM::indexVukhi;
  if (GM::levelUpgrade[static_cast<std::size_t>(equipped)] != kNotOwned) return;
  notes.Add("indexVukhi", eng::log::Concat("names weapon ", equipped, ", not owned: equipping weapon 0"));
  GM::indexVukhi = 0;
}

void RepairLoadedFields() {
  RepairNotes notes;
  for (const ArrayShape& shape : kArrayShapes) RepairLength(shape, notes);
  RepairUpgradeLevels(notes);
  for (const IndexRange& r : kIndexRanges) RepairIndex(r, notes);
  RepairEquippedWeapon(notes);
  notes.Log();
}

// [SECTION] Helpers ----------------------------------------------------------------------------

bool Write(eng::KeyValueStore& store, const SavedField& f) {
  return f.number ? store.SetInt(f.key, *f.number) : store.SetIntArray(f.key, *f.array);
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Pausing in these saves nothing: no progress can have changed there.
constexpr std::array<std::string_view, 2> kScenesWithoutPauseSave{"LoadingSpash", "Menu"};

}  // namespace

// [SECTION] The controller ---------------------------------------------------------------------

void SaveGameController::Awake() {
  if (instance && instance.get() != this) {
    engine().Destroy(gameObject());
    return;
  }
  instance = this;
  engine().DontDestroyOnLoad(gameObject());
  if (eng::KeyValueStore* store = eng::KeyValueStore::Default())
    LoadSavedFields(*store);
  else
    eng::log::Warn("save: no key/value store; the game starts from the values in play and saves nothing");
}

void SaveGameController::LoadSavedFields(eng::KeyValueStore& store) {
  std::vector<const SavedField*> missing;
  bool wrongKind = false;
  for (const SavedField& f : kLoadOrder) {
    if (f.number) {
      if (std::optional<int> v = store.GetInt(f.key)) {
        *f.number = *v;
        continue;
      }
    } else if (std::optional<std::vector<int>> v = store.GetIntArray(f.key)) {
      if (f.array == &GM::levelUpgrade)
        LoadLevelUpgrade(*v);
      else
        *f.array = std::move(*v);
      continue;
    }
    // Absent, or of the wrong kind (which counts as absent): the value in play is kept and written.
    if (store.HasKey(f.key)) {
      eng::log::Warn("save: \"", f.key, "\" is not an ", f.number ? "int" : "int array",
                     " in the store; using its initial value");
      wrongKind = true;
    }
    missing.push_back(&f);
  }
  RepairLoadedFields();
  if (missing.empty()) return;
  // The value about to be replaced is the player's, whatever wrote it: the file as it was is kept.
  if (wrongKind)
    if (const std::string kept = store.KeepCopyAside(); !kept.empty())
      eng::log::Warn("save: kept the file as it was in ", kept, " before writing the initial values");
  // First run: every missing key in one transaction, so the store holds all or none of them.
  if (!store.Begin()) return;
  for (const SavedField* f : missing) {
    if (!Write(store, *f)) {
      store.Rollback();
      return;
    }
  }
  store.Commit();
}

void SaveGameController::LoadLevelUpgrade(const std::vector<int>& stored) {
  if (stored.size() > kShortLevelUpgrade) {
    GM::levelUpgrade = stored;
    return;
  }
  // A save from before the last three weapons: they join, not owned.
  listLevelUpgrade = stored;
  eng::log::Info("levelUpgrade: ", stored.size(), " entries in the save; adding ", kAddedWeapons,
                 " weapons, not owned");
  listLevelUpgrade.insert(listLevelUpgrade.end(), kAddedWeapons, kNotOwned);
  GM::levelUpgrade = listLevelUpgrade;
}

bool SaveGameController::SaveGame() {
  eng::KeyValueStore* store = eng::KeyValueStore::Default();
  if (!store) {
    eng::log::Warn("SaveGame: no key/value store; progress not saved");
    return false;
  }
  if (!store->Begin()) return false;
  for (const SavedField& f : kSaveOrder) {
    if (!Write(*store, f)) {
      store->Rollback();  // the store logs the failed save once
      return false;
    }
  }
  return store->Commit();
}

void SaveGameController::OnApplicationPause(bool paused) {
  if (!paused || instance.get() != this) return;
  const std::string& scene = engine().scenes().activeSceneName();
  for (std::string_view quiet : kScenesWithoutPauseSave)
    if (SameName(scene, quiet)) return;
  SaveGame();
}

void SaveGameController::OnApplicationQuit() {
  if (instance.get() != this) return;
  SaveGame();
}

}  // namespace game
