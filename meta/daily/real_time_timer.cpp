#include "meta/daily/real_time_timer.h"

#include <ctime>

#include "platform/scene/world.h"
#include "saving/save_system.h"
#include "saving/stored_values.h"

namespace Main::Meta::Daily {

using Main::Saving::SaveSystem;

namespace {
/// Ticks from the start of year 1 to the start of 1970.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
constexpr std::int64_t kTicksPerSecond = 10'000'000;
/// Wide enough for any difference of two stored tick counts.
__extension__ typedef __int128 Wide;

/// Seconds the local time zone is ahead of UTC at `seconds` since 1970.
std::int64_t LocalOffsetSeconds(std::time_t seconds) {
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return 0;
  return local.tm_gmtoff;
}
}  // namespace

RealTimeTimer::RealTimeTimer(std::string prefsKey, std::uint32_t durationInSeconds)
    : _prefsKey(std::move(prefsKey)), _durationInSeconds(durationInSeconds) {}

Engine::WallTime RealTimeTimer::Now() {
  return Engine::World::Current().WallClockService().Now();
}

std::int64_t RealTimeTimer::TicksOf(Engine::WallTime time) {
  const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch());
  const auto seconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
  const std::int64_t subTicks = (sinceEpoch - seconds).count() / 100;
  const std::int64_t local = seconds.count() + LocalOffsetSeconds(static_cast<std::time_t>(seconds.count()));
  return kUnixEpochTicks + local * kTicksPerSecond + subTicks;
}

bool RealTimeTimer::IsTimeOut() {
  // A record that does not parse reads as no start at all, so the period counts as over (reported once).
  _data = SaveSystem::HasKey(_prefsKey) ? Main::Saving::StoredValues::LoadRecord<SaveData>(
                                              _prefsKey, SaveData{}, "RealTimeTimer.IsTimeOut")
                                        : SaveData{};
  // In 128 bits: a stored start is outside input and may lie anywhere in the 64-bit range.
  const Wide elapsed = static_cast<Wide>(TicksOf(Now())) - _data.DataForSerializable;
  return elapsed > static_cast<Wide>(_durationInSeconds) * kTicksPerSecond;
}

void RealTimeTimer::ResetTimerToNow() {
  _data.DataForSerializable = TicksOf(Now());
  SaveSystem::Save(_prefsKey, _data);
}

std::chrono::nanoseconds RealTimeTimer::RemainingTime() const {
  const Wide remaining = static_cast<Wide>(_data.DataForSerializable) +
                         static_cast<Wide>(_durationInSeconds) * kTicksPerSecond - TicksOf(Now());
  const Wide limit = std::chrono::nanoseconds::max().count() / 100;
  const Wide held = remaining > limit ? limit : remaining < -limit ? -limit : remaining;
  return std::chrono::nanoseconds(static_cast<std::int64_t>(held) * 100);
}

Engine::WallTime RealTimeTimer::EndTime() const {
  return Now() + std::chrono::duration_cast<Engine::WallTime::duration>(RemainingTime());
}

}  // namespace Main::Meta::Daily
