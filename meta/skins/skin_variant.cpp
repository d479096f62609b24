/*
 * Ties the object's active state to the selected skin by listening to SkinsManager.
 */
#include "meta/skins/skin_variant.h"

#include "meta/skins/skins_manager.h"
#include "platform/scene/game_object.h"

namespace Main::Meta::Skins {

void SkinVariant::OnCreated() {
  SkinsManager::SelectedSkinChange().AddListener(
      SkinsManager::SkinChangeEvent::Callback::Bind<&SkinVariant::Apply>(this));
}

void SkinVariant::OnFirstFrame() {
  Apply(SkinsManager::SelectedSkin());
}

void SkinVariant::OnDestroyed() {
  // The same method and object as in OnCreated must be bound, since listeners are matched by
  // identity.
  SkinsManager::SelectedSkinChange().RemoveListener(
      SkinsManager::SkinChangeEvent::Callback::Bind<&SkinVariant::Apply>(this));
}

void SkinVariant::Apply(const std::shared_ptr<SkinData>& selected) {
  // Without an attached form the object stays hidden.
  gameObject().SetActive(_attachedSkin && _attachedSkin.Get() == selected);
}

}  // namespace Main::Meta::Skins
