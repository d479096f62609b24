#pragma once
// UIEventSystem: the dynamic tables in a key space of their own for user-interface view switching.
//
// Each operation is generic over a type T that names the view family and forwards to the matching
// DynamicEventManager operation under the key
//   "UIVM_SWITCHER_" + the namespace-qualified name of T ("Main.UI.SettingsView") + "_" + key
// where an enumeration key contributes its constant's name.

#include <string>
#include <utility>

#include "framework/events/event_manager.h"
#include "platform/core/type_name.h"

namespace Tessel {

class UIEventSystem {
 public:
  using ArgHandler = EventBus::DynamicEventManager::ArgHandler;
  using ArgsHandler = EventBus::DynamicEventManager::ArgsHandler;

  UIEventSystem() = delete;

  /// The bus key of `key` for view family T.
  template <class T>
  static std::string Key(EventBus::EventKey key) {
    return Key(Engine::QualifiedTypeName<T>(), key.Name());
  }

  template <class T>
  static DisposeContainer AddEvent(EventBus::EventKey key, ArgHandler handler) {
    return EventBus::DynamicEventManager::Add(Key<T>(key), std::move(handler));
  }
  template <class T>
  static DisposeContainer AddEvent(EventBus::EventKey key, ArgsHandler handler) {
    return EventBus::DynamicEventManager::Add(Key<T>(key), std::move(handler));
  }
  /// A plain callable: the single-value table when it takes a std::any, else the array table.
  template <class T, class F>
  requires(!std::is_same_v<std::decay_t<F>, ArgHandler> &&
           !std::is_same_v<std::decay_t<F>, ArgsHandler>) static DisposeContainer
      AddEvent(EventBus::EventKey key, F&& handler) {
    return EventBus::DynamicEventManager::Add(Key<T>(key), std::forward<F>(handler));
  }

  template <class T>
  static void InvokeEvent(EventBus::EventKey key, const EventBus::AnyValue& value) {
    EventBus::DynamicEventManager::Invoke(Key<T>(key), value);
  }
  template <class T>
  static void InvokeEvent(EventBus::EventKey key, const EventBus::AnyValues& values) {
    EventBus::DynamicEventManager::Invoke(Key<T>(key), values);
  }

  template <class T>
  static void RemoveEvent(EventBus::EventKey key, const ArgHandler& handler) {
    EventBus::DynamicEventManager::Remove(Key<T>(key), handler);
  }
  template <class T>
  static void RemoveEvent(EventBus::EventKey key, const ArgsHandler& handler) {
    EventBus::DynamicEventManager::Remove(Key<T>(key), handler);
  }

 private:
  static std::string Key(std::string_view typeName, std::string_view key);
};

}  // namespace Tessel
