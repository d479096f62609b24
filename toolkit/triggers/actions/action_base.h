#pragma once
// Actions: components with one operation, Fire(), wired to each other and to triggers in the scene.
// They compose (series, random, once, toggled, delayed, cooldown) and act (spawn, activate, destroy,
// play a sound or an animation). A composite action fires what it holds without testing for unset
// entries: an unset one is an error, logged by the engine, that ends the firing.

#include <functional>

#include "platform/scene/component.h"
#include "platform/shared/callback_list.h"

namespace Utils::Triggers::Actions {

class ActionBase : public Engine::Component {
 public:
  /// Does what the action is for; the base writes the log message "Override ActionBase!".
  virtual void Fire();
};

/// Calls a callable set by code.
class CallbackAction : public ActionBase {
 public:
  /// The callable Fire calls (none: Fire does nothing).
  void Init(std::function<void()> callback) { _callback = std::move(callback); }
  void Fire() override;

 private:
  std::function<void()> _callback;
};

/// Invokes a list of bound callbacks.
class SendUnityEventAction : public ActionBase {
 public:
  /// `_onFire`, created empty.
  Engine::CallbackList<>& OnFire() { return _onFire; }
  void Fire() override { _onFire.Invoke(); }

 private:
  Engine::CallbackList<> _onFire;
};

/// Writes "Action is firing on " and its object's name to the log.
class DebugAction : public ActionBase {
 public:
  void Fire() override;
};

}  // namespace Utils::Triggers::Actions
