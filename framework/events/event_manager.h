#pragma once
// EventManager and DynamicEventManager: the bus's entry points. Every operation takes a key (a string or
// an enumeration constant, see EventKey) and forwards to the table its handler or payload belongs to:
//
//   EventManager::Add(key, handler)           handler()                     no-argument table
//   EventManager::Add(key, handler)           handler(const AnyValues&)     argument-array table
//   EventManager::Add<T>(key, handler)        handler(const T&)             typed table, entry for T
//   DynamicEventManager::Add(key, handler)    handler(const AnyValue&)      dynamic single-value table
//   DynamicEventManager::Add(key, handler)    handler(const AnyValues&)     dynamic array table
//
// The tables are separate: a raise in one never reaches handlers of another. Every Add returns a token
// that removes that one subscription. Raising a key with no handlers, removing a handler that is not
// subscribed, or invoking a spent token does nothing; the bus reports and logs nothing and catches
// nothing that a handler throws. Main thread only.
//
//   EventManager::Add(MainEnumEvent::Restart, Engine::Delegate<void()>::Bind<&GameLogic::OnRestart>(this))
//       .AddTo(_dispose);
//   EventManager::Invoke(MainEnumEvent::Restart);            // reaches the handlers of "Restart" too
//   EventManager::Invoke<LevelDataBase*>(MainEnumEvent::PreparePlayer, level);
//
// Layout of the bus (C++ namespaces for the framework's Tessel.EventManager namespaces):
//   Tessel::EventBus                       EventManager, DynamicEventManager, EventKey
//   Tessel::EventBus::Events               EventBase and the five event classes
//   Tessel::EventBus::Events::Handler      the static holders of the five tables
//   Tessel::EventBus::Events::Dispose      DisposeContainer, EventDisposal, EventDisposalExtension
//   Tessel::EventBus::Senders, ::Listeners the components that connect the bus to callback lists
// (the framework's Events.Base and Events.Dispose.Container sit in their parent namespaces). Beside the
// bus: Tessel::UIEventSystem, Tessel::Void and the event assets in Tessel::GameEvents.
// The outer namespace is "EventBus" rather than "EventManager" so that `EventManager::Add` never
// names a namespace and a class at once. EventManager, DynamicEventManager, EventDisposal and
// DisposeContainer are also declared in the global namespace, beside the event enumerations, so call
// sites read `EventManager::Invoke(MainEnumEvent::Restart)` from any namespace.

#include <concepts>
#include <type_traits>
#include <utility>

#include "framework/events/dispose_container.h"
#include "framework/events/event_enums.h"
#include "framework/events/event_handlers.h"
#include "framework/events/event_key.h"
#include "framework/events/event_tables.h"

namespace Tessel::EventBus {

using Events::Dispose::DisposeContainer;

/// The no-argument, argument-array and typed tables.
class EventManager {
 public:
  using Handler = Events::SingleEvent::Handler;
  using ArgsHandler = Events::ObjectArgsEvent::Handler;
  template <class T>
  using TypedHandler = typename Events::GenericEvent<T>::Handler;

  EventManager() = delete;

  /// Appends `handler` to the no-argument list of `key`.
  static DisposeContainer Add(EventKey key, Handler handler);
  /// Removes the first handler equal to `handler` from the no-argument list of `key`.
  static void Remove(EventKey key, const Handler& handler);
  /// Calls the no-argument handlers of `key` in subscription order.
  static void Invoke(EventKey key);

  /// Appends `handler` to the argument-array list of `key`.
  static DisposeContainer Add(EventKey key, ArgsHandler handler);
  static void Remove(EventKey key, const ArgsHandler& handler);
  /// Calls the argument-array handlers of `key`, each with `values`.
  static void Invoke(EventKey key, const AnyValues& values);

  /// Appends `handler` to the list of `key` for payload type T. T is always named at the call.
  template <class T>
  static DisposeContainer Add(EventKey key, std::type_identity_t<TypedHandler<T>> handler) {
    return Events::Handler::GenericEventHandler::Add<T>(key, std::move(handler));
  }
  template <class T>
  static void Remove(EventKey key, const std::type_identity_t<TypedHandler<T>>& handler) {
    Events::Handler::GenericEventHandler::Remove<T>(key, handler);
  }
  /// Calls the handlers of `key` for exactly the payload type T, each with `value`.
  template <class T>
  static void Invoke(EventKey key, const std::type_identity_t<T>& value) {
    Events::Handler::GenericEventHandler::Invoke<T>(key, value);
  }
};

/// The dynamic single-value and array tables.
class DynamicEventManager {
 public:
  using ArgHandler = Events::DynamicArgEvent::Handler;
  using ArgsHandler = Events::DynamicArgsEvent::Handler;

  DynamicEventManager() = delete;

  static DisposeContainer Add(EventKey key, ArgHandler handler);
  static DisposeContainer Add(EventKey key, ArgsHandler handler);
  /// A plain callable joins the single-value table when it takes a std::any (an array converts to one),
  /// and the array table when it takes only an array. Wrap it in ArgsHandler to choose the array table.
  template <class F>
  requires(!std::is_same_v<std::decay_t<F>, ArgHandler> && !std::is_same_v<std::decay_t<F>, ArgsHandler> &&
           (std::invocable<F&, const AnyValue&> ||
            std::invocable<F&, const AnyValues&>)) static DisposeContainer Add(EventKey key, F&& handler) {
    if constexpr (std::invocable<F&, const AnyValue&>) {
      return Add(key, ArgHandler(std::forward<F>(handler)));
    } else {
      return Add(key, ArgsHandler(std::forward<F>(handler)));
    }
  }
  static void Remove(EventKey key, const ArgHandler& handler);
  static void Remove(EventKey key, const ArgsHandler& handler);

  /// Calls the single-value handlers of `key`, each with `value` unchanged.
  static void Invoke(EventKey key, const AnyValue& value);
  /// Calls the array handlers of `key`, each with `values`.
  static void Invoke(EventKey key, const AnyValues& values);
};

}  // namespace Tessel::EventBus

using Tessel::EventBus::DynamicEventManager;
using Tessel::EventBus::EventManager;
