#include "meta/skins/skin_variant.h"

#include <exception>

#include "meta/skins/skins_manager.h"
#include "meta/skins/visual_manager.h"
#include "platform/scene/game_object.h"

namespace Main::Meta::Skins {

void SkinVariant::OnCreated() {
  SkinsManager::SelectedSkinChange().AddListener(
      SkinsManager::SkinChangeEvent::Callback::Bind<&SkinVariant::Apply>(this));
  VisualManager::OnChangeVisual().AddListener(
      VisualManager::ChangeEvent::Callback::Bind<&SkinVariant::VisualChanged>(this));
}

void SkinVariant::OnFirstFrame() {
  Apply(SkinsManager::SelectedSkin());
}

void SkinVariant::OnDestroyed() {
  SkinsManager::SelectedSkinChange().RemoveListener(
      SkinsManager::SkinChangeEvent::Callback::Bind<&SkinVariant::Apply>(this));
  VisualManager::OnChangeVisual().RemoveListener(
      VisualManager::ChangeEvent::Callback::Bind<&SkinVariant::VisualChanged>(this));
}

void SkinVariant::VisualChanged(const std::shared_ptr<VisualData>&) {
  // A skin without a form under the new visual shows none of its forms.
  std::shared_ptr<SkinData> selected;
  try {
    selected = SkinsManager::SelectedSkin();
  } catch (const std::exception&) {
  }
  Apply(selected);
}

void SkinVariant::Apply(const std::shared_ptr<SkinData>& selected) {
  gameObject().SetActive(_attachedSkin && _attachedSkin.Get() == selected);
}

}  // namespace Main::Meta::Skins
