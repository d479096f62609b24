/*
 * Overload resolution on the handler or payload type picks the table, and that table's static
 * holder does the work. The token an Add returns comes from the holder and calls the holder's
 * Remove directly, not the Remove functions here.
 */
#include "framework/events/event_manager.h"

namespace Tessel::EventBus {

using namespace Events::Handler;

DisposeContainer EventManager::Add(EventKey key, Handler handler) {
  return SingleEventHandler::Add(key, std::move(handler));
}
void EventManager::Remove(EventKey key, const Handler& handler) {
  SingleEventHandler::Remove(key, handler);
}
void EventManager::Invoke(EventKey key) {
  SingleEventHandler::Invoke(key);
}

DisposeContainer EventManager::Add(EventKey key, ArgsHandler handler) {
  return ObjectArgsHandler::Add(key, std::move(handler));
}
void EventManager::Remove(EventKey key, const ArgsHandler& handler) {
  ObjectArgsHandler::Remove(key, handler);
}
// Reaches only handlers added through EventManager; those that DynamicEventManager filed under the
// same key also take AnyValues but sit in another table.
void EventManager::Invoke(EventKey key, const AnyValues& values) {
  ObjectArgsHandler::Invoke(key, values);
}

DisposeContainer DynamicEventManager::Add(EventKey key, ArgHandler handler) {
  return DynamicArgHandler::Add(key, std::move(handler));
}
DisposeContainer DynamicEventManager::Add(EventKey key, ArgsHandler handler) {
  return DynamicArgsHandler::Add(key, std::move(handler));
}
void DynamicEventManager::Remove(EventKey key, const ArgHandler& handler) {
  DynamicArgHandler::Remove(key, handler);
}
void DynamicEventManager::Remove(EventKey key, const ArgsHandler& handler) {
  DynamicArgsHandler::Remove(key, handler);
}
void DynamicEventManager::Invoke(EventKey key, const AnyValue& value) {
  DynamicArgHandler::Invoke(key, value);
}
// An array also converts to AnyValue, but an AnyValues argument matches this overload exactly, so
// it is not raised as one single value.
void DynamicEventManager::Invoke(EventKey key, const AnyValues& values) {
  DynamicArgsHandler::Invoke(key, values);
}

}  // namespace Tessel::EventBus
