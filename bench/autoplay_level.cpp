// Whole levels played by the autoplay bot, beside the wall clock: each run builds one level, lets
// the bot draw the road and throw the grenade, and simulates it to its result at 60 frames a
// second. The counters give the simulated seconds and how many times faster than real time the
// level ran (simulated seconds / wall seconds): a real player's session is the peer, at 1.0.
//
//   bench_autoplay_level [--benchmark_filter=...]
// The argument is the level's place in the configured order (0 and 1 the tutorial, then the main
// levels).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

#include "content/autoplay/autoplay_runner.h"
#include "content/register_content.h"
#include "platform/core/process_state.h"

namespace {

std::map<int, double>& Ratios() {
  static std::map<int, double> ratios;
  return ratios;
}

void AutoplayedLevel(benchmark::State& state) {
  const int index = static_cast<int>(state.range(0));
  double simSeconds = 0.0;
  double wallSeconds = 0.0;
  int wins = 0;
  int runs = 0;
  for (auto _ : state) {
    Engine::ResetProcessState();
    Content::Autoplay::AutoplayOptions options;
    options.levels = index + 1;
    auto reports = Content::Autoplay::PlayLevels(options);
    // The progress walks the list, so the levels before the measured one are played too; only the
    // measured level's own simulated and wall time count.
    const auto& last = reports.back();
    simSeconds += last.simSeconds;
    wallSeconds += last.wallMs / 1000.0;
    wins += last.won ? 1 : 0;
    ++runs;
  }
  Engine::ResetProcessState();
  state.counters["sim_seconds"] = simSeconds / runs;
  state.counters["x_real_time"] = wallSeconds > 0.0 ? simSeconds / wallSeconds : 0.0;
  state.counters["won"] = static_cast<double>(wins) / runs;
  Ratios()[index] = wallSeconds > 0.0 ? simSeconds / wallSeconds : 0.0;
}
BENCHMARK(AutoplayedLevel)->Arg(0)->Arg(2)->Arg(6)->Arg(9)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  Engine::Registry registry;
  Content::RegisterContent(registry);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const auto& [index, ratio] : Ratios())
    std::printf("level %d: simulated %.1fx faster than real time (a player: 1.0x)\n", index, ratio);
  return 0;
}
