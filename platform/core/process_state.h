#pragma once
// One reset point for process-wide state.
//
// Static classes keep their state for the whole run. Each registers a reset function the first time its
// state is touched; the test fixture calls ResetProcessState() between tests so no test sees another's
// state. The application never calls it.

#include <functional>

namespace Engine {

/// Registers `reset`, to be called by every later ResetProcessState().
void RegisterProcessState(std::function<void()> reset);

/// Calls every registered reset, in registration order. Tests only.
void ResetProcessState();

/// Process-wide state of type T, created on first use and reset to T{} by ResetProcessState().
template <class T>
T& ProcessState() {
  static T state{};
  static const bool registered = (RegisterProcessState([] { state = T{}; }), true);
  (void)registered;
  return state;
}

}  // namespace Engine
