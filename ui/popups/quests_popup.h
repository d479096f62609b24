#pragma once
// QuestsPopup: the daily and the weekly quests. Each section renews on its own real-time timer
// ("Meta.QuestsRefushTime.Daily", "Meta.QuestsRefushTime.Weekly") with a draw from its pool of
// QuestsConfig; a finished quest is collected from its row.

#include <string_view>

#include "platform/scene/ref.h"
#include "ui/screens/popup.h"
#include "ui/views/quests_section.h"

namespace Main::UI::Popups {

class QuestsPopup : public Popup {
 public:
  static constexpr std::string_view PREFS_KEY_DAILY = "Meta.QuestsRefushTime.Daily";
  static constexpr std::string_view PREFS_KEY_WEEKLY = "Meta.QuestsRefushTime.Weekly";

  Engine::Ref<::Main::UI::Quests::QuestsSection> _dailySecton;
  Engine::Ref<::Main::UI::Quests::QuestsSection> _weeklySecton;

 protected:
  /// Initialises the daily section, then the weekly one.
  void OnAwake() override;
  void OnStart() override {}
};

}  // namespace Main::UI::Popups
