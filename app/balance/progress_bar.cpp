/*
 * Counts finished plays and redraws one terminal line in place with a carriage return; the
 * terminal test is made once, at construction.
 */
#include "app/balance/progress_bar.h"

#include <unistd.h>

#include <fmt/format.h>

#include <cstdio>
#include <string>

namespace App::Balance {

ProgressBar::ProgressBar(std::int64_t total) : _total(total), _enabled(isatty(STDERR_FILENO) != 0) {}

void ProgressBar::Advance(std::int64_t plays) {
  _done += plays;
  if (!_enabled) return;
  const auto now = std::chrono::steady_clock::now();
  // The draw that completes the count does not wait for the 100 ms.
  if (_done < _total && now - _lastDraw < std::chrono::milliseconds(100)) return;
  _lastDraw = now;
  Draw();
}

void ProgressBar::Draw() {
  constexpr int kWidth = 40;
  // Multiplies before dividing: 340 of 1000 gives 13600 / 1000 = 13 marks. A total of 0 shows a
  // full bar.
  const int filled = _total > 0 ? static_cast<int>(kWidth * _done / _total) : kWidth;
  std::fprintf(stderr, "\r[%s%s] %lld/%lld plays", std::string(static_cast<std::size_t>(filled), '#').c_str(),
               std::string(static_cast<std::size_t>(kWidth - filled), '.').c_str(),
               static_cast<long long>(_done), static_cast<long long>(_total));
  std::fflush(stderr);
}

void ProgressBar::Finish() {
  if (!_enabled) return;
  std::fprintf(stderr, "\r%*s\r", 80, "");
  std::fflush(stderr);
}

}  // namespace App::Balance
