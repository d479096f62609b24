/*
 * Runs a trigger's action, fires groups of triggers in order, and turns a named input button into
 * firings. A button name is resolved once into a mouse button and keys. Each frame the query that
 * matches the current mode tests those inputs, and a hit runs the action.
 */
#include "toolkit/triggers/mono_trigger.h"

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace Utils::TriggerAction {

void MonoTrigger::FireAction() {
  if (Triggers::Actions::ActionBase* action = Action.Get()) action->Fire();
}

void TriggerGroup::FireAll() {
  // Loops over a copy, so an action that calls SetTriggers or Reset on this group cannot
  // invalidate the iteration.
  const std::vector<Engine::Ref<MonoTrigger>> triggers = _triggers;
  for (const auto& trigger : triggers) trigger->FireAction();
}

void TriggerGroup::Reset() {
  _triggers.clear();
  for (MonoTrigger* trigger : gameObject().GetComponentsInChildren<MonoTrigger>(true))
    _triggers.emplace_back(trigger);
}

void ButtonMonoTrigger::SetButtonName(std::string name) {
  _buttonName = std::move(name);
  // The engine's named buttons (Engine::Input::GetButtonDown), resolved once.
  using Engine::KeyCode;
  // "Fire 1" gives mouse button 0 and left control, and either one fires; "Jump" gives mouse -1
  // and Space, so only the key is tested.
  if (_buttonName == "Fire 1" || _buttonName == "Fire1")
    _button = {0, {KeyCode::LeftControl, KeyCode::None}};
  else if (_buttonName == "Jump")
    _button = {-1, {KeyCode::Space, KeyCode::None}};
  else if (_buttonName == "Submit")
    _button = {-1, {KeyCode::Return, KeyCode::None}};
  else if (_buttonName == "Cancel")
    _button = {-1, {KeyCode::Escape, KeyCode::None}};
  else
    _button = {};
}

template <class MouseTest, class KeyTest>
bool ButtonMonoTrigger::Test(MouseTest mouse, KeyTest key) const {
  // 0 is a real mouse button, so the test is >= 0 and only a negative value skips the mouse.
  if (_button.mouse >= 0 && mouse(_button.mouse)) return true;
  for (Engine::KeyCode k : _button.keys)
    if (k != Engine::KeyCode::None && key(k)) return true;
  return false;
}

bool ButtonMonoTrigger::IsButtonUp() const {
  const Engine::Input& in = world().InputState();
  return _mode == Mode::Up && Test([&](int b) { return in.GetMouseButtonUp(b); },
                                   [&](Engine::KeyCode k) { return in.GetKeyUp(k); });
}

bool ButtonMonoTrigger::IsButtonDown() const {
  const Engine::Input& in = world().InputState();
  return _mode == Mode::Down && Test([&](int b) { return in.GetMouseButtonDown(b); },
                                     [&](Engine::KeyCode k) { return in.GetKeyDown(k); });
}

bool ButtonMonoTrigger::IsButtonHeld() const {
  const Engine::Input& in = world().InputState();
  return _mode == Mode::Hold &&
         Test([&](int b) { return in.GetMouseButton(b); }, [&](Engine::KeyCode k) { return in.GetKey(k); });
}

void ButtonMonoTrigger::OnFrame() {
  // Each query demands a different mode, so at most one can be true and a frame fires at most
  // once.
  if (IsButtonUp() || IsButtonDown() || IsButtonHeld()) FireAction();
}

}  // namespace Utils::TriggerAction
