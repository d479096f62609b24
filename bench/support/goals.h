#pragma once
// Goals: how every benchmark program repeats its runs and reports its goals.
//
// Each program runs every case at least kRepetitions times (unless the command line names another
// count) and reads the median; a goal line names the figure, its goal and whether it is met:
//   raise to 10 handlers (lambdas) / Boost.Signals2      0.213   goal <= 0.50   met

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace Bench {

/// Repetitions of every case, so that the median is not one disturbed run.
inline constexpr int kRepetitions = 5;

/// The program's arguments, with "--benchmark_repetitions=5" put first unless a count is given; the
/// last element is null, as in argv. The added strings have static storage.
///
/// `interleaved` also asks for the repetitions of all cases in a random order, unless the command line
/// says otherwise: for cases of a few nanoseconds compared with each other, so that a slow spell of a
/// shared machine falls on ours and the peer alike instead of on whichever case ran during it.
inline std::vector<char*> WithRepetitions(int argc, char** argv, bool interleaved = false) {
  static std::string repetitions = "--benchmark_repetitions=" + std::to_string(kRepetitions);
  static std::string interleaving = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> out(argv, argv + argc);
  auto given = [&](std::string_view flag) {
    for (int i = 1; i < argc; ++i)
      if (std::string_view(argv[i]).starts_with(flag)) return true;
    return false;
  };
  if (!given("--benchmark_repetitions")) out.insert(out.begin() + 1, repetitions.data());
  if (interleaved && !given("--benchmark_enable_random_interleaving"))
    out.insert(out.begin() + 1, interleaving.data());
  out.push_back(nullptr);
  return out;
}

/// The median of `values` (the mean of the middle two for an even count); `values` must not be empty.
inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

/// Prints a goal line: `what`, its value, and whether `value <= most` (an upper bound) is met.
inline void PrintGoalAtMost(const std::string& what, double value, double most, const char* unit = "") {
  std::printf("  %-76s %10.3f%s   goal <= %.2f%s   %s\n", what.c_str(), value, unit, most, unit,
              value <= most ? "met" : "MISSED");
}

/// Prints a goal line for a lower bound: whether `value >= least`.
inline void PrintGoalAtLeast(const std::string& what, double value, double least, const char* unit = "") {
  std::printf("  %-76s %10.3f%s   goal >= %.2f%s   %s\n", what.c_str(), value, unit, least, unit,
              value >= least ? "met" : "MISSED");
}

}  // namespace Bench
