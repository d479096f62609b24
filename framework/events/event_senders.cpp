/*
 * Each sender raises the key it holds at the moment of Send, so a key changed through a setter
 * applies from the next call.
 */
#include "framework/events/event_senders.h"

#include "framework/events/event_manager.h"

namespace Tessel::EventBus::Senders {

void MainEventSender::Send() {
  EventManager::Invoke(_event);
}

void CustomVoidSender::Send() {
  EventManager::Invoke(_eventName);
}

void CustomBoolSender::Send(bool flag) {
  EventManager::Invoke<bool>(_eventName, flag);
}

void CustomBoolSender::Send() {
  Send(DefaultFlag);
}

}  // namespace Tessel::EventBus::Senders
