#pragma once
// ProgressBar: "[#####.....] 340/1000 plays" on standard error, redrawn in place at most ten times
// a second, and only when standard error is a terminal (a pipe or a file gets nothing).

#include <chrono>
#include <cstdint>

namespace App::Balance {

class ProgressBar {
 public:
  /// A bar for `total` plays; draws nothing unless standard error is a terminal.
  explicit ProgressBar(std::int64_t total);
  /// Counts `plays` more done.
  void Advance(std::int64_t plays = 1);
  /// Clears the bar's line.
  void Finish();

 private:
  void Draw();

  std::int64_t _total;
  std::int64_t _done = 0;
  bool _enabled;
  std::chrono::steady_clock::time_point _lastDraw{};
};

}  // namespace App::Balance
