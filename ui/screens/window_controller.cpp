/*
 * Opens and closes windows found by object name, and keeps the latest controller in process-wide
 * state.
 */
#include "ui/screens/window_controller.h"

#include "platform/core/process_state.h"
#include "platform/scene/game_object.h"

namespace Main::UI {

namespace {
// One weak reference for the process: a newer controller overwrites it, and once that one is
// destroyed the slot does not fall back to an older one.
struct InstanceSlot {
  Engine::Ref<WindowController> instance;
};
}  // namespace

void WindowObject::Activate(std::function<void(WindowObject&)> endActiveAction,
                            std::function<void()> closeAction) {
  _closeAction = std::move(closeAction);
  // The body is active before the action runs; Deactivate likewise calls the close action while
  // the body is still active.
  if (_body) _body->SetActive(true);
  if (endActiveAction) endActiveAction(*this);
}

void WindowObject::Deactivate() {
  if (_closeAction) _closeAction();
  if (_body) _body->SetActive(false);
}

Engine::Ref<WindowController> WindowController::Instance() {
  return Engine::ProcessState<InstanceSlot>().instance;
}

void WindowController::OnCreated() {
  Engine::ProcessState<InstanceSlot>().instance = this;
}

WindowObject* WindowController::Find(std::string_view name) const {
  for (const auto& window : windows)
    if (window && window->gameObject().Name() == name) return window.Get();
  return nullptr;
}

}  // namespace Main::UI
