#pragma once
// Triggers: components that fire one action when something happens — their first frame, every
// frame, a named input button, or (physical_triggers.h) a collision or a trigger volume.

#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/scene/ref.h"
#include "toolkit/triggers/actions/action_base.h"

namespace Utils::TriggerAction {

class MonoTrigger : public Engine::Component {
 public:
  /// The action fired (unset: a firing does nothing).
  Engine::Ref<Triggers::Actions::ActionBase> Action;

  /// Fires Action when it is set.
  void FireAction();
};

/// Fires a set of triggers together.
class TriggerGroup : public Engine::Component {
 public:
  void SetTriggers(std::vector<Engine::Ref<MonoTrigger>> triggers) { _triggers = std::move(triggers); }
  const std::vector<Engine::Ref<MonoTrigger>>& Triggers() const { return _triggers; }
  /// FireAction of every trigger, in order.
  void FireAll();
  /// The set-up aid: the triggers found on this object and below it.
  void Reset();

 private:
  std::vector<Engine::Ref<MonoTrigger>> _triggers;
};

/// Fires on its first frame.
class StartMonoTrigger : public MonoTrigger {
 protected:
  void OnFirstFrame() override { FireAction(); }
};

/// Fires every frame.
class UpdateMonoTrigger : public MonoTrigger {
 protected:
  void OnFrame() override { FireAction(); }
};

/// Fires on a named input button: released this frame (Up), pressed this frame (Down), or every frame
/// while held (Hold). The names are the engine's named buttons ("Fire 1", "Jump", "Submit",
/// "Cancel"); an unknown name never fires. The name is read when it is set, not every frame.
class ButtonMonoTrigger : public MonoTrigger {
 public:
  enum class Mode { Up = 0, Down = 1, Hold = 2 };

  ButtonMonoTrigger() { SetButtonName("Fire 1"); }

  const std::string& ButtonName() const { return _buttonName; }
  void SetButtonName(std::string name);
  Mode GetMode() const { return _mode; }
  void SetMode(Mode mode) { _mode = mode; }

  /// In Up mode, whether the button was released this frame; false in the other modes.
  bool IsButtonUp() const;
  /// In Down mode, whether it was pressed this frame; false in the other modes.
  bool IsButtonDown() const;
  /// In Hold mode, whether it is held; false in the other modes.
  bool IsButtonHeld() const;

 protected:
  void OnFrame() override;

 private:
  /// The inputs behind a named button: a mouse button (−1: none) and up to two keys.
  struct Button {
    int mouse = -1;
    Engine::KeyCode keys[2] = {Engine::KeyCode::None, Engine::KeyCode::None};
  };
  template <class MouseTest, class KeyTest>
  bool Test(MouseTest mouse, KeyTest key) const;

  std::string _buttonName;
  Button _button;
  Mode _mode = Mode::Up;
};

}  // namespace Utils::TriggerAction
