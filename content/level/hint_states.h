#pragma once
// The level's hints as a scene state machine: one state object per hint, active only while its
// hint is the current one (see BuildHud).
//
//   DrawHint     the level's Hint, from the start    → GrenadeHint once drawing finishes
//   GrenadeHint  the level's GrenadeHint             → NoHint once the grenade is taken, or the
//                (a level without one passes through)   shooting stops (the level is over)
//   NoHint       nothing

#include "platform/shared/signal_event.h"
#include "toolkit/states/state.h"

namespace Content::Level {

/// A transition condition that is met once its signal has been raised (for the rest of the level).
class RaisedCondition : public Misc::StateMachines::StateTransitionCondition {
 public:
  void Raise() { _raised = true; }
  bool IsMet() override { return _raised; }

 private:
  bool _raised = false;
};

}  // namespace Content::Level
