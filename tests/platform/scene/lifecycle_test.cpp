/*
 * Pins down when the engine calls a component's callbacks: on creation and enabling, in the phases
 * of a frame, and on disabling and destruction. Most tests attach components that append strings
 * to the fixture's journal, step the world, and compare what Take() hands back. Take() also
 * empties the journal, so a later comparison sees just the newer entries. The later tests cover
 * which frame callbacks a class overrides, objects that come and go while the callbacks run, the
 * limit on deferred destruction, and listeners for parent changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/detail/lifecycle.h"
#include "tests/support/engine_test.h"

namespace {

using Testing::EngineTest;

/// Records every callback it gets as "<tag>.<callback>" into a shared journal.
class Spy : public Engine::Component {
 public:
  // Keeps a reference to the journal, not a copy, so several spies write into one vector and the
  // order between components becomes visible.
  Spy(std::vector<std::string>& journal, std::string tag) : _journal(journal), _tag(std::move(tag)) {}
  // Waits for a frame before its first note, so starting it journals nothing; each resume then
  // adds one "routine". The loop has no exit, so the routine ends only when it is stopped from
  // outside.
  Engine::Routine Tick() {
    while (true) {
      co_await Engine::NextFrame{};
      Note("routine");
    }
  }
  // Read after the "frame" note, so the journal still shows that OnFrame was entered when it
  // throws.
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
  // Moves the entries out and leaves an empty vector in the same member, so the references held by
  // the components stay valid.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

// The builder adds its components one after another, yet the expected list holds each "created"
// before the first "enabled": enabling waits until the whole tree stands. A component can
// therefore rely on its siblings and children existing in OnEnabled.
TEST_F(LifecycleTest, TemplateCreatesEverythingBeforeEnablingAnything) {
  Engine::Template parentWithChild("Pair", [this](Engine::GameObject& root) {
    root.AddComponent<Spy>(journal, "parent");
    auto& child = root.world().CreateObject("Child", &root.transform());
    child.AddComponent<Spy>(journal, "child");
    auto& hidden = root.world().CreateObject("Hidden", &root.transform());
    // Switched off before the component is added, so "hidden.created" appears without a
    // "hidden.enabled".
    hidden.SetActive(false);
    hidden.AddComponent<Spy>(journal, "hidden");
  });
  world().Instantiate(parentWithChild);
  EXPECT_EQ(Take(), (std::vector<std::string>{"parent.created", "child.created", "hidden.created",
                                              "parent.enabled", "child.enabled"}));
}

TEST_F(LifecycleTest, FramePhasesRunInOrderAndDestructionComesLast) {
  auto& object = world().CreateObject("Thing");
  auto& spy = object.AddComponent<Spy>(journal, "a");
  spy.startTicking = false;
  // Started before the step, so it already resumes within that frame, after OnFrame and before
  // OnAfterFrame.
  spy.StartRoutine(spy.Tick());
  // Drops the "created" and "enabled" entries that AddComponent caused.
  Take();
  // One frame of exactly one fixed step.
  world().Step(world().Clocks().FixedDeltaTime());
  // OnFirstFrame comes ahead of even the physics step and runs once: "a.first" is missing from the
  // second list below.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.first", "a.physics", "a.frame", "a.routine", "a.after"}));
  // Destroy() only schedules. The object still goes through the whole next frame, and "a.disabled"
  // and "a.destroyed" follow at its end.
  world().Destroy(object);
  world().Step(world().Clocks().FixedDeltaTime());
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
      // Without the flag each frame would add another object, and its "created" and "enabled"
      // entries would mix into the second journal.
      if (spawned) return;
      spawned = true;
      world().CreateObject("Late").AddComponent<Spy>(journal, "late");
    }
    bool spawned = false;
  };
  world().CreateObject("Spawner").AddComponent<Spawner>(journal);
  RunFrames(1);
  // Creation and enabling happen at once, inside the running frame. No "late.after" follows, so
  // the new component is left out of the later phases of that frame as well.
  EXPECT_EQ(Take(), (std::vector<std::string>{"late.created", "late.enabled"}));
  RunFrames(1);
  // Compares the first entry alone, so the result doesn't depend on whether a physics step falls
  // into this frame.
  EXPECT_EQ(Take()[0], "late.first");
}

TEST_F(LifecycleTest, DeactivationDisablesAndStopsRoutinesAndReactivationEnables) {
  auto& parent = world().CreateObject("Parent");
  auto& child = world().CreateObject("Child", &parent.transform());
  auto& spy = child.AddComponent<Spy>(journal, "c");
  spy.StartRoutine(spy.Tick());
  RunFrames(1);
  Take();
  // The spy sits on the child, so this also checks that deactivation travels down the hierarchy.
  parent.SetActive(false);
  EXPECT_FALSE(child.ActiveInHierarchy());
  // Asked before another frame runs: the routine is already gone when SetActive() returns.
  EXPECT_EQ(world().Routines().Count(&spy), 0u);
  RunFrames(2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.disabled"}));
  parent.SetActive(true);
  // No frame runs between SetActive(true) and this line, so OnEnabled is called within SetActive()
  // itself.
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.enabled"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoFrameCalls) {
  world().Clocks().SetFixedDeltaTime(10.0f);  // no physics steps in this test
  auto& spy = world().CreateObject("O").AddComponent<Spy>(journal, "s");
  spy.SetEnabled(false);
  RunFrames(2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"s.created", "s.enabled", "s.disabled"}));
  spy.SetEnabled(true);
  RunFrames(1);
  // "s.first" shows up only now. The two frames spent disabled neither called OnFirstFrame nor
  // used it up; it waits for the first frame in which the component is enabled.
  EXPECT_EQ(Take(), (std::vector<std::string>{"s.enabled", "s.first", "s.frame", "s.after"}));
}

TEST_F(LifecycleTest, AnExceptionInOneCallbackIsLoggedAndTheNextComponentStillRuns) {
  auto& first = world().CreateObject("First").AddComponent<Spy>(journal, "first");
  world().CreateObject("Second").AddComponent<Spy>(journal, "second");
  first.throwInFrame = true;
  RunFrames(1);
  auto lines = Take();
  // The object created after the throwing one still gets its OnFrame, so the exception ends one
  // callback and not the walk over the components.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "second.frame"), lines.end());
  // The throwing component stays in use too: its OnAfterFrame runs in the same frame.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "first.after"), lines.end());
  // An assertion that ends the test, because the lines below index element 0. The message has to
  // carry both the exception's text and the name of the callback.
  ASSERT_EQ(log().Texts(Engine::LogLevel::Error).size(), 1u);
  EXPECT_NE(log().Texts(Engine::LogLevel::Error)[0].find("boom from first"), std::string::npos);
  EXPECT_NE(log().Texts(Engine::LogLevel::Error)[0].find("OnFrame"), std::string::npos);
}

TEST_F(LifecycleTest, PhysicsStepsFollowTheFixedStep) {
  auto& spy = world().CreateObject("O").AddComponent<Spy>(journal, "p");
  (void)spy;
  world().Clocks().SetFixedDeltaTime(0.02f);
  RunFrames(1, 0.05f);  // first frame: 2 steps, 0.01 s left over
  RunFrames(1, 0.05f);  // 0.06 s: 3 steps
  auto lines = Take();
  // 2 + 3 steps. If the 0.01 s left over were dropped after the first frame, the second would give
  // 2 and the count would be 4.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "p.physics"), 5);
}

// Frame-call lists ----------------------------------------------------------------------------------

/// Notes its name on every frame; the override's access differs from class to class.
class Named : public Engine::Component {
 public:
  Named(std::vector<std::string>& j, std::string n) : journal(j), name(std::move(n)) {}
  std::vector<std::string>& journal;
  std::string name;
};
// Overrides no frame callback, so its mask is 0 and it leaves no trace in a journal.
class PlainNamed : public Named {
  using Named::Named;
};
// Outside code can't name a private override, but virtual dispatch still reaches it, so the mask
// has to include it.
class PrivateFrame : public Named {
 public:
  using Named::Named;

 private:
  void OnFrame() override { journal.push_back(name); }
};
class PublicAfterFrame : public Named {
 public:
  using Named::Named;
  void OnAfterFrame() override { journal.push_back(name + ".after"); }
};
// Declares no override itself. The one it inherits is private in its base and still has to count.
class InheritsPrivateFrame : public PrivateFrame {
  using PrivateFrame::PrivateFrame;
};

using Engine::Detail::FrameCall;
using Engine::Detail::FrameCallBit;
using Engine::Detail::Lifecycle;
// Evaluated while compiling, with one bit for each overridden frame call, so a wrong mask stops
// the build instead of silently leaving a component without its calls.
static_assert(Lifecycle::OverriddenFrameCalls<PlainNamed>() == 0);
static_assert(Lifecycle::OverriddenFrameCalls<PrivateFrame>() == FrameCallBit(FrameCall::Frame));
static_assert(Lifecycle::OverriddenFrameCalls<InheritsPrivateFrame>() == FrameCallBit(FrameCall::Frame));
static_assert(Lifecycle::OverriddenFrameCalls<PublicAfterFrame>() == FrameCallBit(FrameCall::AfterFrame));
// Spy also overrides OnCreated, OnEnabled, OnFirstFrame, OnDisabled and OnDestroyed; these add no
// bits.
static_assert(Lifecycle::OverriddenFrameCalls<Spy>() ==
              (FrameCallBit(FrameCall::PhysicsStep) | FrameCallBit(FrameCall::Frame) |
               FrameCallBit(FrameCall::AfterFrame)));

TEST_F(LifecycleTest, OverridesOfEveryAccessAreCalledInCreationOrder) {
  world().CreateObject("A").AddComponent<InheritsPrivateFrame>(journal, "a");
  world().CreateObject("B").AddComponent<PlainNamed>(journal, "b");
  auto& c = world().CreateObject("C").AddComponent<PublicAfterFrame>(journal, "c");
  world().CreateObject("D").AddComponent<PrivateFrame>(journal, "d");
  RunFrames(1);
  // "d" comes before "c.after" although C was created first, because the OnFrame calls finish
  // before the OnAfterFrame calls begin. Within one phase creation order holds.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a", "d", "c.after"}));
  // Disabling and enabling again keeps a component's place.
  c.SetEnabled(false);
  // E arrives while c is disabled. If enabling put a component at the end of its list, "e.after"
  // would come before "c.after" below.
  world().CreateObject("E").AddComponent<PublicAfterFrame>(journal, "e");
  c.SetEnabled(true);
  RunFrames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a", "d", "c.after", "e.after"}));
}

TEST_F(LifecycleTest, ComponentsThatGoOrComeDuringAWalkAreSkippedSafely) {
  /// On its first frame: destroys the next object at once and adds a component on a new object.
  class Disruptor : public Named {
   public:
    using Named::Named;
    // Set after both objects exist; null means there is nothing left to disrupt.
    Engine::GameObject* victim = nullptr;

   protected:
    void OnFrame() override {
      journal.push_back(name);
      if (victim == nullptr) return;
      // Runs in the middle of the frame's OnFrame calls, with the victim next in line. The
      // exchange clears the pointer in the same expression, so later frames don't reach for a
      // destroyed object.
      world().DestroyImmediate(*std::exchange(victim, nullptr));
      world().CreateObject("Late").AddComponent<PrivateFrame>(journal, "late");
    }
  };
  auto& disruptor = world().CreateObject("Disruptor").AddComponent<Disruptor>(journal, "disruptor");
  auto& victim = world().CreateObject("Victim");
  victim.AddComponent<PrivateFrame>(journal, "victim");
  disruptor.victim = &victim;
  world().CreateObject("Witness").AddComponent<PrivateFrame>(journal, "witness");
  RunFrames(1);
  // "victim" was gone before its turn, and "late" has to wait for the next frame. "witness" proves
  // that removing an entry doesn't make the walk skip the one behind it.
  EXPECT_EQ(Take(), (std::vector<std::string>{"disruptor", "witness"}));
  RunFrames(2);
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"disruptor", "witness", "late", "disruptor", "witness", "late"}));
}

TEST_F(LifecycleTest, AFlushThatHitsItsRoundLimitSaysSoAndFinishesInTheNextFrame) {
  /// Destroyed, it destroys a new copy of itself, `remaining` times.
  class Chain : public Engine::Component {
   public:
    // Each link holds a reference to the same counter, which lives in the test body and so
    // outlasts the individual links.
    explicit Chain(int& remaining) : _remaining(remaining) {}

   protected:
    void OnDestroyed() override {
      // The decrement happens even when the chain stops: the last link finds 0, returns and leaves
      // -1.
      if (_remaining-- <= 0) return;
      auto& next = world().CreateObject("Chain");
      next.AddComponent<Chain>(_remaining);
      world().Destroy(next);
    }

   private:
    int& _remaining;
  };
  // With the limit of 64 this is 74, which makes 75 links. The first frame destroys 64 of them,
  // one a round, and the second the other 11.
  int remaining = Lifecycle::kMaxDestroyRounds + 10;
  auto& first = world().CreateObject("Chain");
  first.AddComponent<Chain>(remaining);
  world().Destroy(first);
  RunFrames(1);
  ASSERT_EQ(log().Texts(Engine::LogLevel::Warning).size(), 1u);
  // Link 65 was created and scheduled in the last permitted round, hence the one object left.
  EXPECT_EQ(log().Texts(Engine::LogLevel::Warning)[0],
            "World.Step: deferred destruction stopped at its limit of 64 rounds; what is left goes at the "
            "end of the next frame (got 1 objects and 0 components left)");
  RunFrames(1);
  // The 11 remaining rounds stay below the limit, so the second frame adds no warning.
  EXPECT_EQ(log().Texts(Engine::LogLevel::Warning).size(), 1u);
  EXPECT_EQ(remaining, -1);
  EXPECT_EQ(world().ActiveScene().ObjectCount(), 0u);
}

/// Notes the name of every object it hears of, with its parent's name ("-" for none).
class ReparentNotes : public Engine::ReparentListener {
 public:
  std::vector<std::string> heard;
  void OnReparented(Engine::GameObject& object) override {
    // Reads the parent during the call, so the notes show that the new parent is already in place
    // when listeners hear of it.
    const Engine::Transform* parent = object.transform().Parent();
    heard.push_back(object.Name() + ">" + (parent != nullptr ? parent->gameObject().Name() : "-"));
  }
};

/// Gives its object a child while the object is being destroyed.
class LateParent : public Engine::Component {
 protected:
  void OnDestroyed() override { world().CreateObject("Late", &transform()); }
};

TEST_F(LifecycleTest, ReparentListenersHearEveryNewParentUntilRemoved) {
  ReparentNotes notes;
  world().AddReparentListener(notes);
  auto& a = world().CreateObject("A");
  auto& b = world().CreateObject("B", &a.transform());
  b.transform().SetParent(&a.transform());  // the same parent: no change
  a.transform().SetParent(&b.transform());  // refused: B is below A
  b.transform().SetParent(nullptr);
  auto& going = world().CreateObject("Going");
  going.AddComponent<LateParent>();
  // Late gets its parent while that parent is being destroyed. It has to survive as a root object
  // and not keep a pointer to Going.
  world().DestroyImmediate(going);
  ASSERT_NE(world().Find("Late"), nullptr);
  EXPECT_EQ(world().Find("Late")->transform().Parent(), nullptr);
  // A and Going were created without a parent and cause no entry, and neither do the unchanged and
  // the refused SetParent(). Late is heard twice: once on creation below Going, once when it is
  // cut loose.
  EXPECT_EQ(notes.heard, (std::vector<std::string>{"B>A", "B>-", "Late>Going", "Late>-"}));

  world().RemoveReparentListener(notes);
  b.transform().SetParent(&a.transform());
  EXPECT_EQ(notes.heard.size(), 4u);
}

}  // namespace
