/*
 * Forwards each execution as one event and keeps no state between calls.
 */
#include "toolkit/input/commands.h"

#include "framework/events/event_manager.h"

namespace Core::Input::Commands {

void PauseResumeCommand::Execute() {
  EventManager::Invoke(MainEnumEvent::Pause);
}

}  // namespace Core::Input::Commands
