#pragma once
// Listener components: each subscribes a bus key when enabled and calls a callback list when the key
// is raised. The subscription goes into the component's EventDisposal and is released when it is
// disabled (and, at the latest, when it is destroyed); re-enabling subscribes anew with the key
// configured at that time.

#include <string>
#include <utility>
#include <vector>

#include "framework/events/dispose_container.h"
#include "framework/events/event_enums.h"
#include "framework/events/event_manager.h"
#include "framework/events/void.h"
#include "platform/scene/component.h"
#include "platform/shared/callback_list.h"

namespace Tessel::EventBus::Listeners {

/// Calls `_callback` when `_event` is raised in the no-argument table.
class MainEventListener : public Engine::Component {
 public:
  explicit MainEventListener(MainEnumEvent event = MainEnumEvent::NextLevel) : _event(event) {}

  MainEnumEvent Event() const { return _event; }
  void SetEvent(MainEnumEvent event) { _event = event; }
  /// The callbacks bound to the event.
  Engine::CallbackList<>& Callback() { return _callback; }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnEventRaised() { _callback.Invoke(); }

  MainEnumEvent _event;
  Engine::CallbackList<> _callback;
  EventDisposal _disposal;
};

/// One key of a CompositeCustomVoidListener and the callbacks it calls.
struct EventRecord {
  std::string eventName;
  Engine::CallbackList<> callback;
};

/// For each record, in order, calls its callbacks when its key is raised in the no-argument table.
class CompositeCustomVoidListener : public Engine::Component {
 public:
  CompositeCustomVoidListener() = default;
  explicit CompositeCustomVoidListener(std::vector<EventRecord> events) : _events(std::move(events)) {}

  /// The records; changes take effect when the component is next enabled.
  std::vector<EventRecord>& Events() { return _events; }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  std::vector<EventRecord> _events;
  EventDisposal _dispose;
};

/// Calls `_callback` with the value when `_eventName` is raised in the typed table for T.
template <class T, class CallbackT = Engine::CallbackList<T>>
class CustomEventListener : public Engine::Component {
 public:
  explicit CustomEventListener(std::string eventName = {}) : _eventName(std::move(eventName)) {}

  const std::string& EventName() const { return _eventName; }
  void SetEventName(std::string eventName) { _eventName = std::move(eventName); }
  /// The callbacks bound to the event.
  CallbackT& Callback() { return _callback; }

 protected:
  void OnEnabled() override {
    EventManager::Add<T>(
        _eventName, EventManager::TypedHandler<T>::template Bind<&CustomEventListener::OnEventRaised>(this))
        .AddTo(_dispose);
  }
  void OnDisabled() override { _dispose.Dispose(); }

 private:
  void OnEventRaised(const T& value) { _callback.Invoke(value); }

  std::string _eventName;
  CallbackT _callback;
  EventDisposal _dispose;
};

/// Listens to a bool event of the typed table.
class CustomBoolListener : public CustomEventListener<bool> {
 public:
  using CustomEventListener::CustomEventListener;
};

/// Listens to an int event of the typed table.
class CustomIntListener : public CustomEventListener<int> {
 public:
  using CustomEventListener::CustomEventListener;
};

/// Listens to a Void event of the typed table. CustomVoidSender raises in the no-argument table and
/// does not reach it; CompositeCustomVoidListener is the listener that pairs with that sender.
class CustomVoidListener : public CustomEventListener<Void> {
 public:
  using CustomEventListener::CustomEventListener;
};

}  // namespace Tessel::EventBus::Listeners
