/*
 * Checks that UIEventSystem raises events on the DynamicEventManager table under a key made of a
 * fixed prefix, the full name of the view type and the event key. The first test listens on the
 * bus under the literal key and raises through the view type; the second subscribes through the
 * view type and raises from outside it.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "framework/events/ui_event_system.h"
#include "tests/support/engine_test.h"

namespace Quillon::TestViews {
// Needs no members: it is used as a template argument, and its qualified name, with dots for `::`,
// ends up in the key.
struct SettingsView {};
}  // namespace Quillon::TestViews

namespace {

using Tessel::UIEventSystem;
using Tessel::EventBus::AnyValue;
using Tessel::EventBus::AnyValues;
using View = Quillon::TestViews::SettingsView;

class UIEventSystemTest : public Testing::EngineTest {};

TEST_F(UIEventSystemTest, KeysArePrefixedWithTheFullNameOfTheViewFamily) {
  const struct {
    const char* name;
    Tessel::EventBus::EventKey key;
    const char* busKey;
  } cases[] = {
      {"string key", "Open", "UIVM_SWITCHER_Quillon.TestViews.SettingsView_Open"},
      {"enumeration key", PopupsEnum::OpenWinPopup,
       "UIVM_SWITCHER_Quillon.TestViews.SettingsView_OpenWinPopup"},
      {"empty key", "", "UIVM_SWITCHER_Quillon.TestViews.SettingsView_"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UIEventSystem::Key<View>(c.key), c.busKey);
    std::vector<int> values;
    int arrays = 0;
    auto single = DynamicEventManager::Add(
        c.busKey, [&](const AnyValue& v) { values.push_back(std::any_cast<int>(v)); });
    auto array =
        DynamicEventManager::Add(c.busKey, [&](const AnyValues& v) { arrays += static_cast<int>(v.size()); });
    // The payload type picks the handler: AnyValue(5) reaches the first, and AnyValues{1, 2} the
    // second, which adds its size of 2.
    UIEventSystem::InvokeEvent<View>(c.key, AnyValue(5));
    UIEventSystem::InvokeEvent<View>(c.key, AnyValues{1, 2});
    EventManager::Invoke(c.busKey);  // another table: reaches neither
    EXPECT_EQ(values, std::vector<int>{5});
    EXPECT_EQ(arrays, 2);
    single.Invoke();
    array.Invoke();
  }
}

TEST_F(UIEventSystemTest, ViewFamiliesHaveKeySpacesOfTheirOwn) {
  int calls = 0;
  UIEventSystem::ArgHandler handler([&](const AnyValue&) { ++calls; });
  UIEventSystem::AddEvent<View>("Open", handler);
  // Neither raise may arrive: the first key lacks the prefix and the second carries the name of
  // another type.
  DynamicEventManager::Invoke("Open", AnyValue(1));
  UIEventSystem::InvokeEvent<int>("Open", AnyValue(1));
  EXPECT_EQ(calls, 0);
  UIEventSystem::InvokeEvent<View>("Open", AnyValue(1));
  // Removal is given the same handler object that was added, so the raise after it leaves the
  // count at 1.
  UIEventSystem::RemoveEvent<View>("Open", handler);
  UIEventSystem::InvokeEvent<View>("Open", AnyValue(1));
  EXPECT_EQ(calls, 1);
}

}  // namespace
