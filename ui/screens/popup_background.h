#pragma once
// PopupBackground: the dimming layer under a popup. A screen builds one from PopupsConfig's background
// template for every popup it opens and calls OnOpen; when the popup closes it calls OnClose, whose
// callbacks play the disappearance and must remove the background when it ends.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/shared/callback_list.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"

namespace Main::UI::Popups {

/// The background's own appear and disappear effects, bound by its template.
struct CallbackEvents {
  Engine::CallbackList<> OnOpen;
  Engine::CallbackList<> OnClose;
};

class PopupBackground : public Engine::Component {
 public:
  CallbackEvents Callbacks;

  /// The full-screen button: a tap closes the popup above it, unless that popup was opened with
  /// skipBlackButton.
  Engine::Button* Button() const { return _button.Get(); }
  void SetButton(Engine::Button* button) { _button = button; }
  /// The group with alpha on the background's object (added on creation when the template has none).
  Engine::CanvasGroup& AlphaGroup();

  /// Runs the OnOpen callbacks.
  void OnOpen() { Callbacks.OnOpen.Invoke(); }
  /// Runs the OnClose callbacks.
  void OnClose() { Callbacks.OnClose.Invoke(); }

 protected:
  void OnCreated() override;

 private:
  Engine::Ref<Engine::Button> _button;
  Engine::Ref<Engine::CanvasGroup> _alphaGroup;
};

}  // namespace Main::UI::Popups
