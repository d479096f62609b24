#pragma once
// RunTimes: the console report of Google Benchmark that also keeps each run's time per iteration in
// nanoseconds, by run name (the median when the runs are repeated, and the fastest repetition), so
// that a benchmark program can print ours / peer ratios after the runs. On a machine that others
// share, the fastest repetition is the one least disturbed by them.

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Bench {

class RunTimes : public benchmark::ConsoleReporter {
 public:
  enum class Clock { Cpu, Real };
  explicit RunTimes(Clock clock) : _clock(clock) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const std::string name = run.run_name.str();
      if (run.run_type == Run::RT_Iteration) {
        if (!_fromMedian[name]) _nanoseconds[name] = Nanoseconds(run);
        auto [fastest, added] = _fastest.emplace(name, Nanoseconds(run));
        if (!added && Nanoseconds(run) < fastest->second) fastest->second = Nanoseconds(run);
      }
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        _nanoseconds[name] = Nanoseconds(run);
        _fromMedian[name] = true;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  /// The nanoseconds per iteration of the runs `a` and `b`; empty when either was filtered out.
  std::optional<std::pair<double, double>> Pair(const std::string& a, const std::string& b) const {
    auto x = _nanoseconds.find(a);
    auto y = _nanoseconds.find(b);
    if (x == _nanoseconds.end() || y == _nanoseconds.end()) return std::nullopt;
    return std::pair{x->second, y->second};
  }
  /// The same for the fastest repetition of each.
  std::optional<std::pair<double, double>> FastestPair(const std::string& a, const std::string& b) const {
    auto x = _fastest.find(a);
    auto y = _fastest.find(b);
    if (x == _fastest.end() || y == _fastest.end()) return std::nullopt;
    return std::pair{x->second, y->second};
  }

 private:
  double Nanoseconds(const Run& run) const {
    const double t = _clock == Clock::Cpu ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
    switch (run.time_unit) {
      case benchmark::kSecond:
        return t * 1e9;
      case benchmark::kMillisecond:
        return t * 1e6;
      case benchmark::kMicrosecond:
        return t * 1e3;
      default:
        return t;
    }
  }

  Clock _clock;
  std::map<std::string, double> _nanoseconds;
  std::map<std::string, bool> _fromMedian;
  std::map<std::string, double> _fastest;
};

}  // namespace Bench
