/*
 * Pins down the contract of the static event bus: how keys compare, which table a raise reaches,
 * in what order handlers run and how subscriptions end. Add stores a handler in the list of its
 * key and hands back a token; Invoke walks that list by position; Remove or the token takes one
 * entry out, and an EventDisposal gathers tokens to release them together. Subscriptions stay in
 * place until they are removed, also across the cases of one test. Many tests let handlers write
 * into a journal and compare it after each raise.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/events/event_manager.h"
#include "framework/events/void.h"
#include "tests/support/engine_test.h"

namespace {

using Handler = EventManager::Handler;
using Journal = std::vector<std::string>;

class EventManagerTest : public Testing::EngineTest {
 protected:
  Journal journal;
  /// A handler that writes `name` into the journal.
  Handler Note(std::string name) {
    // Each call makes a handler with an identity of its own, so two handlers noting the same name
    // are not equal to Remove; keep the handler or its token to unsubscribe it.
    return Handler([this, name] { journal.push_back(name); });
  }
  // Empties the journal while reading it, so each expectation covers the raises since the last
  // Take().
  Journal Take() { return std::exchange(journal, {}); }
};

TEST_F(EventManagerTest, AKeyIsTheNameOfTheStringOrTheEnumerationConstant) {
  // Keys are compared as text, with case. Restart and EndGame share a position in their
  // enumerations, yet differ as keys; 42 has no constant in CameraEM, so its digits become the
  // key.
  const struct {
    const char* name;
    Tessel::EventBus::EventKey subscribed;
    Tessel::EventBus::EventKey raised;
    bool reached;
  } cases[] = {
      {"enumeration, then string", MainEnumEvent::Restart, "Restart", true},
      {"string, then enumeration", "Restart", MainEnumEvent::Restart, true},
      {"same name in another enumeration", MainEnumEvent::Clear, MainEvents::Clear, true},
      {"names differ in case", MainEnumEvent::Clear, "clear", false},
      {"same value, other name", MainEnumEvent::Restart, GameStatesEM::EndGame, false},
      {"similar names", MainEnumEvent::Pause, GameStatesEM::Paused, false},
      {"value outside the enumeration stands for its number", static_cast<CameraEM>(42), "42", true},
      {"empty string", "", "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int calls = 0;
    auto token = EventManager::Add(c.subscribed, Handler([&] { ++calls; }));
    EventManager::Invoke(c.raised);
    EXPECT_EQ(calls, c.reached ? 1 : 0);
    // Several rows use the same key, and the handler refers to this iteration's counter, so the
    // subscription has to go before the next row.
    token.Invoke();
  }
}

TEST_F(EventManagerTest, EnumerationsKeepTheirConstantsInOrder) {
  // Stored data and other games write these constants as numbers.
  auto names = [](auto all) { return std::vector<std::string>(all.begin(), all.end()); };
  const struct {
    const char* name;
    std::vector<std::string> constants;
    std::vector<std::string> expected;
  } cases[] = {
      {"MainEnumEvent",
       names(Engine::EnumNames<MainEnumEvent>()),
       {"NextLevel", "Restart", "Win", "Fail", "Pause", "Clear", "PrepareLevel", "PreparePlayer",
        "PrepareGame", "GeneratePlayer", "SetFinishPoint"}},
      {"GameStatesEM",
       names(Engine::EnumNames<GameStatesEM>()),
       {"Paused", "EndGame", "StartGame", "OnWin", "OnFail"}},
      {"PopupsEnum",
       names(Engine::EnumNames<PopupsEnum>()),
       {"OpenStartGame", "OpenLosePopup", "OpenWinPopup"}},
      {"GenerateEnumEM", names(Engine::EnumNames<GenerateEnumEM>()), {"Generate", "Update", "SetPlayer"}},
      {"CameraEM", names(Engine::EnumNames<CameraEM>()), {"StopShake", "StartShake"}},
      {"MainEvents",
       names(Engine::EnumNames<MainEvents>()),
       {"Clear", "PreparePlayer", "PrepareLevel", "PrepareGame", "GameStarted", "GameEnded"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.constants, c.expected);
  }
}

TEST_F(EventManagerTest, ConstantsOfOneNameInSeveralEnumerationsShareOneEvent) {
  EventManager::Add(MainEnumEvent::Clear, Note("MainEnumEvent.Clear"));
  EventManager::Add(MainEvents::Clear, Note("MainEvents.Clear"));
  EventManager::Add(MainEnumEvent::PrepareGame, Note("PrepareGame"));
  EventManager::Invoke("Clear");
  EXPECT_EQ(Take(), (Journal{"MainEnumEvent.Clear", "MainEvents.Clear"}));
  EventManager::Invoke(MainEvents::PrepareGame);
  EXPECT_EQ(Take(), (Journal{"PrepareGame"}));
}

TEST_F(EventManagerTest, HandlersRunInSubscriptionOrderAndOnceForEverySubscription) {
  auto a = Note("a");
  EventManager::Add("X", a);
  EventManager::Add("X", Note("b"));
  // The same handler twice means two entries: the list is a, b, a, and the removal below leaves b,
  // a.
  EventManager::Add("X", a);
  EventManager::Invoke("X");
  EXPECT_EQ(Take(), (Journal{"a", "b", "a"}));

  EventManager::Remove("X", a);  // the first equal one
  EventManager::Invoke("X");
  EXPECT_EQ(Take(), (Journal{"b", "a"}));

  EventManager::Remove("X", Note("a"));  // same code, other identity: not subscribed
  EventManager::Remove("Never", a);
  EventManager::Invoke("Never");
  EventManager::Invoke("X");
  EXPECT_EQ(Take(), (Journal{"b", "a"}));
}

// Target for bound member functions: two instances share the function, so the target decides which
// entry goes.
struct Counter {
  int hits = 0;
  void Hit() { ++hits; }
};

TEST_F(EventManagerTest, RemoveTakesOutTheHandlerOfTheSameFunctionAndTarget) {
  Counter first, second;
  EventManager::Add(GameStatesEM::StartGame, Handler::Bind<&Counter::Hit>(&first));
  EventManager::Add(GameStatesEM::StartGame, Handler::Bind<&Counter::Hit>(&second));
  EventManager::Remove("StartGame", Handler::Bind<&Counter::Hit>(&first));
  EventManager::Invoke(GameStatesEM::StartGame);
  EXPECT_EQ(first.hits, 0);
  EXPECT_EQ(second.hits, 1);
}

TEST_F(EventManagerTest, ALambdaHandlerIsRemovedByItsCopiesAndNotByAnotherMadeFromTheSameLambda) {
  // A lambda of one reference is held inside the handler; one that carries a string is boxed.
  int hits = 0;
  const auto small = [&hits] { ++hits; };
  const auto large = [&hits, text = std::string(64, 'x')] { hits += static_cast<int>(text.size()); };
  const Handler a(small), b(small), c(large), d(large);
  // Equality follows identity, which a copy keeps and each construction from a lambda makes anew;
  // a and b differ although their code and captures are the same.
  EXPECT_TRUE(a == Handler(a));
  EXPECT_FALSE(a == b);
  EXPECT_FALSE(c == d);
  for (const Handler& handler : {a, b, c, d}) EventManager::Add("Y", handler);
  EventManager::Remove("Y", a);
  EventManager::Remove("Y", c);
  EventManager::Invoke("Y");
  EXPECT_EQ(hits, 1 + 64) << "b and d are left";

  // The copies of a mutable lambda's handler share its one state.
  int last = 0;
  // n lives in shared state: the first call sets last to 1 and the call through the copy sets it
  // to 2. With a state per copy, last would stay at 1.
  const Handler counter([&last, n = 0]() mutable { last = ++n; });
  const Handler copy = counter;
  counter();
  copy();
  EXPECT_EQ(last, 2);
}

TEST_F(EventManagerTest, NothingHappensOnTablesThatWereNeverUsed) {
  EventManager::Invoke("X");
  EventManager::Invoke("X", Tessel::EventBus::AnyValues{1});
  EventManager::Invoke<int>("X", 1);
  DynamicEventManager::Invoke("X", std::any(1));
  DynamicEventManager::Invoke("X", Tessel::EventBus::AnyValues{});
  EventManager::Remove("X", Note("a"));
  EventManager::Remove<int>("X", EventManager::TypedHandler<int>([](const int&) {}));
  DynamicEventManager::Remove("X", DynamicEventManager::ArgHandler([](const std::any&) {}));
  EXPECT_TRUE(journal.empty());
  ExpectNoErrors();
}

/// Three handlers a, b, c on one key (a key of their own per case); each case gives what a and b do
/// when called.
struct ReentrantBus {
  Journal journal;
  DisposeContainer a, b, c;
  // Counts the calls of an action that adds handlers or raises again, so that it acts on the first
  // call alone. Without it the nested raise would repeat itself without end, and each further
  // raise would add more handlers.
  int nested = 0;
  std::string key;
  void Raise() { EventManager::Invoke(key); }
};

TEST_F(EventManagerTest, ARaiseWalksTheLiveList) {
  using Action = void (*)(ReentrantBus&);
  // The walk goes by position and checks the current length at each step. When a at 0 removes
  // itself, b moves to 0 and the walk goes on at 1 with c. When b at 1 removes a, c moves to 1 and
  // the walk goes on at 2, past the end. The second raise shows the list as the first left it.
  const struct {
    const char* name;
    Action onA;
    Action onB;
    Journal firstRaise;
    Journal secondRaise;
  } cases[] = {
      {"a removes itself: b moves into its place and is passed over",
       [](ReentrantBus& bus) { bus.a.Invoke(); },
       nullptr,
       {"a", "c"},
       {"b", "c"}},
      {"b removes a, before it: c is passed over",
       nullptr,
       [](ReentrantBus& bus) { bus.a.Invoke(); },
       {"a", "b"},
       {"b", "c"}},
      {"a removes c, after it: c is not called",
       [](ReentrantBus& bus) { bus.c.Invoke(); },
       nullptr,
       {"a", "b"},
       {"a", "b"}},
      {"a adds d: d is called in the same raise",
       [](ReentrantBus& bus) {
         if (bus.nested++ == 0) EventManager::Add(bus.key, Handler([&bus] { bus.journal.push_back("d"); }));
       },
       nullptr,
       {"a", "b", "c", "d"},
       {"a", "b", "c", "d"}},
      {"a adds so many that the list moves: the walk follows it",
       [](ReentrantBus& bus) {
         // A list that grows from three to eleven entries can move to new storage, so the walk
         // must not keep a pointer or iterator across a call.
         if (bus.nested++ == 0)
           for (int i = 0; i < 8; ++i)
             EventManager::Add(bus.key, Handler([&bus] { bus.journal.push_back("e"); }));
       },
       nullptr,
       {"a", "b", "c", "e", "e", "e", "e", "e", "e", "e", "e"},
       {"a", "b", "c", "e", "e", "e", "e", "e", "e", "e", "e"}},
      {"a subscribes many other keys: the walk goes on over the same list",
       [](ReentrantBus& bus) {
         // A hundred new keys make the container of lists grow during the walk; the list being
         // walked has to stay valid while that happens.
         if (bus.nested++ == 0)
           for (int i = 0; i < 100; ++i) EventManager::Add(bus.key + std::to_string(i), Handler([] {}));
       },
       nullptr,
       {"a", "b", "c"},
       {"a", "b", "c"}},
      {"a raises the key again: the inner raise completes first",
       [](ReentrantBus& bus) {
         // The outer raise notes a, the inner one a, b, c, and then the outer goes on with b, c.
         if (bus.nested++ == 0) bus.Raise();
       },
       nullptr,
       {"a", "a", "b", "c", "b", "c"},
       {"a", "b", "c"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReentrantBus bus;
    // The handlers stay subscribed after the iteration and refer to its bus, so each case needs a
    // key of its own that is not raised again later. Case names therefore have to differ.
    bus.key = c.name;
    auto handler = [&bus](const char* name, Action action) {
      return Handler([&bus, name, action] {
        bus.journal.push_back(name);
        if (action != nullptr) action(bus);
      });
    };
    bus.a = EventManager::Add(bus.key, handler("a", c.onA));
    bus.b = EventManager::Add(bus.key, handler("b", c.onB));
    bus.c = EventManager::Add(bus.key, handler("c", nullptr));
    bus.Raise();
    EXPECT_EQ(std::exchange(bus.journal, {}), c.firstRaise);
    bus.Raise();
    EXPECT_EQ(bus.journal, c.secondRaise);
  }
}

TEST_F(EventManagerTest, AHandlerThatRemovesItselfKeepsRunningOnItsOwnState) {
  // The list holds the only copy of this handler: removing it during its own call must not free the
  // state it is still using.
  int identity = 0;
  std::string seen;
  // The first argument is the handler's identity. The handler made inside has another lambda but
  // the same identity, so Remove finds this entry.
  EventManager::Add("X", Handler(&identity, [&identity, &seen, text = std::string(64, 'x')] {
                      EventManager::Remove("X", Handler(&identity, [] {}));
                      seen = text;
                    }));
  EventManager::Invoke("X");
  EventManager::Invoke("X");
  EXPECT_EQ(seen, std::string(64, 'x'));
}

TEST_F(EventManagerTest, AnErrorOfAHandlerReachesTheRaiserAndEndsTheRaise) {
  EventManager::Add("X", Note("a"));
  EventManager::Add("X", Handler([] { throw std::runtime_error("handler failed"); }));
  EventManager::Add("X", Note("c"));
  EXPECT_THROW(EventManager::Invoke("X"), std::runtime_error);
  EXPECT_EQ(Take(), (Journal{"a"}));
}

TEST_F(EventManagerTest, AnEmptyFunctionIsSkippedAndTheHandlersAfterItRun) {
  EventManager::Add("X", Note("a"));
  // Calling an empty std::function throws std::bad_function_call, so the bus has to pass over it;
  // otherwise c would not run.
  EventManager::Add("X", Handler(std::function<void()>()));
  EventManager::Add<int>("X", std::function<void(const int&)>());
  EventManager::Add("X", Note("c"));
  EXPECT_NO_THROW(EventManager::Invoke("X"));
  EXPECT_NO_THROW(EventManager::Invoke<int>("X", 1));
  EXPECT_EQ(Take(), (Journal{"a", "c"}));
}

// Related payload types: a Derived* converts to a Base*, yet each pointer type has a table of its
// own.
struct Base {};
struct Derived : Base {};

TEST_F(EventManagerTest, TheTablesAreSeparate) {
  using namespace Tessel::EventBus;
  struct Table {
    const char* name;
    std::function<DisposeContainer(int&)> subscribe;
    std::function<void()> raise;
  };
  Derived derived;
  const Table tables[] = {
      {"no argument", [](int& hits) { return EventManager::Add("X", Handler([&hits] { ++hits; })); },
       [] { EventManager::Invoke("X"); }},
      {"argument array",
       [](int& hits) {
         return EventManager::Add("X", EventManager::ArgsHandler([&hits](const AnyValues&) { ++hits; }));
       },
       [] { EventManager::Invoke("X", AnyValues{}); }},
      {"typed int", [](int& hits) { return EventManager::Add<int>("X", [&hits](const int&) { ++hits; }); },
       [] { EventManager::Invoke<int>("X", 1); }},
      {"typed bool", [](int& hits) { return EventManager::Add<bool>("X", [&hits](const bool&) { ++hits; }); },
       [] { EventManager::Invoke<bool>("X", true); }},
      {"typed Void",
       [](int& hits) {
         return EventManager::Add<Tessel::Void>("X", [&hits](const Tessel::Void&) { ++hits; });
       },
       [] { EventManager::Invoke<Tessel::Void>("X", {}); }},
      {"typed Base*",
       [](int& hits) { return EventManager::Add<Base*>("X", [&hits](Base* const&) { ++hits; }); },
       [&derived] { EventManager::Invoke<Base*>("X", &derived); }},
      {"typed Derived*",
       [](int& hits) { return EventManager::Add<Derived*>("X", [&hits](Derived* const&) { ++hits; }); },
       [&derived] { EventManager::Invoke<Derived*>("X", &derived); }},
      {"dynamic value",
       [](int& hits) { return DynamicEventManager::Add("X", [&hits](const AnyValue&) { ++hits; }); },
       [] { DynamicEventManager::Invoke("X", AnyValue(1)); }},
      {"dynamic array",
       [](int& hits) { return DynamicEventManager::Add("X", [&hits](const AnyValues&) { ++hits; }); },
       [] { DynamicEventManager::Invoke("X", AnyValues{1}); }},
  };
  constexpr std::size_t count = std::size(tables);
  int hits[count] = {};
  // The returned tokens are dropped here, which leaves the handlers subscribed: a token acts when
  // invoked, not when it goes away.
  for (std::size_t i = 0; i < count; ++i) tables[i].subscribe(hits[i]);
  for (std::size_t raised = 0; raised < count; ++raised) {
    SCOPED_TRACE(std::string("raised in ") + tables[raised].name);
    std::fill(std::begin(hits), std::end(hits), 0);
    tables[raised].raise();
    // With nine tables this makes 81 checks: for each raise one counter is 1 and the other eight
    // are 0.
    for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(hits[i], i == raised ? 1 : 0) << tables[i].name;
  }
}

TEST_F(EventManagerTest, HandlersReceiveThePayloadAsRaised) {
  using namespace Tessel::EventBus;
  // Compared by address below: both array handlers receive this very object, not a copy, so a
  // handler that keeps the pointer depends on the raiser's object living on.
  const AnyValues values{std::string("text"), 7, 2.5f};
  const AnyValues* arrayGiven = nullptr;
  const AnyValues* dynamicArrayGiven = nullptr;
  int typed = 0;
  std::string dynamicText;
  EventManager::Add("P", EventManager::ArgsHandler([&](const AnyValues& v) { arrayGiven = &v; }));
  EventManager::Add<int>(MainEnumEvent::PreparePlayer, [&](const int& v) { typed = v; });
  // std::any_cast throws std::bad_any_cast unless the value holds exactly a std::string, so the
  // raise has to wrap one explicitly instead of a literal.
  DynamicEventManager::Add("P", [&](const AnyValue& v) { dynamicText = std::any_cast<std::string>(v); });
  DynamicEventManager::Add("P", [&](const AnyValues& v) { dynamicArrayGiven = &v; });

  EventManager::Invoke("P", values);
  EventManager::Invoke<int>("PreparePlayer", 12);
  DynamicEventManager::Invoke("P", AnyValue(std::string("open")));
  DynamicEventManager::Invoke("P", values);

  EXPECT_EQ(arrayGiven, &values);
  EXPECT_EQ(dynamicArrayGiven, &values);
  EXPECT_EQ(typed, 12);
  EXPECT_EQ(dynamicText, "open");
}

TEST_F(EventManagerTest, ATokenRemovesExactlyItsOwnSubscriptionOnce) {
  auto a = Note("a");
  auto first = EventManager::Add("X", a);
  auto second = EventManager::Add("X", a);
  auto other = EventManager::Add("X", Note("b"));
  // Copies share one state, so invoking the copy spends first as well, while second, a token for
  // an equal handler, stays live.
  DisposeContainer copy = first;
  copy.Invoke();
  EXPECT_FALSE(first.IsLive());
  EXPECT_TRUE(second.IsLive());
  EventManager::Invoke("X");
  EXPECT_EQ(Take(), (Journal{"a", "b"}));

  // A spent token stays spent, whichever copy is invoked, even once the handler is subscribed again.
  EventManager::Add("X", a);
  // The list is now a, b, a; a spent token that searched for an equal handler again would take one
  // of them out.
  first.Invoke();
  copy.Invoke();
  EventManager::Invoke("X");
  EXPECT_EQ(Take(), (Journal{"a", "b", "a"}));

  // A typed token removes from the typed table only.
  auto typed = EventManager::Add<bool>("X", [this](const bool&) { journal.push_back("typed"); });
  typed.Invoke();
  EventManager::Invoke<bool>("X", true);
  EventManager::Invoke("X");
  EXPECT_EQ(Take(), (Journal{"a", "b", "a"}));

  DisposeContainer empty;
  empty.Invoke();
  EXPECT_FALSE(empty.IsLive());
  EXPECT_FALSE(DisposeContainer(std::function<void()>()).IsLive());
}

TEST_F(EventManagerTest, ATokenActsOnceEvenWhenItsActionReachesItAgain) {
  int runs = 0;
  // The action holds the token weakly, as a strong pointer inside the token's own action would
  // keep both alive. The token has to count as spent before its action runs, or the inner Invoke()
  // would recurse.
  auto holder = std::make_shared<DisposeContainer>();
  *holder = DisposeContainer([&runs, weak = std::weak_ptr(holder)] {
    ++runs;
    if (auto self = weak.lock()) self->Invoke();
  });
  holder->Invoke();
  holder->Invoke();
  EXPECT_EQ(runs, 1);
}

TEST_F(EventManagerTest, ADisposalReleasesInOrderOnceAndCanBeReused) {
  EventDisposal disposal;
  auto noting = [this](std::string name) {
    return DisposeContainer([this, name] { journal.push_back(name); });
  };
  noting("1").AddTo(disposal);
  // The free function form does the same as the member and returns a token that shares its state
  // with the one in the disposal.
  auto second = Tessel::EventBus::Events::Dispose::EventDisposalExtension::AddTo(noting("2"), disposal);
  noting("3").AddTo(disposal);
  EXPECT_TRUE(second.IsLive());
  disposal.Dispose();
  EXPECT_EQ(Take(), (Journal{"1", "2", "3"}));
  EXPECT_FALSE(second.IsLive());  // the returned token is the one the disposal held
  EXPECT_EQ(disposal.Count(), 0u);
  disposal.Dispose();
  EXPECT_TRUE(journal.empty());

  // Reused: it collects again, also tokens added while it releases.
  DisposeContainer([this, &disposal, noting] {
    // Releasing runs this action, which adds a token to the disposal being released. The same
    // Dispose() call has to release that one too, so it cannot stop at the tokens it held at the
    // start.
    journal.push_back("4");
    noting("added while releasing").AddTo(disposal);
  }).AddTo(disposal);
  disposal.Dispose();
  EXPECT_EQ(Take(), (Journal{"4", "added while releasing"}));
}

TEST_F(EventManagerTest, ADisposalReleasesWhatItHoldsWhenItGoes) {
  {
    EventDisposal disposal;
    EventManager::Add(MainEnumEvent::Win, Note("win")).AddTo(disposal);
    // Moving hands the subscription over without ending it, so the raise below still arrives.
    // movedTo then releases it when the block ends.
    EventDisposal movedTo = std::move(disposal);
    EventManager::Invoke(MainEnumEvent::Win);
    EXPECT_EQ(Take(), (Journal{"win"}));
  }
  EventManager::Invoke(MainEnumEvent::Win);
  EXPECT_TRUE(journal.empty());
}

}  // namespace
