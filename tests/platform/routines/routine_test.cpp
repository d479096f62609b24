/*
 * Checks when timed routines resume, when they stop and when their coroutine frames are freed.
 * `Host` offers small coroutines that leave a trace in `steps` or in a flag. A test starts them
 * through the component that owns them, advances the world by frames or seconds, and then reads
 * the trace or asks the world's `Routines()` about a handle.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/routines/do_delay_action.h"
#include "platform/scene/component.h"
#include "tests/support/engine_test.h"

namespace {

using Testing::EngineTest;

class Host : public Engine::Component {
 public:
  int steps = 0;
  bool flag = false;

  Engine::Routine WaitScaled(float s) {
    co_await Engine::WaitForSeconds{s};
    ++steps;
  }
  Engine::Routine WaitReal(float s) {
    co_await Engine::WaitForSecondsRealtime{s};
    ++steps;
  }
  Engine::Routine WaitFlag() {
    // The condition captures `this` and reads `flag` afresh at each check, so the host must
    // outlive the routine.
    co_await Engine::WaitUntil{[this] { return flag; }};
    ++steps;
  }
  Engine::Routine Inner() {
    co_await Engine::NextFrame{};
    // Adds 10 where `Outer` adds 1, so the total shows which of the two has run.
    steps += 10;
  }
  Engine::Routine Outer() {
    ++steps;
    co_await Inner();
    ++steps;
  }
  Engine::Routine Forever() {
    while (true) {
      co_await Engine::NextFrame{};
      ++steps;
    }
  }
  /// Sets `*released` when its frame goes.
  Engine::Routine Holds(bool* released) {
    // A local of the coroutine, so its destructor runs when the frame is destroyed. The loop below
    // never ends, so nothing else can set the flag; the caller's bool must outlive the routine.
    struct Release {
      bool* released;
      ~Release() { *released = true; }
    } hold{released};
    while (true) co_await Engine::NextFrame{};
  }
  /// Each frame names `place` as what it reads next, then counts.
  Engine::Routine NamesWhatItReads(const void* place) {
    while (true) {
      // `place` is only passed on and never read through here, which lets a test name an object
      // that is gone by the next frame.
      co_await Engine::NextFrame{{place, this}};
      ++steps;
    }
  }
  Engine::Routine Throws() {
    co_await Engine::NextFrame{};
    throw std::runtime_error("routine failed on purpose");
  }
};

class RoutineTest : public EngineTest {
 protected:
  // The base class is built before this member, so `world()` can already be used here.
  Host& host = world().CreateObject("Host").AddComponent<Host>();
};

TEST_F(RoutineTest, ScaledWaitFollowsTheTimeScaleAndRealWaitDoesNot) {
  struct Case {
    const char* name;
    bool real;
    float timeScale;
    // The scaled wait is for 1 s of scaled time: at half speed 2 s of running gives 2 * 0.5 = 1,
    // and at scale 0 even 5 s gives none.
    float runSeconds;
    int expectedSteps;
  } cases[] = {
      {"scaled, normal speed, 1 s passes", false, 1.0f, 1.0f, 1},
      {"scaled, normal speed, not yet", false, 1.0f, 0.9f, 0},
      {"scaled, time scale 0 holds it", false, 0.0f, 5.0f, 0},
      {"scaled, half speed needs 2 s", false, 0.5f, 2.0f, 1},
      {"real, time scale 0 does not hold it", true, 0.0f, 1.0f, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host.steps = 0;
    world().Clocks().SetTimeScale(c.timeScale);
    host.StartRoutine(c.real ? host.WaitReal(1.0f) : host.WaitScaled(1.0f));
    RunFor(c.runSeconds, 0.1f);
    EXPECT_EQ(host.steps, c.expectedSteps);
    // Cases that end before their wait does leave a routine behind, which would otherwise add to
    // `steps` in a later case.
    host.StopAllRoutines();
  }
}

TEST_F(RoutineTest, AZeroWaitStillResumesOnALaterFrame) {
  host.StartRoutine(host.WaitScaled(0.0f));
  EXPECT_EQ(host.steps, 0);
  RunFrames(1);
  EXPECT_EQ(host.steps, 1);
}

TEST_F(RoutineTest, ConditionIsCheckedOncePerFrame) {
  host.StartRoutine(host.WaitFlag());
  RunFrames(3);
  EXPECT_EQ(host.steps, 0);
  host.flag = true;
  RunFrames(1);
  EXPECT_EQ(host.steps, 1);
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEndFirst) {
  host.StartRoutine(host.Outer());
  // Starting runs the body at once up to its first wait, so the first step is already counted. The
  // next frame adds 10 from `Inner` and 1 from the rest of `Outer`: 12.
  EXPECT_EQ(host.steps, 1);
  RunFrames(1);
  EXPECT_EQ(host.steps, 12);
}

TEST_F(RoutineTest, HandlesStopOneOrAllAndTheOwnersEndStopsThem) {
  auto a = host.StartRoutine(host.Forever());
  auto b = host.StartRoutine(host.Forever());
  RunFrames(1);
  EXPECT_EQ(host.steps, 2);
  host.StopRoutine(a);
  EXPECT_FALSE(world().Routines().IsRunning(a));
  EXPECT_TRUE(world().Routines().IsRunning(b));
  RunFrames(1);
  EXPECT_EQ(host.steps, 3);
  host.StartRoutine(host.Forever());
  host.StopAllRoutines();
  RunFrames(1);
  EXPECT_EQ(host.steps, 3);

  host.StartRoutine(host.Forever());
  // The destroy is deferred, so frames must run before the owner's routines are gone.
  world().Destroy(host.gameObject());
  RunFrames(2);
  EXPECT_EQ(world().Routines().Count(), 0u);
}

TEST_F(RoutineTest, StoppingAnOwnersRoutinesFreesTheirFramesAtOnceAndLeavesOtherOwnersAlone) {
  Host& other = world().CreateObject("Other").AddComponent<Host>();
  bool mine = false, theirs = false, byHandle = false;
  host.StartRoutine(host.Holds(&mine));
  auto handle = other.StartRoutine(other.Holds(&byHandle));
  auto kept = other.StartRoutine(other.Holds(&theirs));
  RunFrames(1);
  // No frame runs between this and the check: stopping must destroy the frame during the call
  // itself.
  host.StopAllRoutines();
  EXPECT_TRUE(mine);
  EXPECT_FALSE(theirs);
  other.StopRoutine(handle);
  EXPECT_TRUE(byHandle);
  EXPECT_TRUE(world().Routines().IsRunning(kept));
  EXPECT_FALSE(world().Routines().IsRunning(handle));
  world().DestroyImmediate(other.gameObject());
  EXPECT_TRUE(theirs);
  EXPECT_EQ(world().Routines().Count(), 0u);
}

TEST_F(RoutineTest, AWalkOfManyRoutinesThatNameWhatTheyReadNextResumesEachOneOnce) {
  // Enough routines for the walk to ask ahead; some name a component that goes before they resume,
  // and some are stopped before the next walk.
  Host& doomed = world().CreateObject("Doomed").AddComponent<Host>();
  std::vector<Engine::RoutineHandle> handles;
  for (int i = 0; i < 1200; ++i)
    handles.push_back(host.StartRoutine(
        host.NamesWhatItReads(i % 7 == 0 ? static_cast<const void*>(&doomed) : &host.flag)));
  RunFrames(1);
  EXPECT_EQ(host.steps, 1200);
  world().DestroyImmediate(doomed.gameObject());
  // Stops every fifth of the 1200 routines, 240 in all, and leaves 960. Two more frames then add 2
  // * 960 steps, including those from routines that still name the destroyed component.
  for (std::size_t i = 0; i < handles.size(); i += 5) host.StopRoutine(handles[i]);
  RunFrames(2);
  EXPECT_EQ(host.steps, 1200 + 2 * 960);
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineAndIsLogged) {
  // The throw comes after a wait, so it happens while frames are run and not inside
  // `StartRoutine`.
  auto h = host.StartRoutine(host.Throws());
  RunFrames(2);
  EXPECT_FALSE(world().Routines().IsRunning(h));
  EXPECT_TRUE(log().Contains(Engine::LogLevel::Error, "routine failed on purpose"));
}

TEST_F(RoutineTest, DoDelayActionRunsAtOnceForZeroAndInRealTimeWhenAsked) {
  int calls = 0;
  Utils::DoDelayAction(host, 0.0f, [&] { ++calls; });
  EXPECT_EQ(calls, 1);

  world().Clocks().SetTimeScale(0.0f);
  Utils::DoDelayAction(
      host, 1.0f, [&] { ++calls; }, /*ignoreTimeScale=*/true);
  // Adds 100 so that a wrong call stands out. With the time scale at 0 it must never run: after
  // 1.1 s only the real-time action has added its 1.
  Utils::DoDelayAction(host, 1.0f, [&] { calls += 100; });
  RunFor(0.5f);
  EXPECT_EQ(calls, 1);
  RunFor(0.6f);
  EXPECT_EQ(calls, 2);
}

TEST_F(RoutineTest, WaitsReadTheClockOfTheirOwnWorldNotTheCurrentOne) {
  RunFor(10.0f, 0.25f);
  // The host's world stands at 10 s. A wait that took its start from this new world, at 0, would
  // look finished on the first frame; measured on its own clock it ends at 11.
  Engine::World other;  // now the current world; its clocks stand at 0
  host.StartRoutine(host.WaitScaled(1.0f));
  host.StartRoutine(host.WaitReal(1.0f));
  RunFor(0.5f, 0.25f);
  EXPECT_EQ(host.steps, 0);
  RunFor(0.5f, 0.25f);
  EXPECT_EQ(host.steps, 2);
}

TEST_F(RoutineTest, AWaitConditionThatThrowsAnythingEndsItsRoutineAndIsLogged) {
  // Throws an int, which a handler for `std::exception` would not catch.
  auto throwsSeven = []() -> Engine::Routine { co_await Engine::WaitUntil{[]() -> bool { throw 7; }}; };
  auto h = host.StartRoutine(throwsSeven());
  RunFrames(2);
  EXPECT_FALSE(world().Routines().IsRunning(h));
  EXPECT_TRUE(log().Contains(Engine::LogLevel::Error,
                             "Unknown exception (in the wait condition of a timed routine)"));
}

}  // namespace
