/*
 * Checks how a frame's time is split into logic, physics, render and swap. A system with a known
 * cost runs inside the world's fixed steps, the measured step goes to the statistics, and the
 * totals and the printed line are compared with it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "app/desktop/frame_stats.h"
#include "tests/support/engine_test.h"

namespace {

/// A simulation that takes a known time per fixed step.
class SlowSimulation final : public Engine::EngineSystem {
 public:
  explicit SlowSimulation(Engine::World&) {}
  void Simulate(float) override {
    ++steps;
    // The sleep lasts at least 3 ms, so the two fixed steps below give physics a lower bound of
    // 0.006 s.
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
  }
  int steps = 0;
};

class FrameStatsTest : public Testing::EngineTest {};

TEST_F(FrameStatsTest, PhysicsIsTimedAroundEverySystemsSimulation) {
  App::FrameStats stats;
  stats.Attach(world());
  auto& slow = world().System<SlowSimulation>();  // joins after the timers, and still sits between them
  auto start = App::StatsClock::now();
  RunFrames(1, 0.04f);  // two fixed steps of 0.02 s
  double step = std::chrono::duration<double>(App::StatsClock::now() - start).count();
  ASSERT_EQ(slow.steps, 2);
  // The render and swap times are made up: 0.001 s and 0.002 s must appear as 1.00 and 2.00 ms in
  // the line.
  stats.AddFrame(step, 0.001, 0.002, step + 0.003);

  const App::FrameTimes& t = stats.Period();
  EXPECT_EQ(t.frames, 1);
  EXPECT_GE(t.physics, 0.006);
  EXPECT_NEAR(t.logic + t.physics, step, 1e-9) << "the step splits into logic and physics";
  EXPECT_THAT(
      stats.Line("llvmpipe", "2 shapes"),
      testing::MatchesRegex(
          "stats: [0-9.]+ fps, frame [0-9.]+ ms = logic [0-9.]+ \\+ physics [0-9.]+ \\+ render 1\\.00 "
          "\\+ swap 2\\.00 ms over 1 frames \\(llvmpipe, 2 shapes\\)"));

  stats.Reset();
  RunFrames(1, 0.0f);  // no fixed step
  stats.AddFrame(0.001, 0.0, 0.0, 0.001);
  EXPECT_EQ(stats.Period().physics, 0.0) << "physics time does not carry over into the next frame";
}

}  // namespace
