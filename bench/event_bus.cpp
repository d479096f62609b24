// The event bus beside Boost.Signals2 and beside a plain loop over std::functions: one raise to 1, 10
// and 100 handlers, and one subscription that is released at once, beside the same work on a signal.
// After the runs (5 repetitions each, in a random order over all cases, medians) it prints ours / Boost
// and ours / the plain loop.
//
// Handlers on every side are the same lambda (a counter increment); ours are also measured as member
// binds, the form components use, beside a plain loop of std::functions that call the same member
// function on sinks laid out the same way. The goals: a raise to 10 handlers at most half Boost's cost
// and at most 1.5 times the plain loop's, and subscribe + release well under connect + disconnect.

#include <benchmark/benchmark.h>

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/goals.h"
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
  for (Sink& sink : sinks)
    EventManager::Add(MainEnumEvent::Restart, EventManager::Handler::Bind<&Sink::Hit>(&sink));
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

/// The floor of any raise: a vector of std::functions called in order.
void FunctionLoop(benchmark::State& state) {
  std::uint64_t hits = 0;
  std::vector<std::function<void()>> handlers;
  for (std::int64_t i = 0; i < state.range(0); ++i) handlers.emplace_back([&hits] { ++hits; });
  benchmark::DoNotOptimize(handlers.data());
  for (auto _ : state)
    for (const auto& handler : handlers) handler();
  benchmark::DoNotOptimize(hits);
}

/// The same floor for member binds: std::functions that call a member function on sinks laid out as
/// EventManagerInvokeBound's are. Beside the lambdas' loop, where every call counts into one
/// variable, a raise to separate sinks was slower or faster by where the heap had put the sinks.
void FunctionLoopBound(benchmark::State& state) {
  std::vector<Sink> sinks(static_cast<std::size_t>(state.range(0)));
  std::vector<std::function<void()>> handlers;
  for (Sink& sink : sinks) handlers.emplace_back(std::bind_front(&Sink::Hit, &sink));
  benchmark::DoNotOptimize(handlers.data());
  for (auto _ : state)
    for (const auto& handler : handlers) handler();
  benchmark::DoNotOptimize(sinks.data());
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

/// Prints "what: ours vs peer, ratio" for two runs, with the goal when there is one (nothing when either
/// was filtered out of this run).
void PrintRatio(const Bench::RunTimes& times, const std::string& what, const std::string& ours,
                const std::string& peer, double goal) {
  const auto pair = times.Pair(ours, peer);
  if (!pair) return;
  const double ratio = pair->first / pair->second;
  if (goal > 0) {
    char figures[64];
    std::snprintf(figures, sizeof figures, " (%.1f / %.1f ns)", pair->first, pair->second);
    Bench::PrintGoalAtMost(what + figures, ratio, goal);
    return;
  }
  std::printf("  %-76s %10.3f   (%.1f ns against %.1f ns)\n", what.c_str(), ratio, pair->first, pair->second);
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
      {"FunctionLoop", &FunctionLoop},
      {"FunctionLoopBound", &FunctionLoopBound},
  };
  for (const auto& [name, function] : raises)
    benchmark::RegisterBenchmark(name, function)->Arg(1)->Arg(10)->Arg(100);
  benchmark::RegisterBenchmark("EventManager_SubscribeRelease", &EventManagerSubscribeRelease)
      ->Arg(0)
      ->Arg(10);
  benchmark::RegisterBenchmark("EventManager_SubscribeReleaseBound", &EventManagerSubscribeReleaseBound)
      ->Arg(0)
      ->Arg(10);
  benchmark::RegisterBenchmark("Signals2_ConnectDisconnect", &Signals2ConnectDisconnect)->Arg(0)->Arg(10);

  std::vector<char*> args = Bench::WithRepetitions(argc, argv, /*interleaved=*/true);
  int count = static_cast<int>(args.size()) - 1;
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  Bench::RunTimes times(Bench::RunTimes::Clock::Cpu);
  benchmark::RunSpecifiedBenchmarks(&times);

  std::printf("\nEvent bus against its peers (CPU time per operation, medians; ratio = ours / peer)\n");
  for (const char* n : {"1", "10", "100"}) {
    const std::string handlers = std::string(n) + (std::string(n) == "1" ? " handler" : " handlers");
    const bool goals = std::string(n) == "10";
    const struct {
      const char* form;
      const char* run;
      const char* loop;
    } forms[] = {{"lambdas", "EventManager_Invoke/", "FunctionLoop/"},
                 {"member binds", "EventManager_InvokeBound/", "FunctionLoopBound/"}};
    for (const auto& [form, run, loop] : forms) {
      PrintRatio(times, "raise to " + handlers + " (" + form + ") / Boost.Signals2", run + std::string(n),
                 std::string("Signals2_Emit/") + n, goals ? 0.5 : 0.0);
      PrintRatio(times, "raise to " + handlers + " (" + form + ") / std::function loop", run + std::string(n),
                 loop + std::string(n), goals ? 1.5 : 0.0);
    }
  }
  for (const char* n : {"0", "10"}) {
    const std::string others = std::string(n) + " others on the key";
    PrintRatio(times, "subscribe + release, " + others + " (lambdas) / Boost",
               std::string("EventManager_SubscribeRelease/") + n,
               std::string("Signals2_ConnectDisconnect/") + n, 0.0);
    PrintRatio(times, "subscribe + release, " + others + " (member binds) / Boost",
               std::string("EventManager_SubscribeReleaseBound/") + n,
               std::string("Signals2_ConnectDisconnect/") + n, 0.0);
  }
  benchmark::Shutdown();
  return 0;
}
