// The event bus beside Boost.Signals2: one raise to 1, 10 and 100 handlers, and one subscription that
// is released at once, beside the same work on a signal. After the runs it prints ours / Boost.
//
// Handlers on both sides are the same lambda (a counter increment); ours are also measured as member
// binds, the form components use. The goal: a raise to 10 handlers at most half Boost's cost, and
// subscribe + release well under connect + disconnect.

#include <benchmark/benchmark.h>

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/run_times.h"
#include "framework/core/register_framework_core.h"
#include "framework/events/event_manager.h"
#include "platform/core/process_state.h"

namespace {

using Signal = boost::signals2::signal<void()>;

struct Sink {
  std::uint64_t hits = 0;
  void Hit() { ++hits; }
};

void EventManagerInvoke(benchmark::State& state) {
  Engine::ResetProcessState();
  std::uint64_t hits = 0;
  for (std::int64_t i = 0; i < state.range(0); ++i)
    EventManager::Add(MainEnumEvent::Restart, EventManager::Handler([&hits] { ++hits; }));
  for (auto _ : state) EventManager::Invoke(MainEnumEvent::Restart);
  benchmark::DoNotOptimize(hits);
  Engine::ResetProcessState();
}

void EventManagerInvokeBound(benchmark::State& state) {
  Engine::ResetProcessState();
  std::vector<Sink> sinks(static_cast<std::size_t>(state.range(0)));
  for (Sink& sink : sinks) EventManager::Add(MainEnumEvent::Restart, EventManager::Handler::Bind<&Sink::Hit>(&sink));
  for (auto _ : state) EventManager::Invoke(MainEnumEvent::Restart);
  benchmark::DoNotOptimize(sinks.data());
  Engine::ResetProcessState();
}

void Signals2Emit(benchmark::State& state) {
  Signal signal;
  std::uint64_t hits = 0;
  for (std::int64_t i = 0; i < state.range(0); ++i) signal.connect([&hits] { ++hits; });
  for (auto _ : state) signal();
  benchmark::DoNotOptimize(hits);
}

/// range(0): handlers already subscribed to the key.
void EventManagerSubscribeRelease(benchmark::State& state) {
  Engine::ResetProcessState();
  std::uint64_t hits = 0;
  for (std::int64_t i = 0; i < state.range(0); ++i)
    EventManager::Add(MainEnumEvent::Restart, EventManager::Handler([&hits] { ++hits; }));
  const EventManager::Handler handler([&hits] { ++hits; });
  for (auto _ : state) {
    DisposeContainer token = EventManager::Add(MainEnumEvent::Restart, handler);
    token.Invoke();
  }
  benchmark::DoNotOptimize(hits);
  Engine::ResetProcessState();
}

void EventManagerSubscribeReleaseBound(benchmark::State& state) {
  Engine::ResetProcessState();
  std::vector<Sink> sinks(static_cast<std::size_t>(state.range(0)) + 1);
  for (std::size_t i = 1; i < sinks.size(); ++i)
    EventManager::Add(MainEnumEvent::Restart, EventManager::Handler::Bind<&Sink::Hit>(&sinks[i]));
  const auto handler = EventManager::Handler::Bind<&Sink::Hit>(&sinks[0]);
  for (auto _ : state) {
    DisposeContainer token = EventManager::Add(MainEnumEvent::Restart, handler);
    token.Invoke();
  }
  benchmark::DoNotOptimize(sinks.data());
  Engine::ResetProcessState();
}

void Signals2ConnectDisconnect(benchmark::State& state) {
  Signal signal;
  std::uint64_t hits = 0;
  for (std::int64_t i = 0; i < state.range(0); ++i) signal.connect([&hits] { ++hits; });
  const Signal::slot_type slot([&hits] { ++hits; });
  for (auto _ : state) {
    boost::signals2::connection connection = signal.connect(slot);
    connection.disconnect();
  }
  benchmark::DoNotOptimize(hits);
}

/// Prints "what: ours vs Boost, ratio" for two runs (nothing when either was filtered out of this run).
void PrintRatio(const Bench::RunTimes& times, const std::string& what, const std::string& ours,
                const std::string& boost, double goal) {
  const auto pair = times.Pair(ours, boost);
  if (!pair) return;
  const double ratio = pair->first / pair->second;
  std::printf("  %-58s %9.1f ns  vs %9.1f ns   ratio %.3f%s\n", what.c_str(), pair->first, pair->second, ratio,
              goal > 0 ? (ratio <= goal ? "   (goal met)" : "   (GOAL MISSED)") : "");
}

}  // namespace

int main(int argc, char** argv) {
  Engine::Registry registry;
  Main::RegisterFrameworkCore(registry);
  using Function = void (*)(benchmark::State&);
  const std::pair<const char*, Function> raises[] = {
      {"EventManager_Invoke", &EventManagerInvoke},
      {"EventManager_InvokeBound", &EventManagerInvokeBound},
      {"Signals2_Emit", &Signals2Emit},
  };
  for (const auto& [name, function] : raises) benchmark::RegisterBenchmark(name, function)->Arg(1)->Arg(10)->Arg(100);
  benchmark::RegisterBenchmark("EventManager_SubscribeRelease", &EventManagerSubscribeRelease)->Arg(0)->Arg(10);
  benchmark::RegisterBenchmark("EventManager_SubscribeReleaseBound", &EventManagerSubscribeReleaseBound)
      ->Arg(0)
      ->Arg(10);
  benchmark::RegisterBenchmark("Signals2_ConnectDisconnect", &Signals2ConnectDisconnect)->Arg(0)->Arg(10);

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Bench::RunTimes times(Bench::RunTimes::Clock::Cpu);
  benchmark::RunSpecifiedBenchmarks(&times);

  std::printf("\nEvent bus / Boost.Signals2 (CPU time per operation; ratio = ours / Boost)\n");
  for (const char* n : {"1", "10", "100"}) {
    const std::string handlers = std::string(n) + (std::string(n) == "1" ? " handler" : " handlers");
    const double goal = std::string(n) == "10" ? 0.5 : 0.0;
    PrintRatio(times, "raise to " + handlers + " (lambdas)", std::string("EventManager_Invoke/") + n,
               std::string("Signals2_Emit/") + n, goal);
    PrintRatio(times, "raise to " + handlers + " (member binds)", std::string("EventManager_InvokeBound/") + n,
               std::string("Signals2_Emit/") + n, goal);
  }
  for (const char* n : {"0", "10"}) {
    const std::string others = std::string(n) + " others on the key";
    PrintRatio(times, "subscribe + release, " + others + " (lambdas)", std::string("EventManager_SubscribeRelease/") + n,
               std::string("Signals2_ConnectDisconnect/") + n, 0.0);
    PrintRatio(times, "subscribe + release, " + others + " (member binds)",
               std::string("EventManager_SubscribeReleaseBound/") + n, std::string("Signals2_ConnectDisconnect/") + n,
               0.0);
  }
  benchmark::Shutdown();
  return 0;
}
