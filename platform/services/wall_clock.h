#pragma once
// WallClock: the real date and time (daily rewards, quest renewal). Tests use ManualWallClock.

#include <chrono>

namespace Engine {

using WallTime = std::chrono::system_clock::time_point;

class WallClock {
 public:
  virtual ~WallClock() = default;
  /// Now, in UTC.
  virtual WallTime Now() const = 0;
};

class SystemWallClock final : public WallClock {
 public:
  WallTime Now() const override { return std::chrono::system_clock::now(); }
};

/// A clock that moves only when told to.
class ManualWallClock final : public WallClock {
 public:
  explicit ManualWallClock(WallTime start = WallTime(std::chrono::seconds(1'767'225'600)))  // 2026-01-01
      : _now(start) {}
  WallTime Now() const override { return _now; }
  void Set(WallTime t) { _now = t; }
  void Advance(std::chrono::system_clock::duration d) { _now += d; }

 private:
  WallTime _now;
};

}  // namespace Engine
