#include "toolkit/states/state.h"

#include "platform/scene/game_object.h"

namespace Misc::StateMachines {

bool StateTransition::ShouldTransition() const {
  for (const auto& condition : conditions)
    if (!condition || !condition->IsMet()) return false;
  return true;
}

IState* State::ProcessTransitions() {
  for (const StateTransition& transition : transitions)
    if (transition.ShouldTransition()) return transition.NextState();
  return nullptr;
}

void State::Enter() {
  gameObject().SetActive(true);
  _onEnter.Invoke();
}

void State::Exit() {
  gameObject().SetActive(false);
  _onExit.Invoke();
}

IState* StateMachine::CurrentState() const {
  if (_tracked && !_lifetime) return nullptr;
  return _current;
}

void StateMachine::ChangeState(IState* state) {
  if (IState* current = CurrentState()) current->Exit();
  _current = state;
  // Reached once per change: a state that is an engine object is followed, so a destroyed one reads
  // as no state rather than a dangling one.
  auto* object = dynamic_cast<Engine::Object*>(state);
  _tracked = object != nullptr;
  _lifetime = object;
  if (state != nullptr) state->Enter();
}

void StateMachine::Tick() {
  IState* current = CurrentState();
  if (current == nullptr) return;
  if (IState* next = current->ProcessTransitions()) ChangeState(next);
}

StateMachine& StateMachineRunner::Machine() {
  if (!_stateMachine) _stateMachine = std::make_unique<StateMachine>(startingState.Get());
  return *_stateMachine;
}

void StateMachineRunner::OnFrame() {
  Machine().Tick();
}

}  // namespace Misc::StateMachines
