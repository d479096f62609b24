/*
 * Each Fire here decides which of the held actions to fire, by array order, random draw, stored
 * flag or shift key, and fires them before it returns.
 */
#include "toolkit/triggers/actions/composite_actions.h"

#include "platform/input/input.h"
#include "platform/scene/world.h"

namespace Utils::Triggers::Actions {

void SeriesAction::Fire() {
  // A copy: an action fired may change the array.
  const std::vector<ActionRef> actions = _actions;
  for (const ActionRef& action : actions) action->Fire();
}

void RandomSampleAction::Fire() {
  if (_actions.empty()) return;
  // The upper bound is excluded, so three actions give an index of 0, 1 or 2.
  const int index = world().RandomNumbers().Range(0, static_cast<int>(_actions.size()));
  _actions[static_cast<std::size_t>(index)]->Fire();
}

void RandomChanceAction::Fire() {
  const int draw = world().RandomNumbers().Range(0, 100);
  if (draw < PercentageChance - 1) _action->Fire();
}

void OnceAction::Fire() {
  if (IsUsed) return;
  // Set before the action fires, so that a chain leading back here finds it used and stops instead
  // of recursing.
  IsUsed = true;
  _action->Fire();
}

void ToggleAction::Fire() {
  const bool wasToggled = IsToggled;
  IsToggled = !IsToggled;
  if (wasToggled)
    _disabledAction->Fire();
  else
    _enabledAction->Fire();
}

void ShiftSplitterAction::Fire() {
  const Engine::Input& input = world().InputState();
  if (input.GetKey(Engine::KeyCode::LeftShift) || input.GetKey(Engine::KeyCode::RightShift))
    _shiftAction->Fire();
  else
    _standardAction->Fire();
}

}  // namespace Utils::Triggers::Actions
