#include "meta/quests/life_time.h"

#include <cmath>

#include "meta/daily/real_time_timer.h"

namespace Main::Meta::Quests {

namespace {
/// `a` − `b` as signed ticks; stored ticks are outside input, so the difference saturates.
std::int64_t Difference(std::uint64_t a, std::uint64_t b) {
  constexpr auto kMax = static_cast<std::uint64_t>(INT64_MAX);
  if (a >= b) return a - b > kMax ? INT64_MAX : static_cast<std::int64_t>(a - b);
  return b - a > kMax ? INT64_MIN : -static_cast<std::int64_t>(b - a);
}
}  // namespace

std::int64_t CountedLifeTime::ElapsedTicks() const {
  return Difference(CurrentTicks, StartTicks);
}

std::int64_t CountedLifeTime::RemainingTicks() const {
  const std::int64_t elapsed = ElapsedTicks();
  // SecondsInTicks is at most 2^32 · 10^7, far from the range's ends.
  if (elapsed < INT64_MIN + SecondsInTicks()) return INT64_MAX;
  return SecondsInTicks() - elapsed;
}

float CountedLifeTime::Progress() const {
  if (Seconds == 0) return 1.0f;
  return static_cast<float>(ElapsedTicks()) / static_cast<float>(SecondsInTicks());
}

std::uint64_t RealTime::InitStartTime() {
  const std::int64_t now = Daily::RealTimeTimer::TicksOf(Daily::RealTimeTimer::Now());
  return now < 0 ? 0 : static_cast<std::uint64_t>(now);
}

void RealTime::Tick(float) {
  CurrentTicks = InitStartTime();
}

void InGameTime::Tick(float dt) {
  // A paused or backwards clock gives no negative time; NaN is none at all.
  if (!(dt > 0.0f) || !std::isfinite(dt)) return;
  _time += dt;
  const float whole = std::floor(_time);
  _time -= whole;
  CurrentTicks += static_cast<std::uint64_t>(whole) * kTicksPerSecond;
}

}  // namespace Main::Meta::Quests
