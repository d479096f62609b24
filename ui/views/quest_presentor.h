#pragma once
// QuestPresentor: one row of a quests section: the quest's header, its progress bar and its reward.
// Its button collects a finished quest: the reward is granted and the quest removed.

#include <optional>

#include "meta/quests/quest_data.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine
namespace Main::UI::Economic {
class RewardPresentor;
}

namespace Main::UI::Quests {

class QuestProgressBar;

class QuestPresentor : public Engine::Component {
 public:
  Engine::Ref<Engine::Text> _headerText;
  Engine::Ref<Engine::Image> _icon;
  Engine::Ref<QuestProgressBar> _progressBar;
  Engine::Ref<::Main::UI::Economic::RewardPresentor> pricePresentor;

  /// The entry shown last; none before the first UpdateView.
  const std::optional<::Main::Meta::Quests::QuestData>& Data() const { return _data; }
  /// Shows `data`: header, floor(Value) of floor(EndValue), reward.
  void UpdateView(const ::Main::Meta::Quests::QuestData& data);
  /// Bound to the row's button: for a finished quest, grants its reward, then removes it. Nothing
  /// for an unfinished one (or an entry that is no longer active).
  void EarnRewardButton();

 private:
  std::optional<::Main::Meta::Quests::QuestData> _data;
};

}  // namespace Main::UI::Quests
