// Any bytes as the save file: the game must open it (or move it aside), load every key, save and
// load again, with no crash and with every loaded field inside the range the game indexes with.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/store/save_file.h"
#include "fuzz/fuzz_targets.h"
#include "game/state/game_manager.h"
#include "game/state/save_game_controller.h"

namespace wbfuzz {
namespace {

namespace fs = std::filesystem;
using GM = game::GameManager;

const fs::path& WorkDir() {
  static const fs::path dir = fs::temp_directory_path() / ("wb-fuzz-save-" + std::to_string(getpid()));
  return dir;
}

void LoadThroughController() {
  GM::ResetToInitialValues();
  eng::Engine engine;
  engine.CreateObject("SaveGame").AddComponent<game::SaveGameController>();
}

void CheckLoadedFields() {
  if (GM::levelPlayer < 1 || GM::levelPlayer > GM::kMaxLevel) __builtin_trap();
  if (GM::key_stage < 1 || GM::key_stage > GM::kStageCount) __builtin_trap();
  if (GM::key_stageHard < 1 || GM::key_stageHard > GM::kStageCount) __builtin_trap();
  if (GM::indexVukhi < 0 || GM::indexVukhi >= GM::kWeaponCount) __builtin_trap();
  if (GM::levelUpgrade.size() != static_cast<std::size_t>(GM::kWeaponCount)) __builtin_trap();
  if (GM::BonusStage.size() != static_cast<std::size_t>(GM::kStageCount)) __builtin_trap();
  if (GM::BonusStageHard.size() != static_cast<std::size_t>(GM::kStageCount)) __builtin_trap();
}

/// Every saved field, in one list.
std::vector<int> SavedFields() {
  std::vector<int> v{GM::key_sound,     GM::key_music,       GM::levelPlayer,   GM::ExpEnemyDie, GM::key_stage,
                     GM::key_stageHard, GM::Tutorial,        GM::numberHealth,  GM::numberBigHealth,
                     GM::TotalCoin,     GM::indexVukhi,      GM::Dog,           GM::Tinker,      GM::rate,
                     GM::numberRate,    GM::Key_numberkill};
  for (const std::vector<int>* a : {&GM::levelUpgrade, &GM::BonusStage, &GM::BonusStageHard})
    v.insert(v.end(), a->begin(), a->end());
  return v;
}

}  // namespace

int SaveStore(const std::uint8_t* data, std::size_t size) {
  std::error_code ec;
  fs::remove_all(WorkDir(), ec);
  fs::create_directories(WorkDir());
  const std::string path = (WorkDir() / "save.db").string();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data),
                                               static_cast<std::streamsize>(size));
  {
    std::unique_ptr<eng::KeyValueStore> store = eng::OpenSaveStore(path);
    eng::KeyValueStore::SetDefault(store.get());
    LoadThroughController();
    CheckLoadedFields();
    // The loaded state saves, and reads back as the same state.
    if (!game::SaveGameController::SaveGame()) __builtin_trap();
    const std::vector<int> loaded = SavedFields();
    LoadThroughController();
    if (SavedFields() != loaded) __builtin_trap();
    eng::KeyValueStore::SetDefault(nullptr);
  }
  fs::remove_all(WorkDir(), ec);
  return 0;
}

}  // namespace wbfuzz
