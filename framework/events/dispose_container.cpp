/*
 * Holds tokens in a queue and spends them from the front. The destructor and move assignment both
 * go through Dispose, so a disposal's own tokens run before it dies or takes over another's.
 */
#include "framework/events/dispose_container.h"

namespace Tessel::EventBus::Events::Dispose {

DisposeContainer DisposeContainer::AddTo(EventDisposal& disposal) const {
  return EventDisposalExtension::AddTo(*this, disposal);
}

EventDisposal::~EventDisposal() {
  Dispose();
}

EventDisposal& EventDisposal::operator=(EventDisposal&& other) {
  if (this != &other) {
    Dispose();
    _disposeActions = std::move(other._disposeActions);
    other._disposeActions.clear();
  }
  return *this;
}

void EventDisposal::Add(DisposeContainer container) {
  _disposeActions.push_back(std::move(container));
}

void EventDisposal::Dispose() {
  while (!_disposeActions.empty()) {
    // Taken off the queue before it runs, so an action may call Add or Dispose on this object
    // without meeting its own token again.
    DisposeContainer token = std::move(_disposeActions.front());
    _disposeActions.pop_front();
    token.Invoke();
  }
}

DisposeContainer EventDisposalExtension::AddTo(DisposeContainer container, EventDisposal& disposal) {
  disposal.Add(container);
  return container;
}

}  // namespace Tessel::EventBus::Events::Dispose
