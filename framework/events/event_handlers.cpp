/*
 * Keeps the event objects of the bus's tables in process state and routes Add, Remove and Invoke
 * to them. Add fills an empty slot, files the handler and returns a token with its own key text
 * and handler; spending the token leads back into the same holder's Remove. Remove and Invoke
 * never create an event object, so on an empty slot they return without effect.
 */
#include "framework/events/event_handlers.h"

#include "platform/core/process_state.h"

namespace Tessel::EventBus::Events::Handler {
namespace {

// Each table has its own state type because ProcessState is asked for by type; one shared type
// would mean one shared slot.
struct SingleEventState {
  std::unique_ptr<SingleEvent> singleEvents;
};
struct ObjectArgsState {
  std::unique_ptr<ObjectArgsEvent> events;
};
struct DynamicArgState {
  std::unique_ptr<DynamicArgEvent> events;
};
struct DynamicArgsState {
  std::unique_ptr<DynamicArgsEvent> events;
};
struct GenericEventState {
  // Entries for unrelated payload types share this map through EventBase, and Find<T> casts back.
  // Handlers of "Score" for int and for bool sit in two entries, so Invoke<bool> misses the int
  // ones.
  std::unordered_map<std::type_index, std::shared_ptr<EventBase>> events;
};

template <class Event>
Event& Created(std::unique_ptr<Event>& slot) {
  if (!slot) slot = std::make_unique<Event>();
  return *slot;
}

/// The token of one subscription: it removes (key, handler) through the holder it was added to.
template <auto Remove, class H>
DisposeContainer RemovalToken(EventKey key, H handler) {
  // An EventKey is a view valid only for the call, so the token owns the text. Subscribing with
  // MainEnumEvent::Win stores "Win", and Remove gets a key rebuilt from that string, with the same
  // hash.
  return DisposeContainer(
      [key = std::string(key.Name()), handler = std::move(handler)] { Remove(key, handler); });
}

}  // namespace

DisposeContainer SingleEventHandler::Add(EventKey key, SingleEvent::Handler handler) {
  // The table is given the handler before the next line moves it into the token; the other order
  // would file a moved-from handler.
  Created(Engine::ProcessState<SingleEventState>().singleEvents).Add(key, handler);
  return RemovalToken<&SingleEventHandler::Remove>(key, std::move(handler));
}
void SingleEventHandler::Remove(EventKey key, const SingleEvent::Handler& handler) {
  if (auto& event = Engine::ProcessState<SingleEventState>().singleEvents) event->Remove(key, handler);
}
void SingleEventHandler::Invoke(EventKey key) {
  // Found once: a raise then costs no call to find the state, which a reset empties in place.
  static SingleEventState& state = Engine::ProcessState<SingleEventState>();
  if (auto& event = state.singleEvents) event->Invoke(key);
}

DisposeContainer ObjectArgsHandler::Add(EventKey key, ObjectArgsEvent::Handler handler) {
  Created(Engine::ProcessState<ObjectArgsState>().events).Add(key, handler);
  return RemovalToken<&ObjectArgsHandler::Remove>(key, std::move(handler));
}
void ObjectArgsHandler::Remove(EventKey key, const ObjectArgsEvent::Handler& handler) {
  if (auto& event = Engine::ProcessState<ObjectArgsState>().events) event->Remove(key, handler);
}
void ObjectArgsHandler::Invoke(EventKey key, const AnyValues& values) {
  if (auto& event = Engine::ProcessState<ObjectArgsState>().events) event->Invoke(key, values);
}

DisposeContainer DynamicArgHandler::Add(EventKey key, DynamicArgEvent::Handler handler) {
  Created(Engine::ProcessState<DynamicArgState>().events).Add(key, handler);
  return RemovalToken<&DynamicArgHandler::Remove>(key, std::move(handler));
}
void DynamicArgHandler::Remove(EventKey key, const DynamicArgEvent::Handler& handler) {
  if (auto& event = Engine::ProcessState<DynamicArgState>().events) event->Remove(key, handler);
}
void DynamicArgHandler::Invoke(EventKey key, const AnyValue& value) {
  if (auto& event = Engine::ProcessState<DynamicArgState>().events) event->Invoke(key, value);
}

DisposeContainer DynamicArgsHandler::Add(EventKey key, DynamicArgsEvent::Handler handler) {
  Created(Engine::ProcessState<DynamicArgsState>().events).Add(key, handler);
  return RemovalToken<&DynamicArgsHandler::Remove>(key, std::move(handler));
}
void DynamicArgsHandler::Remove(EventKey key, const DynamicArgsEvent::Handler& handler) {
  if (auto& event = Engine::ProcessState<DynamicArgsState>().events) event->Remove(key, handler);
}
void DynamicArgsHandler::Invoke(EventKey key, const AnyValues& values) {
  if (auto& event = Engine::ProcessState<DynamicArgsState>().events) event->Invoke(key, values);
}

// Returned by reference so that entries added by Find persist; the map is held by value, so
// callers need no null check.
GenericEventHandler::EventMap& GenericEventHandler::events() {
  return Engine::ProcessState<GenericEventState>().events;
}

}  // namespace Tessel::EventBus::Events::Handler
