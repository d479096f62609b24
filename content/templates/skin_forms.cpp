/*
 * Gives an object one child per distinct skin form, walking the skins and, within each, the
 * visuals. The selected skin's form starts active and the others inactive. Each child gets a
 * SkinVariant holding its form, added after the caller's builder has run.
 */
#include "content/templates/skin_forms.h"

#include <unordered_set>

#include "meta/skins/skin_variant.h"
#include "meta/skins/skins_config.h"
#include "meta/skins/skins_manager.h"
#include "meta/skins/visual_config.h"
#include "meta/skins/visual_manager.h"
#include "platform/scene/world.h"

namespace Content::Templates {

using Main::Meta::Skins::SkinData;
using Main::Meta::Skins::SkinsConfig;
using Main::Meta::Skins::SkinsManager;
using Main::Meta::Skins::VisualConfig;
using Main::Meta::Skins::VisualData;
using Main::Meta::Skins::VisualManager;

Engine::Color SkinColor(const Main::Meta::Skins::SkinData& skin, std::size_t i, Engine::Color fallback) {
  return i < skin.Colors.size() ? skin.Colors[i] : fallback;
}

void AddSkinForms(Engine::GameObject& parent, const std::string& name, const SkinFormBuilder& build) {
  SkinsConfig& config = SkinsConfig::Instance();
  if (config.SkinsCount() == 0) return;
  // Every skin's form under every visual, so that a theme chosen while the level plays shows its own
  // forms at once. A form that several visuals share is built once.
  std::vector<std::shared_ptr<VisualData>> visuals;
  // Empty entries of the config are skipped here, so they never reach FormFor.
  for (const auto& visual : VisualConfig::Instance()._allVisualVatiantsInGame)
    if (visual) visuals.push_back(visual.Get());
  if (visuals.empty()) visuals.push_back(VisualManager::SelectedVisual());
  const auto selected = SkinsManager::SelectedSkin();
  // Keyed by the form's address: two forms with equal contents still get a child each.
  std::unordered_set<const SkinData*> built;
  for (int i = 0; i < config.SkinsCount(); ++i) {
    const auto& skin = config.UnlockedSkinsByGameProgress[static_cast<std::size_t>(i)];
    for (const auto& visual : visuals) {
      std::shared_ptr<SkinData> form = skin.FormFor(visual);
      if (!form || !built.insert(form.get()).second) continue;
      std::string formName = name + " " + std::to_string(i);
      // The visual's name is added only when there are several: "Skin 0" with one visual, "Skin 0
      // <visual>" with two. A shared form carries the name of the first visual that returned it.
      if (visual && visuals.size() > 1) formName += " " + visual->DisplayName();
      Engine::GameObject& object = parent.world().CreateObject(formName, &parent.transform());
      build(object, *form);
      object.AddComponent<Main::Meta::Skins::SkinVariant>(form);
      // Compares pointers, so only the very object that SelectedSkin returned starts active.
      object.SetActive(form == selected);
    }
  }
}

}  // namespace Content::Templates
