#include "content/templates/skin_forms.h"

#include "meta/skins/skin_variant.h"
#include "meta/skins/skins_config.h"
#include "meta/skins/skins_manager.h"
#include "platform/scene/world.h"

namespace Content::Templates {

using Main::Meta::Skins::SkinsConfig;
using Main::Meta::Skins::SkinsManager;

Engine::Color SkinColor(const Main::Meta::Skins::SkinData& skin, std::size_t i, Engine::Color fallback) {
  return i < skin.Colors.size() ? skin.Colors[i] : fallback;
}

void AddSkinForms(Engine::GameObject& parent, const std::string& name, const SkinFormBuilder& build) {
  SkinsConfig& config = SkinsConfig::Instance();
  if (config.SkinsCount() == 0) return;
  const auto forms = config.GetAllSkins();
  const auto selected = SkinsManager::SelectedSkin();
  for (std::size_t i = 0; i < forms.size(); ++i) {
    Engine::GameObject& form =
        parent.world().CreateObject(name + " " + std::to_string(i), &parent.transform());
    build(form, *forms[i]);
    form.AddComponent<Main::Meta::Skins::SkinVariant>(forms[i]);
    form.SetActive(forms[i] == selected);
  }
}

}  // namespace Content::Templates
