#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "tests/support/engine_test.h"

namespace {

using Testing::EngineTest;

/// Records every callback it gets as "<tag>.<callback>" into a shared journal.
class Spy : public Engine::Component {
 public:
  Spy(std::vector<std::string>& journal, std::string tag) : _journal(journal), _tag(std::move(tag)) {}
  Engine::Routine Tick() {
    while (true) {
      co_await Engine::NextFrame{};
      Note("routine");
    }
  }
  bool throwInFrame = false;
  bool startTicking = false;

 protected:
  void OnCreated() override { Note("created"); }
  void OnEnabled() override {
    Note("enabled");
    if (startTicking) StartRoutine(Tick());
  }
  void OnFirstFrame() override { Note("first"); }
  void OnPhysicsStep() override { Note("physics"); }
  void OnFrame() override {
    Note("frame");
    if (throwInFrame) throw std::runtime_error("boom from " + _tag);
  }
  void OnAfterFrame() override { Note("after"); }
  void OnDisabled() override { Note("disabled"); }
  void OnDestroyed() override { Note("destroyed"); }

 private:
  void Note(const char* what) { _journal.push_back(_tag + "." + what); }
  std::vector<std::string>& _journal;
  std::string _tag;
};

class LifecycleTest : public EngineTest {
 protected:
  std::vector<std::string> journal;
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

TEST_F(LifecycleTest, TemplateCreatesEverythingBeforeEnablingAnything) {
  Engine::Template parentWithChild("Pair", [this](Engine::GameObject& root) {
    root.AddComponent<Spy>(journal, "parent");
    auto& child = root.world().CreateObject("Child", &root.transform());
    child.AddComponent<Spy>(journal, "child");
    auto& hidden = root.world().CreateObject("Hidden", &root.transform());
    hidden.SetActive(false);
    hidden.AddComponent<Spy>(journal, "hidden");
  });
  world().Instantiate(parentWithChild);
  EXPECT_EQ(Take(), (std::vector<std::string>{"parent.created", "child.created", "hidden.created", "parent.enabled",
                                               "child.enabled"}));
}

TEST_F(LifecycleTest, FramePhasesRunInOrderAndDestructionComesLast) {
  auto& object = world().CreateObject("Thing");
  auto& spy = object.AddComponent<Spy>(journal, "a");
  spy.startTicking = false;
  spy.StartRoutine(spy.Tick());
  Take();
  // One frame of exactly one fixed step.
  world().Step(world().time().FixedDeltaTime());
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.first", "a.physics", "a.frame", "a.routine", "a.after"}));
  world().Destroy(object);
  world().Step(world().time().FixedDeltaTime());
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.physics", "a.frame", "a.routine", "a.after", "a.disabled",
                                               "a.destroyed"}));
}

TEST_F(LifecycleTest, ObjectsCreatedDuringAFrameUpdateFromTheNext) {
  class Spawner : public Engine::Component {
   public:
    explicit Spawner(std::vector<std::string>& j) : journal(j) {}
    std::vector<std::string>& journal;

   protected:
    void OnFrame() override {
      if (spawned) return;
      spawned = true;
      world().CreateObject("Late").AddComponent<Spy>(journal, "late");
    }
    bool spawned = false;
  };
  world().CreateObject("Spawner").AddComponent<Spawner>(journal);
  RunFrames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"late.created", "late.enabled"}));
  RunFrames(1);
  EXPECT_EQ(Take()[0], "late.first");
}

TEST_F(LifecycleTest, DeactivationDisablesAndStopsRoutinesAndReactivationEnables) {
  auto& parent = world().CreateObject("Parent");
  auto& child = world().CreateObject("Child", &parent.transform());
  auto& spy = child.AddComponent<Spy>(journal, "c");
  spy.StartRoutine(spy.Tick());
  RunFrames(1);
  Take();
  parent.SetActive(false);
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_EQ(world().routines().Count(&spy), 0u);
  RunFrames(2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.disabled"}));
  parent.SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.enabled"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoFrameCalls) {
  world().time().SetFixedDeltaTime(10.0f);  // no physics steps in this test
  auto& spy = world().CreateObject("O").AddComponent<Spy>(journal, "s");
  spy.SetEnabled(false);
  RunFrames(2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"s.created", "s.enabled", "s.disabled"}));
  spy.SetEnabled(true);
  RunFrames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"s.enabled", "s.first", "s.frame", "s.after"}));
}

TEST_F(LifecycleTest, AnExceptionInOneCallbackIsLoggedAndTheNextComponentStillRuns) {
  auto& first = world().CreateObject("First").AddComponent<Spy>(journal, "first");
  world().CreateObject("Second").AddComponent<Spy>(journal, "second");
  first.throwInFrame = true;
  RunFrames(1);
  auto lines = Take();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "second.frame"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "first.after"), lines.end());
  ASSERT_EQ(log().Texts(Engine::LogLevel::Error).size(), 1u);
  EXPECT_NE(log().Texts(Engine::LogLevel::Error)[0].find("boom from first"), std::string::npos);
  EXPECT_NE(log().Texts(Engine::LogLevel::Error)[0].find("OnFrame"), std::string::npos);
}

TEST_F(LifecycleTest, PhysicsStepsFollowTheFixedStep) {
  auto& spy = world().CreateObject("O").AddComponent<Spy>(journal, "p");
  (void)spy;
  world().time().SetFixedDeltaTime(0.02f);
  RunFrames(1, 0.05f);  // first frame: 2 steps, 0.01 s left over
  RunFrames(1, 0.05f);  // 0.06 s: 3 steps
  auto lines = Take();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "p.physics"), 5);
}

}  // namespace
