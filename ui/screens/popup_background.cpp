/*
 * Keeps a CanvasGroup on the background's object: creation adds a missing one, and AlphaGroup
 * caches it on first use, adding one itself if none is found.
 */
#include "ui/screens/popup_background.h"

#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"

namespace Main::UI::Popups {

void PopupBackground::OnCreated() {
  if (GetComponent<Engine::CanvasGroup>() == nullptr) gameObject().AddComponent<Engine::CanvasGroup>();
}

Engine::CanvasGroup& PopupBackground::AlphaGroup() {
  if (!_alphaGroup) {
    _alphaGroup = GetComponent<Engine::CanvasGroup>();
    if (!_alphaGroup) _alphaGroup = &gameObject().AddComponent<Engine::CanvasGroup>();
  }
  return *_alphaGroup;
}

}  // namespace Main::UI::Popups
