/*
 * Turns a pointer click into the button's callbacks while it is interactable.
 */
#include "platform/ui/button.h"

namespace Engine {

void Button::Click() {
  if (IsInteractable()) _onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData& data) {
  (void)data;
  Click();
}

}  // namespace Engine
