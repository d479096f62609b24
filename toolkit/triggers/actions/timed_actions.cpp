/*
 * Actions that work over time. Delays and cooldowns run as routines owned by the world, which hold
 * their action weakly and test it after the wait, as it may be gone by then. The hit pause counts
 * frames instead and sets the world's time scale.
 */
#include "toolkit/triggers/actions/timed_actions.h"

#include <algorithm>

#include "platform/routines/routine_scheduler.h"
#include "platform/scene/world.h"

namespace Utils::Triggers::Actions {

std::size_t DelayedAction::PendingCount() const {
  const Engine::RoutineScheduler& routines = world().Routines();
  return static_cast<std::size_t>(std::count_if(
      _timers.begin(), _timers.end(), [&](Engine::RoutineHandle h) { return routines.IsRunning(h); }));
}

void DelayedAction::Fire() {
  Engine::RoutineScheduler& routines = world().Routines();
  // Drops finished timers, so that the list does not grow with every Fire.
  std::erase_if(_timers, [&](Engine::RoutineHandle h) { return !routines.IsRunning(h); });
  // Owned by the world, so that deactivating the action does not cancel them; OnDestroyed does.
  _timers.push_back(world().StartRoutine(Timer(Engine::Ref<DelayedAction>(this), _delay)));
}

QUILLON_FREE_ROUTINE Engine::Routine DelayedAction::Timer(Engine::Ref<DelayedAction> self, float delay) {
  co_await Engine::WaitForSeconds{delay};
  if (self) self->_action->Fire();
}

void DelayedAction::OnDestroyed() {
  Engine::RoutineScheduler& routines = world().Routines();
  for (Engine::RoutineHandle h : _timers) routines.Stop(h);
  _timers.clear();
}

void CooldownAction::Fire() {
  if (IsInCooldown) return;
  IsInCooldown = true;
  // Numbers this cooldown, so that an older timer cannot end a newer one. If Fire makes the count
  // 5, ClearCooldown 6 and the next Fire 7, the first timer still holds 5 and leaves the flag
  // alone.
  ++_cooldown;
  // Owned by the world: a cooldown timer is not cancelled with the action (it then finds it gone).
  world().StartRoutine(Timer(Engine::Ref<CooldownAction>(this), _cooldown, Delay));
  _action->Fire();
}

void CooldownAction::ClearCooldown() {
  IsInCooldown = false;
  ++_cooldown;
}

QUILLON_FREE_ROUTINE Engine::Routine CooldownAction::Timer(Engine::Ref<CooldownAction> self,
                                                           std::uint64_t cooldown, float delay) {
  co_await Engine::WaitForSeconds{delay};
  if (self && self->_cooldown == cooldown) self->IsInCooldown = false;
}

void HitPauseAction::Fire() {
  world().Clocks().SetTimeScale(0.0f);
  // Firing again during a pause starts the count afresh.
  _counter = _framesToPause;
}

void HitPauseAction::OnFrame() {
  if (_counter <= 0) return;
  // With a count of 3, the third OnFrame brings it to 0 and restores the scale; later frames
  // return above.
  if (--_counter == 0) world().Clocks().SetTimeScale(1.0f);
}

}  // namespace Utils::Triggers::Actions
