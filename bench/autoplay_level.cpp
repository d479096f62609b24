// Whole levels played by the autoplay bot on the real game loop, beside the wall clock: each run
// boots the game on a progress that stands at the measured level, lets the bot press Play, draw the
// road and throw the grenade, and simulates the level to its result at 60 frames a second. Only the
// level's own play counts (its report line's "sim_seconds" and "wall_ms"); the boot, the consent
// popup and the start popup are set-up and stay out of the time. The counters give the simulated
// seconds and how many times faster than real time the level ran (simulated seconds / wall
// seconds): a real player's session is the peer, at 1.0.
//
// AllLevels plays the whole game as `quillon --headless --autoplay --accept-terms` does (every level,
// from a fresh store, the boot included) and reads its game_end line's "speed". The goal: at least 300
// times real time. Every case runs 5 times; the lines after the runs give the medians.
//
//   bench_autoplay_level [--benchmark_filter=...]
// The argument is the level's place in the configured order (0 and 1 the tutorial, then the main
// levels).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/goals.h"

#include "content/loop_autoplay/game_run.h"
#include "content/register_content.h"
#include "framework/levels/level_manager.h"
#include "platform/core/process_state.h"
#include "platform/json/json.h"
#include "platform/prefs/memory_preference_store.h"

namespace {

using Main::Levels::LevelManager;

/// Times faster than real time of every repetition, by level index (-1: the whole game).
std::map<int, std::vector<double>>& Ratios() {
  static std::map<int, std::vector<double>> ratios;
  return ratios;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

/// The level_end line of one game that plays level `index` alone; null when there is none.
Engine::Json PlayOneLevel(int index) {
  Engine::ResetProcessState();
  // A player who has passed the levels before this one.
  auto store = std::make_shared<Engine::MemoryPreferenceStore>();
  store->SetInt(LevelManager::LEVEL_INDEX_KEY, index);
  store->SetInt(LevelManager::REAL_LEVEL_INDEX_KEY, index);
  std::ostringstream out;
  Content::LoopAutoplay::GameRunOptions options;
  options.levels = 1;
  options.preferences = store;
  options.acceptTerms = true;
  options.format = Content::Autoplay::ReportFormat::Jsonl;
  options.out = &out;
  Content::LoopAutoplay::RunGame(options);
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    Engine::Json json = Engine::Json::parse(line);
    if (json.at("event") == "level_end") return json;
  }
  return nullptr;
}

void AutoplayedLevel(benchmark::State& state) {
  const int index = static_cast<int>(state.range(0));
  double simSeconds = 0.0;
  double wallSeconds = 0.0;
  int wins = 0;
  int runs = 0;
  for (auto _ : state) {
    const Engine::Json end = PlayOneLevel(index);
    if (end.is_null()) {
      state.SkipWithError("the level never ended");
      break;
    }
    const double wall = end.at("wall_ms").get<double>() / 1000.0;
    state.SetIterationTime(wall);
    simSeconds += end.at("sim_seconds").get<double>();
    wallSeconds += wall;
    wins += end.at("result") == "win" ? 1 : 0;
    ++runs;
  }
  Engine::ResetProcessState();
  if (runs == 0) return;
  state.counters["sim_seconds"] = simSeconds / runs;
  state.counters["x_real_time"] = wallSeconds > 0.0 ? simSeconds / wallSeconds : 0.0;
  state.counters["won"] = static_cast<double>(wins) / runs;
  Ratios()[index].push_back(wallSeconds > 0.0 ? simSeconds / wallSeconds : 0.0);
}

/// The whole game from a fresh store, as the headless program plays it; its game_end line's speed.
void AllLevels(benchmark::State& state) {
  for (auto _ : state) {
    Engine::ResetProcessState();
    std::ostringstream out;
    Content::LoopAutoplay::GameRunOptions options;
    options.preferences = std::make_shared<Engine::MemoryPreferenceStore>();
    options.acceptTerms = true;
    options.format = Content::Autoplay::ReportFormat::Jsonl;
    options.out = &out;
    Content::LoopAutoplay::RunGame(options);
    Engine::Json end;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
      if (Engine::Json json = Engine::Json::parse(line); json.at("event") == "game_end") end = json;
    if (end.is_null()) {
      state.SkipWithError("the game never ended");
      break;
    }
    state.SetIterationTime(end.at("wall_ms").get<double>() / 1000.0);
    state.counters["speed"] = end.at("speed").get<double>();
    Ratios()[-1].push_back(end.at("speed").get<double>());
  }
  Engine::ResetProcessState();
}
BENCHMARK(AllLevels)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(AutoplayedLevel)
    ->Arg(0)
    ->Arg(2)
    ->Arg(6)
    ->Arg(9)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  Engine::Registry registry;
  Content::RegisterContent(registry);
  std::vector<char*> args = Bench::WithRepetitions(argc, argv);
  int count = static_cast<int>(args.size()) - 1;
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\nTimes faster than real time (a player: 1.0), medians of the repetitions:\n");
  for (const auto& [index, ratios] : Ratios()) {
    if (index < 0) continue;
    std::printf("  %-76s %10.1f\n", ("level " + std::to_string(index)).c_str(), Median(ratios));
  }
  if (Ratios().contains(-1))
    Bench::PrintGoalAtLeast("every level, the boot included (game_end's speed)", Median(Ratios()[-1]), 300.0);
  return 0;
}
