#pragma once
// Scene state machines: each state is a scene object, active only while its state is current; the
// transitions of the current state are tried in order every tick, and the first whose conditions all
// hold hands over to its next state.
//
//   State (component on the state's object)  transitions, _onEnter, _onExit
//   StateTransitionCondition                 a component of the game's own kind: IsMet()
//   StateMachine                             the current state; ChangeState, Tick
//   StateMachineRunner                       a component that ticks one machine every frame
// Put the runner on an object that is not one of its states (a state's object is switched off when
// it is left).

#include <memory>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/shared/callback_list.h"

namespace Misc::StateMachines {

class IState {
 public:
  virtual ~IState() = default;
  /// The state to change to, or null to stay.
  virtual IState* ProcessTransitions() = 0;
  virtual void Enter() = 0;
  virtual void Exit() = 0;
};

/// A condition of a transition; concrete kinds are the game's.
class StateTransitionCondition : public Engine::Component {
 public:
  virtual bool IsMet() = 0;
};

class State;

/// One way out of a state.
struct StateTransition {
  Engine::Ref<State> nextState;
  std::vector<Engine::Ref<StateTransitionCondition>> conditions;

  State* NextState() const { return nextState.Get(); }
  /// Whether every condition is met, asked in order and stopping at the first that is not (a condition
  /// that no longer exists counts as not met); true without conditions.
  bool ShouldTransition() const;
};

class State : public Engine::Component, public IState {
 public:
  /// Tried in order by ProcessTransitions.
  std::vector<StateTransition> transitions;

  /// The NextState of the first transition whose ShouldTransition holds, or null.
  IState* ProcessTransitions() override;
  /// Activates the state's own object, then runs OnEnterCallbacks.
  void Enter() override;
  /// Deactivates the state's own object, then runs OnExitCallbacks.
  void Exit() override;

  /// `_onEnter`: called after the state's object is activated.
  Engine::CallbackList<>& OnEnterCallbacks() { return _onEnter; }
  /// `_onExit`: called after the state's object is deactivated.
  Engine::CallbackList<>& OnExitCallbacks() { return _onExit; }

 private:
  Engine::CallbackList<> _onEnter;
  Engine::CallbackList<> _onExit;
};

class StateMachine {
 public:
  StateMachine() = default;
  /// A machine that enters `startingState` at once (none: a machine without a state).
  explicit StateMachine(IState* startingState) { ChangeState(startingState); }

  /// The current state, or null (none chosen, or its component destroyed).
  IState* CurrentState() const;
  /// Exits the current state, makes `state` current and enters it. Changing to the current state
  /// exits and re-enters it; null leaves the machine without a state.
  void ChangeState(IState* state);
  /// Asks the current state for a transition and takes it; at most one per tick. Without a current
  /// state it does nothing.
  void Tick();

 private:
  IState* _current = nullptr;
  Engine::Ref<Engine::Object> _lifetime;  // set when the state is an engine object
  bool _tracked = false;
};

class StateMachineRunner : public Engine::Component {
 public:
  /// The state the machine starts in.
  Engine::Ref<State> startingState;

  /// The machine: created and changed to startingState on the first read, the same one after.
  StateMachine& Machine();
  /// Changes the machine to `state` (for bound callbacks).
  void ChangeState(State& state) { Machine().ChangeState(&state); }

 protected:
  /// Ticks the machine (the first frame enters the starting state, then tests its transitions).
  void OnFrame() override;

 private:
  std::unique_ptr<StateMachine> _stateMachine;
};

}  // namespace Misc::StateMachines
