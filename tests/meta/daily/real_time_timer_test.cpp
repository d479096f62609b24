// The real-time timer on the world's wall clock (a manual clock here): a period that has passed
// strictly, its stored start, and starts that stored data may hold.

#include <gtest/gtest.h>

#include "meta/daily/real_time_timer.h"
#include "platform/json/json.h"
#include "tests/support/engine_test.h"

namespace {

using Main::Meta::Daily::RealTimeTimer;
using namespace std::chrono_literals;

class RealTimeTimerTest : public Testing::EngineTest {};

TEST_F(RealTimeTimerTest, PeriodEndsStrictlyAfterItsDuration) {
  RealTimeTimer timer("Meta.Daily.Timer", 86400);
  EXPECT_TRUE(timer.IsTimeOut()) << "no record: counted as elapsed";
  timer.ResetTimerToNow();
  const std::string stored = prefs().GetString("Meta.Daily.Timer");
  const Engine::Json expected{{"DataForSerializable", RealTimeTimer::TicksOf(wallClock().Now())}};
  EXPECT_EQ(stored, expected.dump());

  wallClock().Advance(23h);
  EXPECT_FALSE(timer.IsTimeOut());
  EXPECT_EQ(timer.RemainingTime(), std::chrono::nanoseconds(1h));
  wallClock().Advance(1h);
  EXPECT_FALSE(timer.IsTimeOut()) << "exactly the period: not yet";
  wallClock().Advance(100ns);
  EXPECT_TRUE(timer.IsTimeOut()) << "one tick later";
  EXPECT_LT(timer.RemainingTime().count(), 0);
}

TEST_F(RealTimeTimerTest, TicksCountFromYearOneInLocalTime) {
  // 2026-01-01 00:00 UTC is 63 902 822 400 s after 0001-01-01, shifted by the local zone's offset.
  const auto ticks = RealTimeTimer::TicksOf(Engine::WallTime(std::chrono::seconds(1'767'225'600)));
  std::time_t t = 1'767'225'600;
  std::tm local{};
  localtime_r(&t, &local);
  EXPECT_EQ(ticks, (63'902'822'400LL + local.tm_gmtoff) * 10'000'000LL);
}

TEST_F(RealTimeTimerTest, StoredStartsFarAwayDoNotOverflow) {
  RealTimeTimer timer("T", 60);
  prefs().SetString("T", R"({"DataForSerializable":-9223372036854775807})");
  EXPECT_TRUE(timer.IsTimeOut());
  prefs().SetString("T", R"({"DataForSerializable":9223372036854775807})");
  EXPECT_FALSE(timer.IsTimeOut()) << "a start in the far future has not passed";
  EXPECT_GT(timer.RemainingTime().count(), 0);
}

}  // namespace
