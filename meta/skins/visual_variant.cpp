/*
 * Switches its game object on or off by comparing its visual's pointer with the selected one.
 * Creation subscribes to changes, and the first frame pulls the current selection because the
 * event reports only later ones.
 */
#include "meta/skins/visual_variant.h"

#include "meta/skins/visual_manager.h"
#include "platform/scene/game_object.h"

namespace Main::Meta::Skins {

bool VisualVariant::IsUsed() const {
  return _visual && _visual.Get() == VisualManager::SelectedVisual();
}

void VisualVariant::OnCreated() {
  VisualManager::OnChangeVisual().AddListener(
      VisualManager::ChangeEvent::Callback::Bind<&VisualVariant::Apply>(this));
}

void VisualVariant::OnFirstFrame() {
  Apply(VisualManager::SelectedVisual());
}

void VisualVariant::OnDestroyed() {
  // Binds the same method and object as OnCreated, since listeners are matched by identity.
  VisualManager::OnChangeVisual().RemoveListener(
      VisualManager::ChangeEvent::Callback::Bind<&VisualVariant::Apply>(this));
}

void VisualVariant::Apply(const std::shared_ptr<VisualData>& selected) {
  gameObject().SetActive(_visual && _visual.Get() == selected);
}

}  // namespace Main::Meta::Skins
