/*
 * Shows and hides a piece through its canvas group's alpha and input flags alone; SetActive leaves
 * the game object's own active state untouched.
 */
#include "ui/screens/ui_piece.h"

#include <stdexcept>

#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"

namespace Main::UI::Main {

void UIPiece::OnCreated() {
  _group = GetComponent<Engine::CanvasGroup>();
}

Engine::CanvasGroup* UIPiece::Group() {
  // Covers a group that was added after creation or has been destroyed since the last fetch.
  if (!_group) _group = GetComponent<Engine::CanvasGroup>();
  return _group.Get();
}

void UIPiece::SetActive(bool isActive) {
  Engine::CanvasGroup* group = Group();
  if (group == nullptr)
    throw std::logic_error("UIPiece.SetActive: the object has no CanvasGroup (got \"" + gameObject().Name() +
                           "\")");
  group->SetAlpha(isActive ? 1.0f : 0.0f);
  group->SetInteractable(isActive);
  group->SetBlocksRaycasts(isActive);
}

}  // namespace Main::UI::Main
