/*
 * Turns the held form into its skin's index, so selecting and comparing work per skin; a form of
 * no skin throws.
 */
#include "meta/skins/skin_select.h"

#include "meta/skins/skins_config.h"
#include "meta/skins/skins_manager.h"

namespace Main::Meta::Skins {

void SkinSelect::Select() {
  SkinsManager::SetSelectedSkinIndex(SkinsConfig::Instance().GetSkinIndex(Skin.Get()));
}

bool SkinSelect::IsSelected() const {
  return SkinsConfig::Instance().GetSkinIndex(Skin.Get()) == SkinsManager::SelectedSkinIndex();
}

}  // namespace Main::Meta::Skins
