#pragma once
// Sender components: each raises a configured bus key when its Send is called, typically from a
// callback list bound to a button or an animation.

#include <string>
#include <utility>

#include "framework/events/event_enums.h"
#include "platform/scene/component.h"

namespace Tessel::EventBus::Senders {

/// Raises `_event` in the no-argument table.
class MainEventSender : public Engine::Component {
 public:
  explicit MainEventSender(MainEnumEvent event = MainEnumEvent::NextLevel) : _event(event) {}

  MainEnumEvent Event() const { return _event; }
  void SetEvent(MainEnumEvent event) { _event = event; }

  void Send();

 private:
  MainEnumEvent _event;
};

/// Raises `_eventName` in the no-argument table.
class CustomVoidSender : public Engine::Component {
 public:
  explicit CustomVoidSender(std::string eventName = {}) : _eventName(std::move(eventName)) {}

  const std::string& EventName() const { return _eventName; }
  void SetEventName(std::string eventName) { _eventName = std::move(eventName); }

  void Send();

 private:
  std::string _eventName;
};

/// Raises `_eventName` in the typed table for bool.
class CustomBoolSender : public Engine::Component {
 public:
  /// The flag Send() raises with.
  static constexpr bool DefaultFlag = true;

  explicit CustomBoolSender(std::string eventName = {}) : _eventName(std::move(eventName)) {}

  const std::string& EventName() const { return _eventName; }
  void SetEventName(std::string eventName) { _eventName = std::move(eventName); }

  /// EventManager::Invoke<bool>(_eventName, flag).
  void Send(bool flag);
  /// Send(DefaultFlag).
  void Send();

 private:
  std::string _eventName;
};

}  // namespace Tessel::EventBus::Senders
