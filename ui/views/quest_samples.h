#pragma once
// Sample quest views, simpler than the quests popup: a button that gives a quest (AddQuest), a panel
// with one quest's figures and time left (QuestPanel), and a window with one panel per active quest
// that ticks the quests itself (QuestsWindow).

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "meta/quests/quest.h"
#include "meta/quests/quest_data.h"
#include "platform/routines/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace Engine {
class Slider;
class Text;
}  // namespace Engine

namespace Main::UI::Quests {

class AddQuest : public Engine::Component {
 public:
  Engine::AssetRef<::Main::Meta::Quests::Quest> SO;
  /// QuestManager.GiveQuest(SO).
  void Give();
};

class QuestPanel : public Engine::Component {
 public:
  Engine::Ref<Engine::Text> _questNameText, _questDescriptionText;
  Engine::Ref<Engine::Slider> _progressSlider;
  Engine::Ref<Engine::Text> _startValueText, _currentValueText, _endValueText, _remainingTimeText;
  Engine::Ref<Engine::GameObject> _earnRewardButton;

  /// No entry hides the panel; otherwise it shows the entry's figures, its time left ("h:m:s", or
  /// "infinity" without a counted lifetime) and the reward button exactly when it is finished.
  void UpdateData(const ::Main::Meta::Quests::QuestData* data);
  /// As the quests popup's row: a finished quest pays its reward and is removed.
  void CompleteQuest();
  /// The time-left text for `remaining`.
  static std::string RemainingText(std::chrono::nanoseconds remaining);

 private:
  std::optional<::Main::Meta::Quests::QuestData> _data;
};

class QuestsWindow : public Engine::Component {
 public:
  /// The name of the template of a panel (an object with a QuestPanel).
  std::string _template;
  Engine::Ref<Engine::GameObject> Parent;
  float _updateDelay = 1.0f;

  const std::vector<Engine::Ref<QuestPanel>>& Panels() const { return _questPanels; }
  /// One panel per active entry, in order (made from the template as needed); surplus panels get none.
  void UpdatePanels();

 protected:
  void OnCreated() override { UpdatePanels(); }
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  Engine::Routine Ticking();

  std::vector<Engine::Ref<QuestPanel>> _questPanels;
  bool _subscribed = false;
};

}  // namespace Main::UI::Quests
