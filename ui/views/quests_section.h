#pragma once
// A section of the quests popup (daily or weekly): its rows, and a header with the time left until the
// section renews. Whenever its real-time timer has run out, the section drops the quests of its pool
// and draws a fresh set from the pool; the rows follow every change of the quest list.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "meta/daily/real_time_timer.h"
#include "meta/quests/quests_config.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Engine {
class Text;
}

namespace Main::UI::Quests {

class QuestPresentor;

/// The section's header: the time left as "{0}:{1}" (whole hours, minutes 0–59, unpadded).
class QuestsSectionHeader : public Engine::Component {
 public:
  Engine::Ref<Engine::Text> _time;
  std::string _sectionHeaderTextFormat = "{0}:{1}";

  /// Shows the time left on `timer`; the flag is not used.
  void SectionUpdate(const ::Main::Meta::Daily::RealTimeTimer& timer, bool isAnyQuestReceived);
  /// The header text for `remaining` (a negative time reads with negative figures).
  std::string Format(std::chrono::nanoseconds remaining) const;
};

class QuestsSection : public Engine::Component {
 public:
  Engine::Ref<QuestsSectionHeader> _header;
  std::vector<Engine::Ref<QuestPresentor>> _questPresentors;

  /// Creates the section's timer (`timerKey`, the pool's period), keeps `info`, updates once and
  /// follows QuestManager.AnyQuestDataChanged while enabled.
  void Init(std::string timerKey, ::Main::Meta::Quests::QuestsKindInfo info);
  /// Renews when the timer is out, then shows the section's quests and the time left.
  void UpdateData();
  /// When the timer is out: restarts it, removes the active quests of the pool and gives
  /// AddedQuestCount quests of the pool in a random order (the whole pool, with a warning, when it
  /// holds fewer).
  void RequestToResetQuests();
  /// Row i shows the i-th active quest of the pool; rows beyond them are deactivated.
  void UpdateQuests();

  const ::Main::Meta::Quests::QuestsKindInfo& Info() const { return _info; }
  const ::Main::Meta::Daily::RealTimeTimer* Timer() const { return _timer ? &*_timer : nullptr; }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void Subscribe();
  void Unsubscribe();

  std::optional<::Main::Meta::Daily::RealTimeTimer> _timer;
  ::Main::Meta::Quests::QuestsKindInfo _info;
  bool _subscribed = false;
};

}  // namespace Main::UI::Quests
