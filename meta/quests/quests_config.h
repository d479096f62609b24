#pragma once
// QuestsConfig: the quest pools and how often quests are updated.

#include <string>

#include "framework/config/object_config.h"

namespace Main::Meta::Quests {

class QuestsConfig : public Configuration::ObjectConfig<QuestsConfig> {
 public:
  // The daily and weekly pools (`DailyQuests`, `WeeklyQuests`, each a `QuestsKindInfo` of quest
  // assets) come with the quests.
  /// Seconds between two updates of the quests.
  float UpdateQuestsTime = 0.9f;
  /// Resource folder the quest assets are loaded from by name.
  std::string ScriptablesResourcesPath = "Quests";

  /// 0 to 86,400 s.
  void Validate() const override {
    Engine::CheckRange("UpdateQuestsTime", UpdateQuestsTime, 0.0f, 86'400.0f);
  }

  QUILLON_CONFIG(QuestsConfig, UpdateQuestsTime, ScriptablesResourcesPath)
};

}  // namespace Main::Meta::Quests
