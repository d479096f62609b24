// The listener and sender kinds for bool, int and Void event assets.
#include "framework/events/game_event_components.h"

namespace Tessel::GameEvents {

template class GameEventListenerBase<bool, BoolEvent, Engine::CallbackList<bool>>;
template class GameEventListenerBase<int, IntEvent, Engine::CallbackList<int>>;
template class GameEventListenerBase<Void, VoidEvent, Engine::CallbackList<Void>>;
template class GameEventSender<Void, VoidEvent>;

}  // namespace Tessel::GameEvents
