/*
 * Hands each quest section its own timer key and quest pool from the shared config when the popup
 * awakes, skipping unset sections.
 */
#include "ui/popups/quests_popup.h"

#include <string>

#include "meta/quests/quests_config.h"

namespace Main::UI::Popups {

using ::Main::Meta::Quests::QuestsConfig;

void QuestsPopup::OnAwake() {
  const QuestsConfig& config = QuestsConfig::Instance();
  if (_dailySecton) _dailySecton->Init(std::string(PREFS_KEY_DAILY), config.DailyQuests);
  if (_weeklySecton) _weeklySecton->Init(std::string(PREFS_KEY_WEEKLY), config.WeeklyQuests);
}

}  // namespace Main::UI::Popups
