/*
 * Checks the components that tie game objects to the static event bus. Listeners are subscribed
 * while their object is active and drop out when it is deactivated or destroyed; senders turn a
 * Send() call into a raise of their key. Handlers write into the fixture's journal, so its length
 * or contents show what was reached. The key alone does not decide this: sender and listener must
 * also use the same table, such as the one without arguments or the one for bool.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/events/event_listeners.h"
#include "framework/events/event_senders.h"
#include "tests/support/engine_test.h"

namespace {

using namespace Tessel::EventBus::Listeners;
using namespace Tessel::EventBus::Senders;
using Journal = std::vector<std::string>;

class EventComponentsTest : public Testing::EngineTest {
 protected:
  Journal journal;
};

TEST_F(EventComponentsTest, ListenersAreSubscribedExactlyWhileEnabled) {
  const struct {
    const char* name;
    // attach puts one listener on the object and raise uses the bus directly, so a listener is
    // tested without any sender.
    std::function<void(Engine::GameObject&, Journal&)> attach;
    std::function<void()> raise;
  } cases[] = {
      {"MainEventListener",
       [](Engine::GameObject& o, Journal& j) {
         o.AddComponent<MainEventListener>(MainEnumEvent::Win).Callback().AddListener([&j] {
           j.push_back("win");
         });
       },
       [] { EventManager::Invoke("Win"); }},
      {"CompositeCustomVoidListener",
       [](Engine::GameObject& o, Journal& j) {
         // The vector is built with one record, whose callback gets its listener after the
         // component has been added; a listener attached that late still has to be called.
         auto& listener =
             o.AddComponent<CompositeCustomVoidListener>(std::vector<EventRecord>(1, {"Opened", {}}));
         listener.Events()[0].callback.AddListener([&j] { j.push_back("opened"); });
       },
       [] { EventManager::Invoke("Opened"); }},
      {"CustomBoolListener",
       [](Engine::GameObject& o, Journal& j) {
         o.AddComponent<CustomBoolListener>("Flag").Callback().AddListener(
             [&j](bool v) { j.push_back(v ? "true" : "false"); });
       },
       [] { EventManager::Invoke<bool>("Flag", true); }},
      {"CustomIntListener",
       [](Engine::GameObject& o, Journal& j) {
         o.AddComponent<CustomIntListener>("Count").Callback().AddListener(
             [&j](int v) { j.push_back(std::to_string(v)); });
       },
       [] { EventManager::Invoke<int>("Count", 7); }},
      {"CustomVoidListener",
       [](Engine::GameObject& o, Journal& j) {
         o.AddComponent<CustomVoidListener>("Tick").Callback().AddListener(
             [&j](Tessel::Void) { j.push_back("tick"); });
       },
       [] { EventManager::Invoke<Tessel::Void>("Tick", {}); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    auto& object = world().CreateObject(c.name);
    c.attach(object, journal);
    c.raise();
    // The size goes 1, 1, 2, 2 over the four raises: heard, inactive, active again, destroyed. A
    // second subscription left over from the first activation would give 3 at the third raise.
    EXPECT_EQ(journal.size(), 1u);
    object.SetActive(false);
    c.raise();
    EXPECT_EQ(journal.size(), 1u);
    object.SetActive(true);  // subscribes anew, once
    c.raise();
    EXPECT_EQ(journal.size(), 2u);
    world().Destroy(object);
    // The frame lets the destruction complete before the last raise.
    RunFrames(1);
    c.raise();
    EXPECT_EQ(journal.size(), 2u);
  }
  ExpectNoErrors();
}

TEST_F(EventComponentsTest, SendersRaiseTheirKeyInTheirTable) {
  for (const char* key : {"Restart", "Door", "Flag"}) {
    std::string k = key;
    // Each key gets a handler in three tables, so the journal text shows both which key and which
    // table a sender reached.
    EventManager::Add(key, EventManager::Handler([this, k] { journal.push_back("no-argument " + k); }));
    EventManager::Add<bool>(
        key, [this, k](const bool& v) { journal.push_back("bool " + k + (v ? " true" : " false")); });
    EventManager::Add<Tessel::Void>(key, [this, k](const Tessel::Void&) { journal.push_back("Void " + k); });
  }
  auto& object = world().CreateObject("Senders");
  auto& main = object.AddComponent<MainEventSender>(MainEnumEvent::Restart);
  // Despite its name this sender raises without an argument, so its counterpart is
  // CompositeCustomVoidListener and not CustomVoidListener, which the test above reaches with a
  // Tessel::Void payload.
  auto& door = object.AddComponent<CustomVoidSender>("Door");
  auto& flag = object.AddComponent<CustomBoolSender>("Flag");
  const struct {
    const char* name;
    std::function<void()> send;
    Journal reached;
  } cases[] = {
      {"MainEventSender", [&] { main.Send(); }, {"no-argument Restart"}},
      {"CustomVoidSender stays in the no-argument table", [&] { door.Send(); }, {"no-argument Door"}},
      {"CustomBoolSender.Send() sends the default flag", [&] { flag.Send(); }, {"bool Flag true"}},
      {"CustomBoolSender.Send(false)", [&] { flag.Send(false); }, {"bool Flag false"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    c.send();
    EXPECT_EQ(journal, c.reached);
  }
  EXPECT_TRUE(CustomBoolSender::DefaultFlag);
}

TEST_F(EventComponentsTest, ACompositeListenerCallsItsRecordsInArrayOrder) {
  auto& object = world().CreateObject("Composite");
  auto& listener = object.AddComponent<CompositeCustomVoidListener>(
      std::vector<EventRecord>{{"Door", {}}, {"Bell", {}}, {"Door", {}}});
  // The index is captured by value, because i is gone by the time the callbacks run. Two records
  // share the key Door, so one Send() calls 0 and 2 and leaves out Bell at 1.
  for (std::size_t i = 0; i < listener.Events().size(); ++i)
    listener.Events()[i].callback.AddListener(
        [this, i] { journal.push_back("record " + std::to_string(i)); });
  auto& sender = object.AddComponent<CustomVoidSender>("Door");
  sender.Send();
  EXPECT_EQ(journal, (Journal{"record 0", "record 2"}));
}

}  // namespace
