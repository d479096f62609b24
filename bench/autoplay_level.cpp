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
// PeakMemory runs the program itself, `quillon --headless --autoplay --accept-terms` on a fresh data
// folder, over one level and over all of them, and reads each child's peak resident memory (what
// `/usr/bin/time -v` calls its maximum resident set size). The goals: under 25 MB for the whole
// game, and flat across levels (the whole game at most 1 MB above one level).
//
//   bench_autoplay_level [--benchmark_filter=...]
// The argument is the level's place in the configured order (0 and 1 the tutorial, then the main
// levels).

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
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

/// Peak resident memory in MB of every repetition, by levels played (0: every level).
std::map<int, std::vector<double>>& PeakMegabytes() {
  static std::map<int, std::vector<double>> peaks;
  return peaks;
}

/// Times faster than real time of every repetition, by level index (-1: the whole game).
std::map<int, std::vector<double>>& Ratios() {
  static std::map<int, std::vector<double>> ratios;
  return ratios;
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
/// Runs the program headless with the bot over `levels` levels (0: all) on a fresh data folder; its
/// peak resident memory in MB, or a negative value when it could not run or did not succeed.
double ProgramPeakMegabytes(int levels) {
  char folder[] = "/tmp/bench_autoplay_memory_XXXXXX";
  if (mkdtemp(folder) == nullptr) return -1.0;
  std::vector<std::string> words = {QUILLON_EXECUTABLE, "--headless", "--autoplay",
                                    "--accept-terms",   "--data-dir", folder};
  if (levels > 0) words.insert(words.end(), {"--levels", std::to_string(levels)});
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  const bool ran = child > 0 && wait4(child, &status, 0, &usage) == child;
  std::filesystem::remove_all(folder);
  if (!ran || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1.0;
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

void PeakMemory(benchmark::State& state) {
  const int levels = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const double peak = ProgramPeakMegabytes(levels);
    if (peak < 0.0) {
      state.SkipWithError("the program did not run to a won game");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    state.counters["peak_mb"] = peak;
    PeakMegabytes()[levels].push_back(peak);
  }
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
BENCHMARK(PeakMemory)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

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
    std::printf("  %-76s %10.1f\n", ("level " + std::to_string(index)).c_str(), Bench::Median(ratios));
  }
  if (Ratios().contains(-1))
    Bench::PrintGoalAtLeast("every level, the boot included (game_end's speed)", Bench::Median(Ratios()[-1]),
                            300.0);
  if (PeakMegabytes().contains(0)) {
    std::printf("\nPeak resident memory of the headless program, medians of the repetitions:\n");
    const double all = Bench::Median(PeakMegabytes()[0]);
    Bench::PrintGoalAtMost("quillon --headless --autoplay --accept-terms, every level", all, 25.0, " MB");
    if (PeakMegabytes().contains(1))
      Bench::PrintGoalAtMost("every level above one level (flat across levels)",
                             all - Bench::Median(PeakMegabytes()[1]), 1.0, " MB");
  }
  return 0;
}
