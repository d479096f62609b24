#pragma once
// QuestsConfig: the quest pools of the daily and weekly sections and how often quests are updated.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/config/object_config.h"
#include "meta/quests/quest.h"
#include "platform/resources/assets.h"

namespace Main::Meta::Quests {

/// One section of the quests popup: its pool, how often it renews and how many quests it draws.
struct QuestsKindInfo {
  /// The section's pool (quest assets by resource path).
  std::vector<Engine::AssetRef<Quest>> Quests;
  /// Seconds between two renewals of the section.
  std::uint32_t RefusedTimeSeconds = 86'400;
  /// Quests drawn at each renewal.
  std::uint32_t AddedQuestCount = 0;

  /// Whether `quest` is one of the pool's assets.
  bool Contains(const Quest* quest) const;

  QUILLON_FIELDS(QuestsKindInfo, Quests, RefusedTimeSeconds, AddedQuestCount)
};

class QuestsConfig : public Configuration::ObjectConfig<QuestsConfig> {
 public:
  QuestsKindInfo DailyQuests;
  QuestsKindInfo WeeklyQuests = {{}, 7u * 86'400u, 0};
  /// Seconds between two updates of the quests.
  float UpdateQuestsTime = 0.9f;
  /// Resource folder the quest assets are loaded from by name.
  std::string ScriptablesResourcesPath = "Quests";

  /// 0 to 86,400 s.
  void Validate() const override {
    Engine::CheckRange("UpdateQuestsTime", UpdateQuestsTime, 0.0f, 86'400.0f);
  }

  QUILLON_CONFIG(QuestsConfig, DailyQuests, WeeklyQuests, UpdateQuestsTime, ScriptablesResourcesPath)
};

}  // namespace Main::Meta::Quests
