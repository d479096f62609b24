#pragma once
// Actions that act over time: after a delay, not again within a cooldown, and a short freeze of the
// game clock. Delays are seconds of scaled game time.

#include <cstdint>
#include <vector>

#include "platform/routines/routine.h"
#include "toolkit/triggers/actions/composite_actions.h"

namespace Utils::Triggers::Actions {

/// Fires its action `Delay()` seconds after each Fire. Every Fire starts a timer of its own; the
/// timers outlive a deactivation and end with the action's destruction, unfired.
class DelayedAction : public ActionBase {
 public:
  float Delay() const { return _delay; }
  void SetDelay(float seconds) { _delay = seconds; }
  void SetAction(ActionRef action) { _action = std::move(action); }
  /// Timers started and not yet run out.
  std::size_t PendingCount() const;
  void Fire() override;

 protected:
  void OnDestroyed() override;

 private:
  static Engine::Routine Timer(Engine::Ref<DelayedAction> self, float delay);

  float _delay = 1.0f;
  ActionRef _action;
  std::vector<Engine::RoutineHandle> _timers;
};

/// Fires its action unless it is in cooldown; a fire starts a cooldown of Delay seconds.
class CooldownAction : public ActionBase {
 public:
  /// Seconds of the cooldown.
  float Delay = 0.0f;
  bool IsInCooldown = false;

  void SetAction(ActionRef action) { _action = std::move(action); }
  void Fire() override;
  /// Ends the cooldown now; the timer of the cooldown it ends no longer ends a later one.
  void ClearCooldown();

 private:
  static Engine::Routine Timer(Engine::Ref<CooldownAction> self, std::uint64_t cooldown, float delay);

  ActionRef _action;
  std::uint64_t _cooldown = 0;  // which cooldown is running: a timer ends only its own
};

/// Freezes the game clock (time scale 0) for a number of frames, then sets time scale 1.
class HitPauseAction : public ActionBase {
 public:
  int FramesToPause() const { return _framesToPause; }
  void SetFramesToPause(int frames) { _framesToPause = frames; }
  /// Frames left before the clock runs again.
  int Counter() const { return _counter; }
  void Fire() override;

 protected:
  /// Counts down; on the frame the counter goes from 1 to 0, time scale 1.
  void OnFrame() override;

 private:
  int _framesToPause = 5;
  int _counter = 0;
};

}  // namespace Utils::Triggers::Actions
