/*
 * Runs a callback either at once or from a coroutine that first waits on the scaled or the real
 * clock.
 */
#include "platform/routines/do_delay_action.h"

#include "platform/scene/component.h"

namespace Utils {

namespace {
QUILLON_FREE_ROUTINE Engine::Routine DelayRoutine(float delay, std::function<void()> action, bool realTime) {
  if (realTime)
    co_await Engine::WaitForSecondsRealtime{delay};
  else
    co_await Engine::WaitForSeconds{delay};
  if (action) action();
}
}  // namespace

void DoDelayAction(Engine::Component& component, float delay, std::function<void()> action,
                   bool ignoreTimeScale) {
  // A negative delay still goes to the scheduler: its deadline is already past, so the next
  // frame's check runs it.
  if (delay == 0.0f) {
    if (action) action();
    return;
  }
  component.StartRoutine(DelayRoutine(delay, std::move(action), ignoreTimeScale));
}

}  // namespace Utils
