#pragma once
// Shared set-up of the skins and visuals tests: three visuals (Meadow, Desert, Snow) and skins with
// one form under each, installed as the VisualConfig and SkinsConfig instances.

#include <memory>
#include <string>
#include <vector>

#include "meta/skins/skins_config.h"
#include "meta/skins/visual_config.h"
#include "tests/support/engine_test.h"

namespace SkinsTesting {

using Main::Meta::Skins::SkinData;
using Main::Meta::Skins::SkinsConfig;
using Main::Meta::Skins::UnlockableVisualData;
using Main::Meta::Skins::VisualConfig;
using Main::Meta::Skins::VisualData;

class SkinsTest : public Testing::EngineTest {
 protected:
  SkinsTest() {
    for (const char* name : {"Meadow", "Desert", "Snow"}) {
      auto visual = std::make_shared<UnlockableVisualData>();
      visual->SetName(std::string("Visuals/") + name);
      visual->ID = name;
      visuals.push_back(visual);
    }
    auto config = std::make_shared<VisualConfig>();
    for (const auto& visual : visuals)
      config->_allVisualVatiantsInGame.emplace_back(std::shared_ptr<VisualData>(visual));
    config->_selectedFromStart = std::shared_ptr<VisualData>(visuals[0]);
    VisualConfig::OverrideInstance(config);
    MakeSkins(4, 0);
  }
  ~SkinsTest() override {
    VisualConfig::OverrideInstance(nullptr);
    SkinsConfig::OverrideInstance(nullptr);
  }

  /// `count` skins named "Skin<i>", with a form "Skin<i>_<visual>" under every visual.
  SkinsConfig& MakeSkins(int count, int unlockFromStart) {
    auto config = std::make_shared<SkinsConfig>();
    config->UnlockFromStartIndex = unlockFromStart;
    forms.assign(static_cast<std::size_t>(count), {});
    for (int i = 0; i < count; ++i) {
      Main::Meta::Skins::SkinInfo info;
      info.SavingKey = "Unlocks.Skin" + std::to_string(i);
      for (const auto& visual : visuals) {
        auto form = std::make_shared<SkinData>();
        form->SetName("Skins/Skin" + std::to_string(i) + "_" + visual->ID);
        forms[static_cast<std::size_t>(i)].push_back(form);
        info.SkinVariantsByVisual.push_back({std::shared_ptr<VisualData>(visual), form});
      }
      config->UnlockedSkinsByGameProgress.push_back(std::move(info));
    }
    SkinsConfig::OverrideInstance(config);
    return *config;
  }
  /// Skin `skin`'s form under visual `visual` (0 Meadow, 1 Desert, 2 Snow).
  std::shared_ptr<SkinData> Form(int skin, int visual) const {
    return forms[static_cast<std::size_t>(skin)][static_cast<std::size_t>(visual)];
  }

  std::vector<std::shared_ptr<UnlockableVisualData>> visuals;
  std::vector<std::vector<std::shared_ptr<SkinData>>> forms;
};

}  // namespace SkinsTesting
