#pragma once
// The older window switcher: a WindowController finds a WindowObject by its object's name and
// activates it; the window runs its close action when it is deactivated.

#include <functional>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Main::UI {

class WindowObject : public Engine::Component {
 public:
  /// The object shown while the window is active.
  Engine::GameObject* Body() const { return _body.Get(); }
  void SetBody(Engine::GameObject* body) { _body = body; }

  /// Stores `closeAction`, activates the body, then calls `endActiveAction` with the window as a T
  /// (null when it is not one).
  template <class T>
  void Activete(std::function<void(T*)> endActiveAction, std::function<void()> closeAction) {
    std::function<void(WindowObject&)> untyped;
    if (endActiveAction)
      untyped = [endActiveAction = std::move(endActiveAction)](WindowObject& w) {
        endActiveAction(dynamic_cast<T*>(&w));
      };
    Activate(std::move(untyped), std::move(closeAction));
  }
  /// Calls the stored close action (when set) and deactivates the body.
  void Deactivate();

 protected:
  /// What Activete does, for every T.
  virtual void Activate(std::function<void(WindowObject&)> endActiveAction,
                        std::function<void()> closeAction);

 private:
  Engine::Ref<Engine::GameObject> _body;
  std::function<void()> _closeAction;
};

class WindowController : public Engine::Component {
 public:
  /// The controller created last; empty before the first or once it is destroyed.
  static Engine::Ref<WindowController> Instance();

  /// The switchable windows, in lookup order.
  std::vector<Engine::Ref<WindowObject>> windows;

  /// Activates the first window whose object is named `name` (none: nothing happens).
  template <class T>
  void OpenWindow(std::string_view name, std::function<void(T*)> openAction,
                  std::function<void()> closeAction) {
    if (WindowObject* window = Find(name)) window->Activete<T>(std::move(openAction), std::move(closeAction));
  }

 protected:
  void OnCreated() override;

 private:
  WindowObject* Find(std::string_view name) const;
};

}  // namespace Main::UI
