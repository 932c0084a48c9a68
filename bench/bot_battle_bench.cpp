// Whole headless battles played by the autoplay bot, through the command line's own run: the
// simulation cost per frame and how many times faster than real time (1/60 s frames) it runs.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/app_main.h"

namespace {

void BotBattle(benchmark::State& state, std::vector<std::string> args) {
  // The shared arguments go in front of the case's own, with the program name in the argv[0]
  // place.
  args.insert(args.begin(), {"wavebreaker", "--headless", "--bot", "--set", "Tutorial=5"});
  double frames = 0, ms = 0;
  for (auto _ : state) {
    // Run takes writable char pointers, so each iteration gets new strings. The copy must not
    // change after argv is filled, since argv points into it.
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (std::string& a : copy) argv.push_back(a.data());
    std::string json;
    app::Run(static_cast<int>(argv.size()), argv.data(), nullptr, json);
    const auto line = nlohmann::json::parse(json);
    frames += line["frames"].get<double>();
    // Turns the average back into total milliseconds, so long battles weigh more: 100 frames at 2
    // ms and 300 at 1 ms make 500 / 400 = 1.25 ms, not 1.5.
    ms += line["ms_per_frame"].get<double>() * line["frames"].get<double>();
  }
  state.counters["frames"] = benchmark::Counter(frames / static_cast<double>(state.iterations()));
  state.counters["ms/frame"] = benchmark::Counter(frames > 0 ? ms / frames : 0);
  // Game time over measured time: 6000 frames are 100000 ms of play, so a run of 500 ms scores
  // 200. A zero total gives 0 instead of a division by zero.
  state.counters["x realtime"] = benchmark::Counter(ms > 0 ? (frames * 1000.0 / 60.0) / ms : 0);
}

BENCHMARK_CAPTURE(BotBattle, stage1_fists, std::vector<std::string>{"--stage", "1", "--seconds", "120"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(BotBattle, stage10_zed, std::vector<std::string>{"--stage", "10", "--weapon", "9", "--upgrade", "5",
                                                                   "--level", "60", "--seconds", "120"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(BotBattle, endless_zed, std::vector<std::string>{"--stage", "61", "--weapon", "9", "--upgrade", "5",
                                                                   "--level", "90", "--seconds", "120"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
