/*
 * Keeps each toggle's state, checkmark and group in step. State changes go through Set, which
 * writes the flag first, then lets the group turn the others off, then updates the checkmark and
 * runs the callback. Those others re-enter Set themselves, so they finish their own updates before
 * the toggle that started the change reports. Toggles join their group on enable and leave on
 * disable or destruction.
 */
#include "platform/ui/toggle.h"

#include <algorithm>
#include <stdexcept>

#include "platform/ui/graphic.h"

namespace Engine {

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = _group.Get()) old->Unregister(*this);
  _group = group;
  if (group == nullptr || !IsActiveAndEnabled()) return;
  // Joining comes first because NotifyToggleOn throws for a toggle that is not registered.
  group->Register(*this);
  if (_isOn) group->NotifyToggleOn(*this);
}

void Toggle::SetCheckmark(Graphic* graphic) {
  _checkmark = graphic;
  ShowCheckmark();
}

void Toggle::OnPointerClick(const PointerEventData& data) {
  (void)data;
  if (IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::OnEnabled() {
  Selectable::OnEnabled();
  if (ToggleGroup* group = _group.Get()) {
    group->Register(*this);
    if (_isOn && group->IsActiveAndEnabled()) group->NotifyToggleOn(*this, false);
  }
  ShowCheckmark();
}

void Toggle::OnDisabled() {
  Selectable::OnDisabled();
  if (ToggleGroup* group = _group.Get()) group->Unregister(*this);
}

void Toggle::OnDestroyed() {
  if (ToggleGroup* group = _group.Get()) group->Unregister(*this);
}

void Toggle::Set(bool value, bool notify) {
  if (_isOn == value) return;
  _isOn = value;
  ToggleGroup* group = _group.Get();
  if (group != nullptr && group->IsActiveAndEnabled() && IsActiveAndEnabled()) {
    // The flag is already written, so AnyTogglesOn sees the new state. Switching off the only lit
    // toggle finds none on and, without AllowSwitchOff, sets the flag back to true; the check
    // before the callback then fails and nothing is reported.
    if (_isOn || (!group->AnyTogglesOn() && !group->AllowSwitchOff())) {
      _isOn = true;
      group->NotifyToggleOn(*this, notify);
    }
  }
  ShowCheckmark();
  if (_isOn == value && notify) OnValueChanged().Invoke(_isOn);
}

void Toggle::ShowCheckmark() {
  if (Graphic* checkmark = _checkmark.Get()) checkmark->SetEnabled(_isOn);
}

void ToggleGroup::Register(Toggle& toggle) {
  if (std::none_of(_toggles.begin(), _toggles.end(),
                   [&](const Ref<Toggle>& t) { return t.Get() == &toggle; }))
    _toggles.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
  // Also drops entries whose toggle no longer exists.
  std::erase_if(_toggles, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> out;
  for (const auto& t : _toggles)
    if (Toggle* toggle = t.Get()) out.push_back(toggle);
  return out;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
  // Works on a copy, since callbacks run below may change the group's membership.
  std::vector<Toggle*> toggles = Toggles();
  if (std::find(toggles.begin(), toggles.end(), &toggle) == toggles.end())
    throw std::invalid_argument("ToggleGroup.NotifyToggleOn: the toggle is not in this group");
  for (Toggle* other : toggles) {
    if (other == &toggle) continue;
    if (notify)
      other->SetIsOn(false);
    else
      other->SetIsOnWithoutNotify(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(_toggles.begin(), _toggles.end(), [](const Ref<Toggle>& t) { return t && t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* toggle : Toggles())
    if (toggle->IsOn()) out.push_back(toggle);
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  bool allow = _allowSwitchOff;
  // Lifted for the loop; otherwise the last lit toggle would switch itself back on in Set.
  _allowSwitchOff = true;
  for (Toggle* toggle : Toggles()) {
    if (notify)
      toggle->SetIsOn(false);
    else
      toggle->SetIsOnWithoutNotify(false);
  }
  _allowSwitchOff = allow;
}

void ToggleGroup::EnsureValidState() {
  if (_allowSwitchOff || AnyTogglesOn()) return;
  std::vector<Toggle*> toggles = Toggles();
  if (!toggles.empty()) toggles.front()->SetIsOn(true);
}

}  // namespace Engine
