/*
 * Turns delayed calls into coroutines: each public helper moves its callables into a free routine,
 * starts that on the component and returns the handle.
 */
#include "framework/core/extended_component.h"

#include <stdexcept>
#include <utility>

namespace Core {

namespace {
// The routines take their arguments by value: the coroutine frame keeps its own copies.
QUILLON_FREE_ROUTINE Engine::Routine WaitThenCall(float time, std::function<void()> action) {
  co_await Engine::WaitForSeconds{time};
  if (action) action();
}

QUILLON_FREE_ROUTINE Engine::Routine CallWhen(std::function<bool()> condition, std::function<void()> action) {
  while (!condition()) co_await Engine::NextFrame{};
  if (action) action();
  co_await Engine::NextFrame{};
}
}  // namespace

Engine::RoutineHandle ExtendedComponent::InvokeAtTime(float time, std::function<void()> action) {
  return StartRoutine(WaitThenCall(time, std::move(action)));
}

Engine::RoutineHandle ExtendedComponent::InvokeAtCondition(std::function<bool()> condition,
                                                           std::function<void()> action) {
  // Checked before the routine is created, so the caller gets this exception; an empty
  // std::function would otherwise throw std::bad_function_call from inside the routine at its
  // first test.
  if (!condition)
    throw std::invalid_argument("ExtendedComponent.InvokeAtCondition: the condition is not set");
  return StartRoutine(CallWhen(std::move(condition), std::move(action)));
}

}  // namespace Core
