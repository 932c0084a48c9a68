// SaveGame: all 19 keys in one transaction, on a real save file with the durable settings and on
// the memory store. Each run reports the median of its single saves (median_us) beside the mean.
//
//   build/bench/save_bench                      the file goes to the system's temporary folder
//   WB_BENCH_DIR=/some/disk build/bench/save_bench
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/key_value_store.h"
#include "engine/store/sqlite_store.h"
#include "game/state/game_manager.h"
#include "game/state/save_game_controller.h"

namespace {

namespace fs = std::filesystem;
using game::GameManager;
using game::SaveGameController;

// Expects the caller to have reset the game state and installed a default store. It times each
// save itself, so its benchmarks must be registered with UseManualTime.
void SaveRepeatedly(benchmark::State& state) {
  std::vector<double> micros;
  micros.reserve(4096);
  int n = 0;
  for (auto _ : state) {
    GameManager::TotalCoin = ++n;  // a real change each time
    // The remainder walks through the stages in turn and keeps the index below kStageCount.
    GameManager::BonusStage[static_cast<std::size_t>(n % GameManager::kStageCount)] = 0;
    const auto start = std::chrono::steady_clock::now();
    const bool saved = SaveGameController::SaveGame();
    const auto end = std::chrono::steady_clock::now();
    if (!saved) {
      state.SkipWithError("SaveGame failed");
      // SkipWithError does not leave the loop by itself, so the break is needed.
      break;
    }
    const double seconds = std::chrono::duration<double>(end - start).count();
    state.SetIterationTime(seconds);
    micros.push_back(seconds * 1e6);
  }
  // Nothing was recorded if the first save failed, and the median below needs at least one
  // element.
  if (micros.empty()) return;
  // Puts the middle element in place without a full sort. For an even count it is the upper of the
  // two middle values: of four saves, the third smallest.
  std::nth_element(micros.begin(), micros.begin() + static_cast<std::ptrdiff_t>(micros.size() / 2), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
}

void BM_SaveGame_SqliteFile(benchmark::State& state) {
  const char* where = std::getenv("WB_BENCH_DIR");
  // The process id keeps benchmarks running at the same time out of each other's folder.
  const fs::path dir = fs::path(where ? where : fs::temp_directory_path().string()) /
                       ("wavebreaker-save-bench-" + std::to_string(getpid()));
  fs::remove_all(dir);
  {
    eng::SqliteStore::OpenResult opened = eng::SqliteStore::Open((dir / "save.db").string());
    if (!opened.store) {
      state.SkipWithError(("cannot open the save: " + opened.reason).c_str());
      return;
    }
    GameManager::ResetToInitialValues();
    eng::KeyValueStore::SetDefault(opened.store.get());
    SaveRepeatedly(state);
    // The default is a plain pointer and the store still belongs to `opened`, so it is cleared
    // before the block ends and destroys the store.
    eng::KeyValueStore::SetDefault(nullptr);
  }
  // Runs after the block, when the store is gone and no longer holds the file.
  fs::remove_all(dir);
}
BENCHMARK(BM_SaveGame_SqliteFile)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SaveGame_MemoryStore(benchmark::State& state) {
  eng::MemoryStore store;
  GameManager::ResetToInitialValues();
  eng::KeyValueStore::SetDefault(&store);
  SaveRepeatedly(state);
  // Cleared while the local store still exists, so no dangling default remains.
  eng::KeyValueStore::SetDefault(nullptr);
}
BENCHMARK(BM_SaveGame_MemoryStore)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
