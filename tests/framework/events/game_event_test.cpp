/*
 * Exercises typed event assets and the components that listen to them and raise them. The first
 * tests drive an event directly with Probe listeners, which store each payload and can then run a
 * callback, so a test can alter the listener set from inside a raise. The component tests build
 * objects in the fixture's world and check that registration follows enabling, disabling and
 * destruction. In between, one table loads event and variable assets from JSON and checks their
 * concrete type and value.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/events/game_event.h"
#include "framework/events/game_event_components.h"
#include "tests/support/engine_test.h"

namespace {

using namespace Tessel::GameEvents;

/// A listener that notes its calls and may act on the event while it is being called.
struct Probe : IGameEventListener<int> {
  std::vector<int> items;
  std::function<void()> whenCalled;
  void OnEventInvoked(int item) override {
    // Stored before the callback runs, so a call still counts when the callback unregisters this
    // very probe.
    items.push_back(item);
    // An empty std::function throws when called, and probes without a callback leave it empty.
    if (whenCalled) whenCalled();
  }
};

class GameEventTest : public Testing::EngineTest {};

TEST_F(GameEventTest, TheSetHoldsEachListenerOnce) {
  IntEvent event;
  event.SetValue(4);
  Probe a, b;
  event.RegisterListener(&a);
  event.RegisterListener(&a);
  event.RegisterListener(&b);
  event.RegisterListener(nullptr);
  // The second `&a` and the null pointer add nothing, which leaves a and b.
  EXPECT_EQ(event.ListenerCount(), 2u);
  // Without an argument the raise carries the stored value 4; the later Invoke(9) carries its own
  // argument.
  event.Invoke();
  event.UnregisterListener(&b);
  event.UnregisterListener(&b);
  event.Invoke(9);
  EXPECT_EQ(a.items, (std::vector<int>{4, 9}));
  EXPECT_EQ(b.items, (std::vector<int>{4}));
}

TEST_F(GameEventTest, ChangingTheSetDuringARaiseIsSafe) {
  IntEvent event;
  Probe first, second, third, late;
  std::vector<Probe*> all{&first, &second, &third};
  for (Probe* p : all) event.RegisterListener(p);
  // Whichever listener is called first takes every listener out, itself included, and brings in `late`.
  for (Probe* p : all)
    p->whenCalled = [&] {
      for (Probe* q : all) event.UnregisterListener(q);
      event.RegisterListener(&late);
    };
  event.Invoke(1);
  // The total is compared, not a particular probe, so the test doesn't depend on which listener is
  // called first.
  std::size_t called = 0;
  for (Probe* p : all) called += p->items.size();
  EXPECT_EQ(called, 1u);
  EXPECT_TRUE(late.items.empty());
  EXPECT_EQ(event.ListenerCount(), 1u);
  EXPECT_TRUE(event.IsRegistered(&late));
  event.Invoke(2);
  EXPECT_EQ(late.items, (std::vector<int>{2}));
}

TEST_F(GameEventTest, AssetKindsLoadFromTheirTypeName) {
  // A reference dynamic_cast throws on the wrong asset type, so the value checks verify the type
  // too. VoidEvent has no value to read, hence the pointer cast.
  const struct {
    const char* json;
    std::function<void(Engine::Asset&)> check;
  } cases[] = {
      {R"({"$type": "BoolEvent", "_value": true})",
       [](Engine::Asset& a) { EXPECT_TRUE(dynamic_cast<BoolEvent&>(a).Value()); }},
      {R"({"$type": "IntEvent", "_value": 12})",
       [](Engine::Asset& a) { EXPECT_EQ(dynamic_cast<IntEvent&>(a).Value(), 12); }},
      {R"({"$type": "VoidEvent"})",
       [](Engine::Asset& a) { EXPECT_NE(dynamic_cast<VoidEvent*>(&a), nullptr); }},
      {R"({"$type": "FloatVariable", "Value": 2.5})",
       [](Engine::Asset& a) { EXPECT_FLOAT_EQ(dynamic_cast<FloatVariable&>(a).Value, 2.5f); }},
      {R"({"$type": "IntVariable", "Value": -3})",
       [](Engine::Asset& a) { EXPECT_EQ(dynamic_cast<IntVariable&>(a).Value, -3); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    auto asset = Engine::Assets::FromJson(Engine::ParseJson(c.json, "test"), "test");
    ASSERT_NE(asset, nullptr);
    c.check(*asset);
  }
}

TEST_F(GameEventTest, AListenerComponentIsRegisteredWhileEnabled) {
  auto event = std::make_shared<BoolEvent>();
  event->SetValue(true);
  std::vector<bool> responses;
  auto& object = world().CreateObject("Listener");
  auto& listener = object.AddComponent<BoolListener>(event);
  listener.Response().AddListener([&](bool v) { responses.push_back(v); });
  event->Invoke();
  listener.SetEnabled(false);
  // Falls while the listener is disabled; had it been heard, the responses would be true, false,
  // false.
  event->Invoke(false);
  listener.SetEnabled(true);
  event->Invoke(false);
  EXPECT_EQ(responses, (std::vector<bool>{true, false}));

  // Pointed at another asset while enabled: it still leaves the one it registered with.
  auto other = std::make_shared<BoolEvent>();
  listener.SetGameEvent(other);
  listener.SetEnabled(false);
  EXPECT_EQ(event->ListenerCount(), 0u);
  listener.SetEnabled(true);
  EXPECT_TRUE(other->IsRegistered(&listener));
  // `other` outlives the object, so destruction has to take the listener out of its set.
  world().DestroyImmediate(object);
  EXPECT_EQ(other->ListenerCount(), 0u);
}

TEST_F(GameEventTest, AListenerWithoutAnAssetRegistersNowhere) {
  auto& listener = world().CreateObject("Listener").AddComponent<IntListener>();
  listener.SetEnabled(false);
  listener.SetEnabled(true);
  EXPECT_FALSE(listener.GameEvent());
  ExpectNoErrors();
}

TEST_F(GameEventTest, AVoidSenderRaisesItsAsset) {
  auto event = std::make_shared<VoidEvent>();
  auto& object = world().CreateObject("Pair");
  int responses = 0;
  object.AddComponent<VoidListener>(event).Response().AddListener([&](Tessel::Void) { ++responses; });
  auto& sender = object.AddComponent<VoidSender>(event);
  sender.Send(Tessel::Void{});
  event->Invoke();
  // One response comes through the sender and one from raising the asset directly.
  EXPECT_EQ(responses, 2);

  auto& unset = object.AddComponent<VoidSender>();
  try {
    unset.Send(Tessel::Void{});
    ADD_FAILURE() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("no event asset is set"), std::string::npos) << e.what();
  }
}

}  // namespace
