// ExtendedComponent: delayed calls that belong to the component, and GetOrAddComponent.

#include <gtest/gtest.h>

#include <vector>

#include "framework/core/extended_component.h"
#include "platform/ui/canvas_group.h"
#include "tests/support/engine_test.h"

namespace {

class Host : public Core::ExtendedComponent {};

class ExtendedComponentTest : public Testing::EngineTest {
 protected:
  // googletest builds a new fixture for every test, so each one starts with a fresh host and a
  // zero count.
  Host& host = world().CreateObject("Host").AddComponent<Host>();
  int calls = 0;
};

TEST_F(ExtendedComponentTest, InvokeAtTimeWaitsScaledTimeAndAtLeastOneFrame) {
  const struct {
    const char* name;
    float delay;
    float timeScale;
    // At half speed a delay of 0.5 is due after 1.0 s of run time: 0.95 s leaves it pending and
    // the further 0.1 s reaches 1.05 s. A value of 0 skips the run, as those rows are due on the
    // very next frame.
    float before;  // seconds run with the action still pending
  } cases[] = {
      {"half a second", 0.5f, 1.0f, 0.45f},
      {"a delay of 0 waits for the next frame", 0.0f, 1.0f, 0.0f},
      {"a negative delay too", -1.0f, 1.0f, 0.0f},
      {"half the speed takes twice as long", 0.5f, 0.5f, 0.95f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    calls = 0;
    // The scale outlives the iteration, so every row sets its own.
    world().Clocks().SetTimeScale(c.timeScale);
    host.InvokeAtTime(c.delay, [this] { ++calls; });
    EXPECT_EQ(calls, 0) << "never within the call";
    if (c.before > 0.0f) RunFor(c.before);
    EXPECT_EQ(calls, 0);
    RunFor(0.1f);
    EXPECT_EQ(calls, 1);
    RunFor(1.0f);
    EXPECT_EQ(calls, 1);
  }
}

TEST_F(ExtendedComponentTest, InvokeAtConditionChecksAtOnceThenEveryFrameAndFiresOnce) {
  const struct {
    const char* name;
    int trueFromCheck;  // the condition holds from this check on (1 = the immediate one)
  } cases[] = {{"already true", 1}, {"true on the third frame", 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    calls = 0;
    int checks = 0;
    // The lambda refers to the loop's locals, so the routine has to end before the iteration does.
    // With trueFromCheck 4 the call makes check 1 and three frames make checks 2 to 4.
    auto handle = host.InvokeAtCondition([&] { return ++checks >= c.trueFromCheck; }, [this] { ++calls; });
    EXPECT_EQ(checks, 1) << "evaluated within the call";
    EXPECT_EQ(calls, c.trueFromCheck == 1 ? 1 : 0);
    RunFrames(c.trueFromCheck - 1);
    EXPECT_EQ(checks, c.trueFromCheck);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(world().Routines().IsRunning(handle)) << "it waits one more frame";
    RunFrames(1);
    EXPECT_FALSE(world().Routines().IsRunning(handle));
    RunFrames(3);
    EXPECT_EQ(checks, c.trueFromCheck) << "not evaluated again";
    EXPECT_EQ(calls, 1);
  }
}

TEST_F(ExtendedComponentTest, PendingCallsDieWithTheComponentAndEmptyActionsAreAllowed) {
  host.InvokeAtTime(0.1f, nullptr);
  // This condition holds at once, so the empty action is reached within the call; the one above is
  // still waiting when the host is destroyed.
  host.InvokeAtCondition([] { return true; }, nullptr);
  host.InvokeAtTime(0.2f, [this] { ++calls; });
  host.InvokeAtCondition([] { return false; }, [this] { ++calls; });
  world().Destroy(host.gameObject());
  RunFor(1.0f);
  EXPECT_EQ(calls, 0);
  ExpectNoErrors();
}

TEST_F(ExtendedComponentTest, InvokeAtConditionNeedsACondition) {
  EXPECT_THROW(host.InvokeAtCondition(nullptr, [] {}), std::invalid_argument);
}

TEST_F(ExtendedComponentTest, GetOrAddComponentAddsOnlyWhenMissing) {
  Engine::CanvasGroup& added = host.GetOrAddComponent<Engine::CanvasGroup>();
  EXPECT_EQ(&host.GetOrAddComponent<Engine::CanvasGroup>(), &added);
  EXPECT_EQ(host.gameObject().GetComponents<Engine::CanvasGroup>().size(), 1u);
  // The search includes the calling component itself, so asking for its own type adds no second
  // Host.
  EXPECT_EQ(&host.GetOrAddComponent<Host>(), &host);
}

}  // namespace
