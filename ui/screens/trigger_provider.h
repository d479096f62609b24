#pragma once
// Trigger providers: when an AnimatorRoot's show or hide has started and when it has ended.

#include <functional>
#include <string_view>
#include <vector>

#include "framework/core/extended_component.h"
#include "platform/animation/animator.h"

namespace Core::Providers::Trigger {

class TriggerProvider : public Core::ExtendedComponent {
 public:
  using Callback = std::function<void()>;
  /// Arranges for `onStarted` and then `onCompleted` to run (either may be empty).
  virtual void Init(Callback onStarted, Callback onCompleted) = 0;
};

/// Runs the start at once; the completion waits for the animation: the clip calls OnCompleted (an
/// animation event named "OnCompleted" at the clip's end, on the animator's object). A new Init
/// replaces a completion still pending from an earlier one.
class AnimationTriggerProvider : public TriggerProvider, public Engine::AnimationEventReceiver {
 public:
  void Init(Callback onStarted, Callback onCompleted) override;
  /// Runs and forgets the stored start callback.
  void OnStarted();
  /// Runs and forgets the stored completion callback.
  void OnCompleted();

  /// Takes the animation events "OnStarted" and "OnCompleted".
  bool OnAnimationEvent(std::string_view name) override;

 private:
  Callback _onStarted;
  Callback _onCompleted;
};

/// Runs the start at once and the completion `Delay()` seconds of scaled time later. Every Init has its
/// own timer; the list of pending timers is cleared whenever one fires.
class DelayTriggerProvider : public TriggerProvider {
 public:
  void Init(Callback onStarted, Callback onCompleted) override;

  float Delay() const { return _delay; }
  void SetDelay(float seconds) { _delay = seconds; }
  /// Timers started and not yet fired.
  std::size_t PendingCount() const { return _timers.size(); }

 private:
  float _delay = 0.2f;
  std::vector<Engine::RoutineHandle> _timers;
};

}  // namespace Core::Providers::Trigger
