/*
 * Checks how a clock turns frame durations into game time and fixed steps. Advance() takes in one
 * frame's duration and TakeFixedSteps() then draws the whole steps out of what has built up, so
 * the two are called in that order for each frame.
 */
#include "platform/time/time.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(TimeTest, FixedStepsComeOutOfTheAccumulatorAndTheRestWaits) {
  struct Case {
    const char* name;
    float step;
    float timeScale;
    std::vector<float> frames;  // real durations
    std::vector<int> steps;     // fixed steps each frame takes
  } cases[] = {
      {"a frame of 2.5 steps leaves half a step for the next", 0.02f, 1.0f, {0.05f, 0.05f}, {2, 3}},
      {"frames of exactly one step, as floats add up, lose none",
       0.02f,
       1.0f,
       {0.02f, 0.02f, 0.02f},
       {1, 1, 1}},
      {"short frames add up to a step", 0.02f, 1.0f, {0.008f, 0.008f, 0.008f}, {0, 0, 1}},
      {"time scale 0 takes no step", 0.02f, 0.0f, {0.1f, 0.1f}, {0, 0}},
      {"half speed halves the steps", 0.02f, 0.5f, {0.08f}, {2}},
      {"a stall counts as the longest frame (1/3 s)", 0.1f, 1.0f, {5.0f}, {3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new clock for each case, so no leftover time carries over.
    Engine::Time time;
    time.SetFixedDeltaTime(c.step);
    time.SetTimeScale(c.timeScale);
    std::vector<int> steps;
    for (float frame : c.frames) {
      time.Advance(frame);
      steps.push_back(time.TakeFixedSteps());
    }
    // At half speed 0.08 s count as 0.04 s, two steps of 0.02. The 5 s stall is cut to 1/3 s,
    // which holds three steps of 0.1.
    EXPECT_EQ(steps, c.steps);
  }
}

TEST(TimeTest, AdvanceMovesBothClocksAndInsideAFixedStepDeltaIsTheStep) {
  Engine::Time time;
  time.SetTimeScale(0.5f);
  time.Advance(0.1f);
  time.Advance(-1.0f);  // a clock that went back counts as no time
  EXPECT_EQ(time.FrameCount(), 2);
  // Advance() was given the float 0.1f, so the expected value is that float widened; the double
  // 0.1 would differ. Halving is exact in binary, so 0.05f matches below.
  EXPECT_DOUBLE_EQ(time.UnscaledNow(), 0.1f);
  EXPECT_DOUBLE_EQ(time.Now(), 0.05f);
  EXPECT_FLOAT_EQ(time.DeltaTime(), 0.0f);
  time.SetInFixedStep(true);
  EXPECT_FLOAT_EQ(time.DeltaTime(), time.FixedDeltaTime());
  time.SetInFixedStep(false);
  EXPECT_FLOAT_EQ(time.DeltaTime(), 0.0f);
}

TEST(TimeTest, TimeSinceLevelLoadCountsFromTheLastLoad) {
  Engine::Time time;
  time.Advance(0.25f);
  time.MarkLevelLoaded();
  time.Advance(0.125f);
  // 0.25 and 0.125 are exact in binary, so the sums need no tolerance.
  EXPECT_DOUBLE_EQ(time.TimeSinceLevelLoad(), 0.125);
  EXPECT_DOUBLE_EQ(time.Now(), 0.375);
}

}  // namespace
