/*
 * Turns a press on an interactable button into one hold-start signal, then hides the button.
 */
#include "gameplay/grenade/grenade_button.h"

#include "platform/scene/game_object.h"

namespace Quillon::Grenade {

void GrenadeButton::OnPointerDown(const Engine::PointerEventData& data) {
  // Read before the base call, so that nothing the call changes can alter the decision.
  const bool interactable = IsInteractable();
  Engine::Button::OnPointerDown(data);
  if (!interactable) return;
  if (_grenadeHoldStart) _grenadeHoldStart->Raise();
  gameObject().SetActive(false);
}

}  // namespace Quillon::Grenade
