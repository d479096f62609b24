#pragma once
// The static holders of the bus's five tables. Each keeps its table's event object as process-wide
// state; the object is created by the first Add, and until then Invoke and Remove do nothing. The typed
// table keeps one GenericEvent<T> per payload type T, found by T's exact type.
//
// Add returns a token that calls the same holder's Remove with the same key and handler.

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "framework/events/dispose_container.h"
#include "framework/events/event_key.h"
#include "framework/events/event_tables.h"

namespace Tessel::EventBus::Events::Handler {

using Dispose::DisposeContainer;

/// Holder of the no-argument table.
class SingleEventHandler {
 public:
  SingleEventHandler() = delete;
  static DisposeContainer Add(EventKey key, SingleEvent::Handler handler);
  static void Remove(EventKey key, const SingleEvent::Handler& handler);
  static void Invoke(EventKey key);
};

/// Holder of the argument-array table.
class ObjectArgsHandler {
 public:
  ObjectArgsHandler() = delete;
  static DisposeContainer Add(EventKey key, ObjectArgsEvent::Handler handler);
  static void Remove(EventKey key, const ObjectArgsEvent::Handler& handler);
  static void Invoke(EventKey key, const AnyValues& values);
};

/// Holder of the dynamic single-value table.
class DynamicArgHandler {
 public:
  DynamicArgHandler() = delete;
  static DisposeContainer Add(EventKey key, DynamicArgEvent::Handler handler);
  static void Remove(EventKey key, const DynamicArgEvent::Handler& handler);
  static void Invoke(EventKey key, const AnyValue& value);
};

/// Holder of the dynamic array table.
class DynamicArgsHandler {
 public:
  DynamicArgsHandler() = delete;
  static DisposeContainer Add(EventKey key, DynamicArgsEvent::Handler handler);
  static void Remove(EventKey key, const DynamicArgsEvent::Handler& handler);
  static void Invoke(EventKey key, const AnyValues& values);
};

/// Holder of the typed table: payload type to its GenericEvent<T>. T is the exact type named at the
/// call, so handlers for T are reached only by raises for that same T (never a base or derived type).
class GenericEventHandler {
 public:
  GenericEventHandler() = delete;

  template <class T>
  static DisposeContainer Add(EventKey key, typename GenericEvent<T>::Handler handler) {
    Find<T>(true)->Add(key, handler);
    return DisposeContainer(
        [key = std::string(key.Name()), handler = std::move(handler)] { Remove<T>(key, handler); });
  }
  template <class T>
  static void Remove(EventKey key, const typename GenericEvent<T>::Handler& handler) {
    if (GenericEvent<T>* event = Find<T>(false)) event->Remove(key, handler);
  }
  template <class T>
  static void Invoke(EventKey key, const T& value) {
    if (GenericEvent<T>* event = Find<T>(false)) event->Invoke(key, value);
  }

 private:
  using EventMap = std::unordered_map<std::type_index, std::shared_ptr<EventBase>>;
  /// The process-wide map, created empty.
  static EventMap& events();

  template <class T>
  static GenericEvent<T>* Find(bool create) {
    // typeid drops const and references; naming such a payload type would merge distinct entries.
    static_assert(std::is_same_v<T, std::remove_cvref_t<T>>,
                  "GenericEventHandler: name the payload type without const or reference");
    EventMap& map = events();
    auto it = map.find(std::type_index(typeid(T)));
    if (it == map.end()) {
      if (!create) return nullptr;
      it = map.emplace(std::type_index(typeid(T)), std::make_shared<GenericEvent<T>>()).first;
    }
    // The entry for T is always the GenericEvent<T> made above.
    return static_cast<GenericEvent<T>*>(it->second.get());
  }
};

}  // namespace Tessel::EventBus::Events::Handler
