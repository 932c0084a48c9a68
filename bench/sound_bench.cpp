// Synthesis time of the sounds: the cues are made at start-up on the game thread, the music loops
// on worker threads.
#include <benchmark/benchmark.h>

#include "content/sounds/cue_sounds.h"
#include "content/sounds/music_loops.h"

namespace {

void BM_AllCues(benchmark::State& state) {
  for (auto _ : state)
    for (const content::CueRecipe& r : content::CueRecipes()) benchmark::DoNotOptimize(r.render(r));
}
BENCHMARK(BM_AllCues)->Unit(benchmark::kMillisecond);

void BM_MusicLoop(benchmark::State& state) {
  const auto mood = static_cast<content::MusicMood>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(content::RenderMusic(mood));
}
BENCHMARK(BM_MusicLoop)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
