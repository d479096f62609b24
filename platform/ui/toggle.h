#pragma once
// Toggle: an on/off selectable, optionally one of a ToggleGroup in which at most one is on.
//
// A click (while interactable) flips it. Its checkmark graphic is enabled exactly while it is on.
// In a group, turning one on turns the others off (each reporting false first, then this one true);
// a group that does not allow switching off keeps one on: turning off the only one that is on does
// nothing. Only active, enabled toggles take part in their group.

#include <vector>

#include "platform/shared/callback_list.h"
#include "platform/ui/selectable.h"

namespace Engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  bool IsOn() const { return _isOn; }
  /// Sets the state and runs OnValueChanged when it changed.
  void SetIsOn(bool value) { Set(value, true); }
  /// Sets the state without running callbacks (the group still turns others off, silently).
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }
  /// Run with the new state whenever it changes.
  CallbackList<bool>& OnValueChanged() { return _onValueChanged; }

  ToggleGroup* Group() const { return _group.Get(); }
  /// Moves the toggle into `group` (null: none); an "on" toggle turns the group's others off.
  void SetGroup(ToggleGroup* group);
  /// The graphic shown while on.
  Graphic* Checkmark() const { return _checkmark.Get(); }
  void SetCheckmark(Graphic* graphic);

  void OnPointerClick(const PointerEventData& data) override;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  void Set(bool value, bool notify);
  void ShowCheckmark();

  bool _isOn = false;
  Ref<ToggleGroup> _group;
  Ref<Graphic> _checkmark;
  CallbackList<bool> _onValueChanged;
};

class ToggleGroup : public Component {
 public:
  /// Whether the group may have no toggle on.
  bool AllowSwitchOff() const { return _allowSwitchOff; }
  void SetAllowSwitchOff(bool value) { _allowSwitchOff = value; }

  /// Turns every toggle but `toggle` off. Throws std::invalid_argument when it is not in the group.
  void NotifyToggleOn(Toggle& toggle, bool notify = true);
  bool AnyTogglesOn() const;
  /// The toggles that take part, in the order they joined.
  std::vector<Toggle*> Toggles() const;
  /// Those of them that are on.
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool notify = true);
  /// Without AllowSwitchOff, turns the first toggle on when none is.
  void EnsureValidState();

 protected:
  void OnEnabled() override { EnsureValidState(); }
  void OnFirstFrame() override { EnsureValidState(); }

 private:
  friend class Toggle;
  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);

  bool _allowSwitchOff = false;
  std::vector<Ref<Toggle>> _toggles;
};

}  // namespace Engine
