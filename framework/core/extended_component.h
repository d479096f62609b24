#pragma once
// ExtendedComponent: the framework's component base with delayed calls.
//
// Both helpers start a timed routine on this component: it stops when the component is destroyed or
// its object deactivated, and the action is then never called.

#include <functional>

#include "platform/routines/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace Core {

class ExtendedComponent : public Engine::Component {
 public:
  /// Calls `action` (when set) once `time` seconds of scaled game time have passed. The wait lasts at
  /// least until the next frame, also for a time of 0 or less.
  Engine::RoutineHandle InvokeAtTime(float time, std::function<void()> action);
  /// Evaluates `condition` now and then once per frame; the first time it holds, calls `action` (when
  /// set), waits one more frame and ends. `condition` must be set.
  Engine::RoutineHandle InvokeAtCondition(std::function<bool()> condition, std::function<void()> action);

  /// The T on this component's object, added when it has none.
  template <class T>
  T& GetOrAddComponent() {
    if (T* found = GetComponent<T>()) return *found;
    return gameObject().template AddComponent<T>();
  }
};

}  // namespace Core
