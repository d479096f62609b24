#include "ui/popups/tutorial_popup.h"

#include "framework/events/event_manager.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas_group.h"

namespace Main::UI::Popups {

namespace {
/// The primary pointer (the first touch, or the primary mouse button) went down in this frame.
bool PrimaryPointerWentDown(const Engine::Input& input) {
  if (input.TouchCount() > 0 && input.GetTouch(0).phase == Engine::TouchPhase::Began) return true;
  return input.GetMouseButtonDown(0);
}
}  // namespace

void TutorialPopup::OnAwake() {
  for (const ControlPrompt& prompt : _controlPrompts)
    if (prompt.panel) prompt.panel->gameObject().SetActive(false);
}

void TutorialPopup::OnStart() {
  StartTutorial();
  Callbacks.Closed.AddListener(Engine::Delegate<void()>::Bind<&TutorialPopup::OnClosed>(this));
}

void TutorialPopup::OnFrame() {
  if (IsStarted && PrimaryPointerWentDown(world().InputState())) EndTutorial();
}

void TutorialPopup::StartTutorial() {
  if (IsStarted) return;
  ::Core::Input::ControlType type = ::Core::Input::InputConfig::Instance().Type;
  for (const ControlPrompt& prompt : _controlPrompts) {
    if (prompt.type != type || !prompt.panel) continue;
    Engine::CanvasGroup& panel = *prompt.panel;
    panel.SetAlpha(0.0f);
    panel.gameObject().SetActive(true);
    Engine::DoFade(panel, 1.0f, _animationDuration)
        .SetUpdate(Engine::TweenUpdate::RealTime)
        .OnComplete([self = Engine::Ref<TutorialPopup>(this)] {
          if (!self || !self->IsStarted || self->_pausedByTutorial) return;
          self->_pausedByTutorial = true;
          self->Pause();
        });
    break;
  }
  IsStarted = true;
  Started.Invoke();
}

void TutorialPopup::EndTutorial() {
  if (!IsStarted) return;
  IsStarted = false;
  if (_pausedByTutorial) {
    _pausedByTutorial = false;
    Unpause();
  }
  Close();
  Ended.Invoke();
}

void TutorialPopup::Pause() {
  EventManager::Invoke(MainEnumEvent::Pause);
}

void TutorialPopup::Unpause() {
  EventManager::Invoke(MainEnumEvent::Pause);
}

}  // namespace Main::UI::Popups
