/*
 * Holds the Fire bodies of the simplest actions: two write a log message, one calls a stored
 * callable if there is one.
 */
#include "toolkit/triggers/actions/action_base.h"

#include "platform/core/log.h"
#include "platform/scene/game_object.h"

namespace Utils::Triggers::Actions {

void ActionBase::Fire() {
  Engine::Log::Message("Override ActionBase!");
}

void CallbackAction::Fire() {
  if (_callback) _callback();
}

void DebugAction::Fire() {
  Engine::Log::Message("Action is firing on {}", gameObject().Name());
}

}  // namespace Utils::Triggers::Actions
