#pragma once
// DoDelayAction: call an action after a delay, on a component's timed routine.

#include <functional>

namespace Engine {
class Component;
}

namespace Utils {

/// Calls `action` (if set) after `delay` seconds of scaled time, or of real time when
/// `ignoreTimeScale`. A delay of exactly 0 calls it at once, before returning. The wait is a routine
/// of `component` and ends with it.
void DoDelayAction(Engine::Component& component, float delay, std::function<void()> action,
                   bool ignoreTimeScale = false);

}  // namespace Utils
