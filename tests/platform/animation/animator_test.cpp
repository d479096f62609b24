/*
 * Drives animators through whole frames and checks which state they are in, how far it has played
 * and which events came out. Most tests share one popup controller and a recorder on the same
 * object, and either play a state directly or set parameters and let the next frame follow a
 * transition. Later tests cover the edges: receivers that throw or are absent, disabling and
 * enabling, and animators that join or leave while the system is walking them. The last one checks
 * that a controller refuses inconsistent states and transitions as they are added.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::AnimationEvent;
using Engine::AnimatorConditionMode;
using Engine::AnimatorParameterType;

/// Records the animation events it knows (every name but "Unknown"), as a show/hide provider would.
class Recorder : public Engine::Component, public Engine::AnimationEventReceiver {
 public:
  std::vector<std::string> calls;
  // The return value says whether the event was received. Refusing "Unknown" lets a test raise an
  // event that nobody takes although a receiver is present.
  bool OnAnimationEvent(std::string_view name) override {
    if (name == "Unknown") return false;
    calls.emplace_back(name);
    return true;
  }
};

// Builds a new controller on each call, so a test may give several animators one each. The order
// of the states matters, because the first one added is the default. The events of "Close" are
// listed out of time order on purpose of the ordering test: 0.5 s, 0.25 s, then 0 s.
std::shared_ptr<const Engine::AnimatorController> PopupController() {
  auto c = std::make_shared<Engine::AnimatorController>("Popup");
  c->AddParameter("IsHit", AnimatorParameterType::Trigger)
      .AddParameter("IsRun", AnimatorParameterType::Bool)
      .AddParameter("Attack mode", AnimatorParameterType::Int)
      .AddState({.name = "Idle",
                 .length = 1.0f,
                 .loop = true,
                 .events = {AnimationEvent::AtNormalizedTime(0.5f, "Step")}})
      .AddState({.name = "Open", .length = 0.5f, .events = {AnimationEvent::AtEnd("OnCompleted")}})
      .AddState({.name = "Close",
                 .length = 0.5f,
                 .events = {AnimationEvent::AtEnd("Closed"), AnimationEvent::AtSeconds(0.25f, "Half"),
                            AnimationEvent::AtSeconds(0.0f, "CloseStart")}})
      .AddState({.name = "Hit", .length = 0.2f})
      .AddState({.name = "Run", .length = 0.8f, .loop = true})
      .AddState({.name = "Attack", .length = 0.3f})
      .AddTransition({.to = "Hit", .conditions = {{"IsHit", AnimatorConditionMode::If}}})
      .AddTransition({.from = "Hit", .to = "Idle", .hasExitTime = true})
      .AddTransition({.from = "Idle", .to = "Run", .conditions = {{"IsRun", AnimatorConditionMode::If}}})
      .AddTransition(
          {.from = "Run", .to = "Attack", .conditions = {{"Attack mode", AnimatorConditionMode::Equals, 1}}});
  return c;
}

// Puts the animator and the recorder on one object, which is how events find the recorder without
// being subscribed. The world owns both components; the pointers here just refer to them.
class AnimatorTest : public Testing::EngineTest {
 protected:
  AnimatorTest() {
    auto& object = world().CreateObject("Popup");
    animator = &object.AddComponent<Engine::Animator>(PopupController());
    recorder = &object.AddComponent<Recorder>();
  }
  Engine::Animator* animator = nullptr;
  Recorder* recorder = nullptr;
};

TEST_F(AnimatorTest, PlaysAStateFromItsStartAndCallsTheEndEventOnce) {
  EXPECT_EQ(animator->CurrentStateName(), "Idle") << "the first state is the default";
  animator->Play("Open");
  EXPECT_EQ(animator->CurrentStateName(), "Open");
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);
  RunFor(0.25f);
  // "Open" is 0.5 s long, so 0.25 s of play is half of it.
  EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-3f);
  EXPECT_TRUE(recorder->calls.empty());
  // Brings the total to 0.51 s, just past the end at 0.5 s, so the end event falls within this
  // stretch.
  RunFor(0.26f);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"OnCompleted"}));
  RunFor(1.0f);
  EXPECT_EQ(recorder->calls.size(), 1u) << "a finished clip stays on its end and does not call again";
  EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1.0f);
  animator->Play("Open");
  RunFor(0.51f);
  EXPECT_EQ(recorder->calls.size(), 2u) << "played again from its start, it calls again";
}

TEST_F(AnimatorTest, EventsComeInTimeOrderFromTheStatesFirstMomentAndOncePerLoop) {
  // "Close" has events at 0, 0.25 and 0.5 s, so 0.3 s reaches two of them and 1 s reaches each
  // once, since the state does not loop. "Idle" loops every second with its event half-way, so 2.6
  // s passes it at 0.5, 1.5 and 2.5 s.
  const struct {
    const char* name;
    const char* state;
    float seconds;
    std::vector<std::string> calls;
  } cases[] = {
      {"half-way through", "Close", 0.3f, {"CloseStart", "Half"}},
      {"to the end", "Close", 1.0f, {"CloseStart", "Half", "Closed"}},
      {"a looping state", "Idle", 2.6f, {"Step", "Step", "Step"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared before Play, so that the event at time 0 is counted for this case and nothing is
    // carried over from the one before.
    recorder->calls.clear();
    animator->Play(c.state);
    RunFor(c.seconds);
    EXPECT_EQ(recorder->calls, c.calls);
  }
}

TEST_F(AnimatorTest, SpeedAndClockDecideHowFastAStatePlays) {
  using Mode = Engine::AnimatorUpdateMode;
  // The expected value is seconds * speed * timeScale / 0.5, the length of "Open"; at double speed
  // that is 0.15 * 2 / 0.5 = 0.6. In unscaled mode the time scale drops out, so a scale of 0 still
  // gives 0.25 / 0.5 = 0.5.
  const struct {
    const char* name;
    float speed;
    float timeScale;
    Mode mode;
    float seconds;
    float normalized;
  } cases[] = {
      {"normal speed", 1, 1, Mode::Normal, 0.25f, 0.5f},
      {"double speed", 2, 1, Mode::Normal, 0.15f, 0.6f},
      {"speed 0 holds", 0, 1, Mode::Normal, 0.5f, 0.0f},
      {"a paused game holds a scaled animator", 1, 0, Mode::Normal, 0.5f, 0.0f},
      {"an unscaled animator plays through a pause", 1, 0, Mode::UnscaledTime, 0.25f, 0.5f},
  };
  for (const auto& c : cases) {
    // Speed, mode and time scale are all set anew in each case, because the animator and the
    // clocks keep them from one case to the next.
    SCOPED_TRACE(c.name);
    animator->SetSpeed(c.speed);
    animator->SetUpdateMode(c.mode);
    world().Clocks().SetTimeScale(c.timeScale);
    animator->Play("Open");
    RunFor(c.seconds);
    EXPECT_NEAR(animator->NormalizedTime(), c.normalized, 1e-3f);
  }
  EXPECT_THROW(animator->SetSpeed(-1), std::invalid_argument);
}

TEST_F(AnimatorTest, TransitionsFollowParametersAndTriggersAreConsumed) {
  // The transition to "Hit" names no source state, and it is taken here from "Idle".
  animator->SetTrigger("IsHit");
  RunFrames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Hit");
  EXPECT_FALSE(animator->IsTriggerSet("IsHit")) << "the transition used the trigger up";
  // "Hit" is 0.2 s long and its way back has an exit time but no condition, so playing past the
  // end is enough to leave it.
  RunFor(0.21f);
  EXPECT_EQ(animator->CurrentStateName(), "Idle") << "back after the exit time";

  // Ids are resolved once and then used in place of names.
  static const int kIsRun = Engine::Animator::StringToHash("IsRun");
  static const int kAttackMode = Engine::Animator::StringToHash("Attack mode");
  // The second name is put together at run time, so equal ids must come from the characters and
  // not from the address of a literal.
  EXPECT_EQ(kIsRun, Engine::Animator::StringToHash(std::string("Is") + "Run"));
  EXPECT_NE(kIsRun, Engine::Animator::StringToHash("IsDead"));
  animator->SetBool(kIsRun, true);
  // Set by id and read by name: both must lead to the same parameter.
  EXPECT_TRUE(animator->GetBool("IsRun"));
  RunFrames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Run");
  animator->SetInteger(kAttackMode, 1);
  EXPECT_EQ(animator->GetInteger("Attack mode"), 1);
  RunFrames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Attack");

  // Drops earlier messages, so the warnings checked below come from the three calls that follow.
  log().Clear();
  animator->SetBool("IsDead", true);
  animator->SetBool("IsHit", true);
  animator->Play("Missing");
  EXPECT_TRUE(log().Contains(Engine::LogLevel::Warning, "has no parameter \"IsDead\""));
  EXPECT_TRUE(log().Contains(Engine::LogLevel::Warning, "parameter \"IsHit\" is a Trigger, not a Bool"));
  EXPECT_TRUE(log().Contains(Engine::LogLevel::Warning, "has no state \"Missing\""));
  // The mistaken calls warn and do nothing else: the state is the one reached before them.
  EXPECT_EQ(animator->CurrentStateName(), "Attack");
}

TEST_F(AnimatorTest, AnAnimatorThatFoundNoTransitionLooksAgainWhenItsControllerGainsOne) {
  auto controller = std::make_shared<Engine::AnimatorController>("Grows");
  // The default of 1 makes "Go" true from the start. The missing transition is then all that holds
  // the animator in "A", and no parameter change can be what wakes it later.
  controller->AddParameter("Go", AnimatorParameterType::Bool, 1.0f)
      .AddState({.name = "A", .length = 1.0f, .loop = true})
      .AddState({.name = "B", .length = 1.0f, .loop = true});
  auto& grows = world().CreateObject("Grows").AddComponent<Engine::Animator>(controller);
  // Gives the animator frames in which it finds nothing to follow, so that a remembered "nothing
  // to do" would show up after the transition is added.
  RunFrames(3);
  EXPECT_EQ(grows.CurrentStateName(), "A");
  // The animator was given this same shared controller, so it has to notice a change made after it
  // started playing.
  controller->AddTransition({.from = "A", .to = "B", .conditions = {{"Go", AnimatorConditionMode::If}}});
  RunFrames(1);
  EXPECT_EQ(grows.CurrentStateName(), "B");
}

TEST_F(AnimatorTest, EventsReachListenersAndAThrowingReceiverStopsNoOne) {
  // Sits on the same object as the recorder, so one event goes to a receiver that throws, one that
  // records and a listener.
  struct Thrower : Engine::Component, Engine::AnimationEventReceiver {
    bool OnAnimationEvent(std::string_view) override { throw std::runtime_error("receiver failed"); }
  };
  animator->gameObject().AddComponent<Thrower>();
  int closed = 0;
  animator->AddEventListener("Closed", [&] { ++closed; });
  animator->Play("Close");
  // Passes all three events of "Close", so "Closed" has to arrive even after the deliveries of the
  // two earlier ones.
  RunFor(0.6f);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(recorder->calls.back(), "Closed");
  EXPECT_TRUE(log().Contains(Engine::LogLevel::Error, "receiver failed"));
}

TEST_F(AnimatorTest, AnEventNobodyReceivesIsLogged) {
  auto controller = std::make_shared<Engine::AnimatorController>("Lonely");
  // The recorder returns false for this name and no listener is added for it, so the event ends up
  // with no taker.
  controller->AddState({.name = "Only", .length = 0.1f, .events = {AnimationEvent::AtEnd("Unknown")}});
  animator->SetController(controller);
  RunFor(0.2f);
  EXPECT_TRUE(log().Contains(Engine::LogLevel::Warning, "nothing receives the animation event \"Unknown\""));
}

TEST_F(AnimatorTest, ReenablingStartsOverUnlessTheStateIsKept) {
  const struct {
    const char* name;
    bool keep;
    const char* state;
    bool isRun;
  } cases[] = {
      {"back to the default", false, "Idle", false},
      {"state kept", true, "Run", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the state and parameters left by the previous case, so each one starts from "Idle"
    // and enters "Run" by its own transition.
    animator->Rebind();
    animator->SetKeepStateOnDisable(c.keep);
    animator->SetBool("IsRun", true);
    RunFrames(1);
    ASSERT_EQ(animator->CurrentStateName(), "Run");
    animator->gameObject().SetActive(false);
    RunFrames(1);
    animator->gameObject().SetActive(true);
    // Checked before another frame runs, so the result is what enabling itself left and not a
    // transition taken afterwards. Without keeping, the parameter is reset as well; otherwise
    // "IsRun" would lead straight back to "Run".
    EXPECT_EQ(animator->CurrentStateName(), c.state);
    EXPECT_EQ(animator->GetBool("IsRun"), c.isRun);
  }
}

TEST_F(AnimatorTest, AnimatorsLeavingOrJoiningDuringTheFrameAdvanceOnceAFrameInTheOrderEnabled) {
  // Four animators, each half a frame before its "Step" event; the advances are told apart by the
  // order the events come in. The first one's event takes the second out and puts the third back at
  // the end while the system is walking them.
  std::vector<Engine::Animator*> animators{animator};
  for (int i = 1; i < 4; ++i)
    animators.push_back(&world().CreateObject("Popup").AddComponent<Engine::Animator>(PopupController()));
  std::vector<int> order;
  for (int i = 0; i < 4; ++i) {
    // Without this, being enabled again would start the state over, and the playback positions
    // checked below would be lost.
    animators[i]->SetKeepStateOnDisable(true);
    animators[i]->AddEventListener("Step", [&order, i] { order.push_back(i); });
  }
  bool shuffle = true;
  animators[0]->AddEventListener("Step", [&] {
    // Makes the shuffle happen on the first event alone; later rounds must run with a steady set
    // of animators.
    if (!std::exchange(shuffle, false)) return;
    // Two ways of leaving are covered: the whole object goes inactive here, while the next
    // animator has just its component disabled and enabled again.
    animators[1]->gameObject().SetActive(false);
    animators[2]->SetEnabled(false);
    animators[2]->SetEnabled(true);
  });
  const auto stepAll = [&] {
    order.clear();
    // "Idle" lasts 1 s, so its normalized time equals seconds. Starting a quarter of a frame
    // before the event at 0.5 means that a single advance passes it and ends three quarters of a
    // frame beyond.
    for (auto* a : animators) a->Play("Idle", -1, 0.5f - 0.25f * Testing::kFrame);
  };

  stepAll();
  RunFrames(1);
  EXPECT_EQ(order, (std::vector<int>{0, 3})) << "one taken out is skipped, one put back waits a frame";
  // The one taken out no longer counts, while the one put back already does although it has not
  // advanced yet.
  EXPECT_EQ(world().System<Engine::AnimationSystem>().Count(), 3u);
  order.clear();
  RunFrames(1);
  EXPECT_EQ(order, (std::vector<int>{2})) << "the one put back advances once, from the next frame";
  const float oneFrame = Testing::kFrame;
  // Counted from the start at a quarter of a frame before 0.5, one advance gives +0.75 frames and
  // two give +1.75. The animator put back has had one, the first animator two.
  EXPECT_NEAR(animators[2]->NormalizedTime(), 0.5f + 0.75f * oneFrame, 1e-4f);
  EXPECT_NEAR(animators[0]->NormalizedTime(), 0.5f + 1.75f * oneFrame, 1e-4f);
  EXPECT_NEAR(animators[1]->NormalizedTime(), 0.5f - 0.25f * oneFrame, 1e-4f) << "a disabled one stays";

  animators[1]->gameObject().SetActive(true);
  // Puts all four just before the event again, since those that advanced are already past it and
  // would stay silent.
  stepAll();
  RunFrames(1);
  EXPECT_EQ(order, (std::vector<int>{0, 3, 2, 1})) << "the order they were last enabled in";
  EXPECT_EQ(world().System<Engine::AnimationSystem>().Count(), 4u);
}

TEST_F(AnimatorTest, ControllerMistakesAreRefusedWhenBuilt) {
  // Each transition has a single mistake, so the message can be tied to it. The first one, for
  // instance, has an exit time and would otherwise be refused for having neither that nor a
  // condition.
  const struct {
    const char* name;
    Engine::AnimatorTransition transition;
    const char* message;
  } cases[] = {
      {"unknown state",
       {.from = "Idle", .to = "Nowhere", .hasExitTime = true},
       "there is no state of that name (got \"Nowhere\")"},
      {"unknown parameter",
       {.to = "Idle", .conditions = {{"IsFlying", AnimatorConditionMode::If}}},
       "there is no parameter \"IsFlying\""},
      {"condition unfit for the type",
       {.to = "Idle", .conditions = {{"IsRun", AnimatorConditionMode::Greater, 1}}},
       "condition Greater does not suit the Bool parameter \"IsRun\""},
      {"neither condition nor exit time",
       {.from = "Idle", .to = "Idle"},
       "needs a condition or an exit time"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new controller for each case keeps a refused transition from influencing the next. It has
    // one Bool parameter and the state "Idle", which the transitions refer to correctly or not.
    Engine::AnimatorController controller;
    controller.AddParameter("IsRun", AnimatorParameterType::Bool).AddState({.name = "Idle"});
    EXPECT_THAT([&] { controller.AddTransition(c.transition); },
                testing::ThrowsMessage<std::invalid_argument>(testing::HasSubstr(c.message)));
  }
  Engine::AnimatorController controller;
  controller.AddState({.name = "Idle"});
  EXPECT_THROW(controller.AddState({.name = "Idle"}), std::invalid_argument);
  // The event lies at 2 s in a state that is 1 s long, so playback could never reach it.
  EXPECT_THROW(
      controller.AddState({.name = "Late", .length = 1, .events = {AnimationEvent::AtSeconds(2, "X")}}),
      std::invalid_argument);
}

}  // namespace
