/*
 * Resolves the skin form to its index first, then opens the skin by that index.
 */
#include "meta/skins/unlock_skin.h"

#include "meta/skins/skins_config.h"
#include "meta/skins/skins_manager.h"

namespace Main::Meta::Skins {

void UnlockSkin::TakeReward() {
  SkinsManager::OpenSkin(SkinsConfig::Instance().GetSkinIndex(SkinData.Get()));
}

}  // namespace Main::Meta::Skins
