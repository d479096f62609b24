#pragma once
// RealTimeTimer: a stored wall-clock period. It keeps the start of the current period, as local-time
// ticks (100 ns units since the start of year 1), under its key through the save system, and tells
// whether more than DurationInSeconds have passed since. Time comes from the running world's wall
// clock (a manual one in tests). A key that holds no record counts as a start at tick 0: elapsed.

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/json/json.h"
#include "platform/services/wall_clock.h"

namespace Main::Meta::Daily {

class RealTimeTimer {
 public:
  /// The stored record.
  struct SaveData {
    std::int64_t DataForSerializable = 0;

    QUILLON_FIELDS(SaveData, DataForSerializable)
  };

  RealTimeTimer(std::string prefsKey, std::uint32_t durationInSeconds);

  const std::string& PrefsKey() const { return _prefsKey; }
  std::uint32_t DurationInSeconds() const { return _durationInSeconds; }

  /// Loads the stored start (tick 0 when the key is absent) and answers whether strictly more than
  /// DurationInSeconds have passed since it.
  bool IsTimeOut();
  /// Starts the period now and stores it.
  void ResetTimerToNow();
  /// Start + DurationInSeconds − now, from the start last loaded or reset (negative once passed).
  std::chrono::nanoseconds RemainingTime() const;
  /// The moment the period ends, on the wall clock, from the start last loaded or reset.
  Engine::WallTime EndTime() const;

  /// `time` as local-time ticks since the start of year 1.
  static std::int64_t TicksOf(Engine::WallTime time);
  /// The running world's wall-clock time now.
  static Engine::WallTime Now();

 private:
  std::string _prefsKey;
  std::uint32_t _durationInSeconds;
  SaveData _data;
};

}  // namespace Main::Meta::Daily
