#pragma once
// Actions that fire other actions: in series, one at random, by chance, once, toggled, or by the
// shift keys.

#include <vector>

#include "platform/scene/ref.h"
#include "toolkit/triggers/actions/action_base.h"

namespace Utils::Triggers::Actions {

using ActionRef = Engine::Ref<ActionBase>;

/// Fires every action of its array, in order.
class SeriesAction : public ActionBase {
 public:
  const std::vector<ActionRef>& Actions() const { return _actions; }
  void SetActions(std::vector<ActionRef> actions) { _actions = std::move(actions); }
  void Fire() override;

 private:
  std::vector<ActionRef> _actions;
};

/// Fires one action of its array, chosen uniformly at random (nothing for an empty array).
class RandomSampleAction : public ActionBase {
 public:
  const std::vector<ActionRef>& Actions() const { return _actions; }
  void SetActions(std::vector<ActionRef> actions) { _actions = std::move(actions); }
  void Fire() override;

 private:
  std::vector<ActionRef> _actions;
};

/// Draws an integer r uniform in [0, 100) and fires its action when r < PercentageChance − 1: a
/// chance of PercentageChance − 1 percent (99 at 100, none at 1).
class RandomChanceAction : public ActionBase {
 public:
  int PercentageChance = 0;

  ActionBase* Action() const { return _action.Get(); }
  void SetAction(ActionRef action) { _action = std::move(action); }
  void Fire() override;

 private:
  ActionRef _action;
};

/// Fires its action the first time only.
class OnceAction : public ActionBase {
 public:
  bool IsUsed = false;

  ActionBase* Action() const { return _action.Get(); }
  void SetAction(ActionRef action) { _action = std::move(action); }
  void Fire() override;

 private:
  ActionRef _action;
};

/// Flips IsToggled; fires the enabled action when it was off before the flip, the disabled one when
/// it was on.
class ToggleAction : public ActionBase {
 public:
  bool IsToggled = false;

  void SetEnabledAction(ActionRef action) { _enabledAction = std::move(action); }
  void SetDisabledAction(ActionRef action) { _disabledAction = std::move(action); }
  void Fire() override;

 private:
  ActionRef _enabledAction;
  ActionRef _disabledAction;
};

/// Fires the shift action while a shift key (left or right) is held, the standard one otherwise.
class ShiftSplitterAction : public ActionBase {
 public:
  void SetShiftAction(ActionRef action) { _shiftAction = std::move(action); }
  void SetStandardAction(ActionRef action) { _standardAction = std::move(action); }
  void Fire() override;

 private:
  ActionRef _shiftAction;
  ActionRef _standardAction;
};

}  // namespace Utils::Triggers::Actions
