#pragma once
// Button: a selectable that runs its click callbacks when tapped.
//
// A click is a press and a release over the button (see PointerEvents) while it is interactable.
// Subclasses may override the pointer handlers; call the base to keep the normal behaviour.

#include "platform/shared/callback_list.h"
#include "platform/ui/selectable.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  /// Run in order on every click.
  CallbackList<>& OnClick() { return _onClick; }
  /// Clicks as a tap would: runs OnClick when the button is interactable.
  void Click();

  void OnPointerClick(const PointerEventData& data) override;

 private:
  CallbackList<> _onClick;
};

}  // namespace Engine
