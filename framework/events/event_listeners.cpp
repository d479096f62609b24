#include "framework/events/event_listeners.h"

namespace Tessel::EventBus::Listeners {

void MainEventListener::OnEnabled() {
  EventManager::Add(_event, EventManager::Handler::Bind<&MainEventListener::OnEventRaised>(this))
      .AddTo(_disposal);
}

void MainEventListener::OnDisabled() {
  _disposal.Dispose();
}

void CompositeCustomVoidListener::OnEnabled() {
  for (std::size_t i = 0; i < _events.size(); ++i) {
    // Looked up by index at each raise, so callbacks bound to the record later are called too and a
    // record list that changed meanwhile is never read out of range.
    EventManager::Add(_events[i].eventName, EventManager::Handler([this, i] {
                        if (i < _events.size()) _events[i].callback.Invoke();
                      }))
        .AddTo(_dispose);
  }
}

void CompositeCustomVoidListener::OnDisabled() {
  _dispose.Dispose();
}

}  // namespace Tessel::EventBus::Listeners
