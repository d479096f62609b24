/*
 * Runs state machines frame by frame and checks which state they end in and the exact order in
 * which states are left and entered. Each state sits on an object of its own, and its Probe and
 * callback listeners write into one shared journal, so activation and callbacks can be compared as
 * a single sequence. Conditions are Flag components on one common object. A test wires the
 * transitions, hands the start state to a runner and then advances frames.
 */
#include "toolkit/states/state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/world.h"
#include "tests/support/engine_test.h"

namespace {

using Misc::StateMachines::State;
using Misc::StateMachines::StateMachineRunner;
using Misc::StateMachines::StateTransition;
using Misc::StateMachines::StateTransitionCondition;

/// A condition with a fixed answer that counts how often it was asked.
class Flag : public StateTransitionCondition {
 public:
  bool value = false;
  int asked = 0;
  // Counts before answering, whatever the answer, so a count of 0 proves that the machine skipped
  // this condition.
  bool IsMet() override {
    ++asked;
    return value;
  }
};

/// Records when its state's object is switched on and off.
class Probe : public Engine::Component {
 public:
  explicit Probe(std::vector<std::string>* journal) : events(journal) {}
  std::vector<std::string>* events;

 protected:
  void OnEnabled() override { events->push_back(gameObject().Name() + " on"); }
  void OnDisabled() override { events->push_back(gameObject().Name() + " off"); }
};

class StateMachineTest : public Testing::EngineTest {
 protected:
  // Probe and listeners share the journal, which is how "A on" can be shown to come before "A
  // enter". The setup itself may write entries, so a test that compares the journal clears it
  // first.
  State& AddState(const std::string& name) {
    Engine::GameObject& object = world().CreateObject(name);
    object.AddComponent<Probe>(&events);
    auto& state = object.AddComponent<State>();
    state.OnEnterCallbacks().AddListener([this, name] { events.push_back(name + " enter"); });
    state.OnExitCallbacks().AddListener([this, name] { events.push_back(name + " exit"); });
    // The object starts inactive, so a later "on" entry comes from the machine entering the state.
    object.SetActive(false);
    return state;
  }
  Flag& AddFlag(bool value) {
    auto& flag = conditions.AddComponent<Flag>();
    flag.value = value;
    return flag;
  }
  StateMachineRunner& Runner(State& start) {
    auto& runner = world().CreateObject("Runner").AddComponent<StateMachineRunner>();
    runner.startingState = &start;
    return runner;
  }

  std::vector<std::string> events;
  Engine::GameObject& conditions = world().CreateObject("Conditions");
};

TEST_F(StateMachineTest, AnUnconditionalTransitionHandsOverOnEveryTickAndEntersAfterTheExit) {
  State& a = AddState("A");
  State& b = AddState("B");
  // An empty condition list counts as met, so A and B hand over to each other without end.
  a.transitions.push_back({&b, {}});
  b.transitions.push_back({&a, {}});
  StateMachineRunner& runner = Runner(a);
  events.clear();

  // The frame enters A and at once takes its transition to B. B's own transition waits for the
  // next frame, or the journal would go on with "B off".
  RunFrames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"A on", "A enter", "A off", "A exit", "B on", "B enter"}))
      << "the first frame enters the start, then tests its transitions";
  EXPECT_EQ(runner.Machine().CurrentState(), &b);
  EXPECT_FALSE(a.gameObject().ActiveSelf());

  events.clear();
  RunFrames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"B off", "B exit", "A on", "A enter"}))
      << "one transition per tick";
}

TEST_F(StateMachineTest, TakesTheFirstTransitionWhoseConditionsAllHold) {
  State& start = AddState("Start");
  State& first = AddState("First");
  State& second = AddState("Second");
  State& third = AddState("Third");
  Flag& no = AddFlag(false);
  Flag& unasked = AddFlag(true);
  Flag& yes = AddFlag(true);
  // The first list fails at its first flag and the second holds, so the unconditional third
  // transition is never reached although it would pass.
  start.transitions.push_back({&first, {&no, &unasked}});
  start.transitions.push_back({&second, {&yes}});
  start.transitions.push_back({&third, {}});
  StateMachineRunner& runner = Runner(start);

  RunFrames(1);
  EXPECT_EQ(runner.Machine().CurrentState(), &second)
      << "the first whose conditions hold; the later one is not taken";
  EXPECT_EQ(no.asked, 1);
  EXPECT_EQ(unasked.asked, 0) << "a false first condition stops the asking";
  EXPECT_FALSE(third.gameObject().ActiveSelf()) << "a state never entered keeps its activity";
}

TEST_F(StateMachineTest, ATransitionBackToTheSameStateLeavesAndReentersIt) {
  State& loop = AddState("Loop");
  Flag& go = AddFlag(false);
  loop.transitions.push_back({&loop, {&go}});
  StateMachineRunner& runner = Runner(loop);
  // Enters Loop with the flag still false, so the entries checked below come from the transition
  // alone.
  RunFrames(1);
  events.clear();

  go.value = true;
  RunFrames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"Loop off", "Loop exit", "Loop on", "Loop enter"}));
  EXPECT_EQ(runner.Machine().CurrentState(), &loop);
}

TEST_F(StateMachineTest, AMachineWithoutAStateOrWithADestroyedOneDoesNothing) {
  auto& idle = world().CreateObject("Idle").AddComponent<StateMachineRunner>();
  RunFrames(2);
  EXPECT_EQ(idle.Machine().CurrentState(), nullptr);

  State& gone = AddState("Gone");
  StateMachineRunner& runner = Runner(gone);
  // This frame makes Gone the current state, so the destruction hits a state in use. The machine
  // must then answer null and keep ticking without errors.
  RunFrames(1);
  world().Destroy(gone.gameObject());
  RunFrames(2);
  EXPECT_EQ(runner.Machine().CurrentState(), nullptr);
  ExpectNoErrors();
}

}  // namespace
