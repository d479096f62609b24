/*
 * Exercises the building blocks for passing values and events around: delegates, shared values and
 * lists, signals and callback lists. The tests record calls in a local vector or counter, then
 * check who was called, in what order, and that removed listeners stay silent. Most need no world;
 * binding a signal to an object does, because the binding follows the object's active state.
 */
#include <gtest/gtest.h>

#include "platform/core/delegate.h"
#include "platform/shared/callback_list.h"
#include "platform/shared/shared_list.h"
#include "platform/shared/shared_value.h"
#include "platform/shared/signal_event.h"
#include "platform/shared/signal_listener.h"
#include "tests/support/engine_test.h"

namespace {

struct Counter {
  int hits = 0;
  void Hit() { ++hits; }
  // Has the same signature as Hit, so a comparison between the two differs in the function alone.
  void Other() {}
};

void FreeHandler() {}

TEST(DelegateTest, EqualityFollowsTargetAndFunction) {
  Counter a, b;
  using D = Engine::Delegate<void()>;
  EXPECT_TRUE(D::Bind<&Counter::Hit>(&a) == D::Bind<&Counter::Hit>(&a));
  EXPECT_FALSE(D::Bind<&Counter::Hit>(&a) == D::Bind<&Counter::Hit>(&b));
  EXPECT_FALSE(D::Bind<&Counter::Hit>(&a) == D::Bind<&Counter::Other>(&a));
  EXPECT_TRUE(D(&FreeHandler) == D(&FreeHandler));
  // A delegate made from a lambda equals its copies but not one made from another lambda. With an
  // identity pointer given, as below, the pointer decides and two separate lambdas compare equal.
  D lambda([] {});
  D copy = lambda;
  EXPECT_TRUE(lambda == copy);
  EXPECT_FALSE(lambda == D([] {}));
  int identity = 0;
  EXPECT_TRUE(D(&identity, [] {}) == D(&identity, [] {}));
  // Binds and calls in one statement. The comparisons above invoke nothing, so the count is 1.
  D::Bind<&Counter::Hit> (&a)();
  EXPECT_EQ(a.hits, 1);
}

TEST(SharedValueTest, EveryAssignmentNotifiesEvenWithoutAChange) {
  Engine::SharedBool flag;
  std::vector<bool> seen;
  Engine::SharedBool::Listener listener([&](const bool& v) { seen.push_back(v); });
  flag.AddListener(listener);
  flag.SetValue(false);
  flag.SetValue(true);
  flag.RemoveListener(listener);
  // After the removal the value still changes, but nobody hears of it.
  flag.SetValue(false);
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
  EXPECT_FALSE(flag.Value());
}

class Recorder : public Engine::ISignalListener<void> {
 public:
  Recorder(std::vector<std::string>& j, std::string n) : journal(j), name(std::move(n)) {}
  void OnSignalRaised() override { journal.push_back(name); }
  std::vector<std::string>& journal;
  std::string name;
};

TEST(SignalEventTest, ListenersNewestFirstThenCallbacksNewestFirst) {
  Engine::SignalEvent<> signal;
  std::vector<std::string> journal;
  Recorder first(journal, "listener 1"), second(journal, "listener 2");
  // Listeners and callbacks are registered alternately, so the result shows that the two kinds run
  // as separate groups and not in one common order.
  signal.AddCallback([&] { journal.push_back("callback 1"); });
  signal.RegisterListener(&first);
  signal.AddCallback([&] { journal.push_back("callback 2"); });
  signal.RegisterListener(&second);
  signal.Raise();
  EXPECT_EQ(journal, (std::vector<std::string>{"listener 2", "listener 1", "callback 2", "callback 1"}));
}

TEST(SignalEventTest, AListenerMayUnregisterItselfWhileRaised) {
  Engine::SignalEvent<float> signal;
  struct Once : Engine::ISignalListener<float> {
    Engine::SignalEvent<float>* source = nullptr;
    int calls = 0;
    void OnSignalRaised(const float&) override {
      ++calls;
      source->UnregisterListener(this);
    }
  } a, b;
  a.source = b.source = &signal;
  signal.RegisterListener(&a);
  signal.RegisterListener(&b);
  signal.Raise(1.0f);
  signal.Raise(2.0f);
  // Both are called by the first Raise() although each removes itself during it, so the walk must
  // not lose a listener when the one before it leaves. The second Raise() finds nobody.
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(b.calls, 1);
}

class SignalListenerTest : public Testing::EngineTest {};

TEST_F(SignalListenerTest, BindingLastsWhileTheObjectIsActive) {
  auto signal = std::make_shared<Engine::SignalEvent<bool>>();
  int calls = 0;
  auto& object = world().CreateObject("Listener");
  // True adds 1 and false adds 10, so the sum tells which calls arrived: 1 while active, nothing
  // while inactive, 10 after reactivation and nothing after destruction make 11.
  Engine::BindSignal(object, signal, [&](const bool& v) { calls += v ? 1 : 10; });
  signal->Raise(true);
  object.SetActive(false);
  signal->Raise(true);
  object.SetActive(true);
  signal->Raise(false);
  world().DestroyImmediate(object);
  signal->Raise(true);
  EXPECT_EQ(calls, 11);
  // Destroying the object also takes its listener off the signal, which lives on through the
  // shared pointer.
  EXPECT_EQ(signal->ListenerCount(), 0u);
}

TEST(SharedListTest, AddClearCountIndexAndCopy) {
  Engine::SharedList<int> list;
  list.Add(3);
  list.Add(4);
  EXPECT_EQ(list.Count(), 2u);
  EXPECT_EQ(list[1], 4);
  auto copy = list.ToArray();
  list.Clear();
  // The copy is independent of the list and survives Clear().
  EXPECT_EQ(copy.size(), 2u);
  EXPECT_EQ(list.Count(), 0u);
  EXPECT_THROW((void)list[0], std::out_of_range);
}

TEST(CallbackListTest, InvokesInOrderAndRemovesByValue) {
  Engine::CallbackList<int> list;
  std::vector<int> seen;
  // Kept in a variable because removal needs a value equal to the one that was added.
  Engine::CallbackList<int>::Callback doubled([&](int v) { seen.push_back(v * 2); });
  list.AddListener([&](int v) { seen.push_back(v); });
  list.AddListener(doubled);
  list.Invoke(1);
  list.RemoveListener(doubled);
  list.Invoke(5);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 5}));
}

}  // namespace
