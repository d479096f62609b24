/*
 * Gives quests, shows them in panels and drives their time. QuestsWindow matches its panels by
 * index to the QuestManager list, on creation and on each change event while subscribed, and its
 * routine ticks the manager after each delay. A panel holds a copy of its entry, which
 * CompleteQuest matches against the active list before paying the reward.
 */
#include "ui/views/quest_samples.h"

#include <fmt/format.h>

#include "meta/quests/quest_manager.h"
#include "platform/core/process_state.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace Main::UI::Quests {

using ::Main::Meta::Quests::QuestData;
using ::Main::Meta::Quests::QuestManager;
using ChangeListener = QuestManager::ChangeEvent::Callback;

namespace {
/// The game clock at the last tick of any quests window.
struct PreviewTickTime {
  // Shared by the windows through the process state, so time already ticked by one is not ticked
  // again by another: ticks at 10.0 and 10.4 pass on 0.4 the second time.
  double value = 0.0;
};

void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}
}  // namespace

void AddQuest::Give() {
  QuestManager::GiveQuest(SO.Get());
}

std::string QuestPanel::RemainingText(std::chrono::nanoseconds remaining) {
  // Hours are not wrapped into days and nothing is padded: 26 hours, 3 minutes and 5 seconds read
  // "26:3:5".
  const auto hours = std::chrono::duration_cast<std::chrono::hours>(remaining).count();
  const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(remaining).count() % 60;
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(remaining).count() % 60;
  return fmt::format("{}:{}:{}", hours, minutes, seconds);
}

void QuestPanel::UpdateData(const QuestData* data) {
  if (data == nullptr) {
    // Without a copy, CompleteQuest does nothing on a hidden panel.
    _data.reset();
    gameObject().SetActive(false);
    return;
  }
  // Copied because the pointer leads into the manager's list, which may change before the button
  // is pressed.
  _data = *data;
  gameObject().SetActive(true);
  const auto* quest = data->Scriptable();
  SetText(_questNameText, quest != nullptr ? quest->HeaderName : std::string());
  SetText(_questDescriptionText, quest != nullptr ? quest->Description : std::string());
  if (_progressSlider) _progressSlider->SetValue(data->Progress());
  SetText(_startValueText, fmt::format("{}", data->StartValue()));
  SetText(_currentValueText, fmt::format("{}", data->Value()));
  SetText(_endValueText, fmt::format("{}", data->EndValue()));
  std::chrono::nanoseconds remaining{};
  SetText(_remainingTimeText, data->TryGetRemainingTime(remaining) ? RemainingText(remaining) : "infinity");
  if (_earnRewardButton) _earnRewardButton->SetActive(data->IsCompleted());
}

void QuestPanel::CompleteQuest() {
  if (!_data || !_data->IsCompleted()) return;
  // Collect the active entry this panel shows, once.
  for (const QuestData& entry : QuestManager::QuestsData())
    if (entry.ScriptableName == _data->ScriptableName && entry.StartTime == _data->StartTime &&
        entry.StartData == _data->StartData) {
      // entry refers into the list that RemoveQuest changes, so the reward and the removal work
      // from a copy.
      const QuestData collected = entry;
      _data.reset();
      if (const auto* quest = collected.Scriptable(); quest != nullptr && quest->Reward)
        quest->Reward->TakeReward();
      QuestManager::RemoveQuest(collected);
      // The loop must end here: the removal has changed the list it walks.
      return;
    }
}

void QuestsWindow::UpdatePanels() {
  const auto& quests = QuestManager::QuestsData();
  // Panels are added but not destroyed, so they are reused when the list grows again. With no
  // template name, quests beyond the existing panels stay unshown.
  while (_questPanels.size() < quests.size() && !_template.empty()) {
    Engine::GameObject& made = world().Instantiate(_template, Parent ? &Parent->transform() : &transform());
    QuestPanel* panel = made.GetComponent<QuestPanel>();
    // Without this exit the loop would not end, since the panel count would never grow.
    if (panel == nullptr) break;
    _questPanels.emplace_back(panel);
  }
  // Panels past the end of the list get null, which hides them: with 5 panels and 3 quests, panels
  // 3 and 4 are hidden.
  for (std::size_t i = 0; i < _questPanels.size(); ++i)
    if (QuestPanel* panel = _questPanels[i].Get())
      panel->UpdateData(i < quests.size() ? &quests[i] : nullptr);
}

void QuestsWindow::OnEnabled() {
  (void)StartRoutine(Ticking());
  if (!_subscribed) {
    QuestManager::AnyQuestDataChanged().AddListener(ChangeListener::Bind<&QuestsWindow::UpdatePanels>(this));
    _subscribed = true;
  }
}

void QuestsWindow::OnDisabled() {
  // The flag pairs each removal with one earlier AddListener, however often the window is switched
  // on and off.
  if (!_subscribed) return;
  QuestManager::AnyQuestDataChanged().RemoveListener(ChangeListener::Bind<&QuestsWindow::UpdatePanels>(this));
  _subscribed = false;
}

Engine::Routine QuestsWindow::Ticking() {
  QuestManager::SetIsAutoSave(true);
  for (;;) {
    co_await Engine::WaitForSeconds{_updateDelay};
    // A reference, so the assignment below updates the shared time itself. It is taken after the
    // wait, when another window may have moved it on.
    double& previous = Engine::ProcessState<PreviewTickTime>().value;
    const double now = world().Clocks().Now();
    QuestManager::Tick(static_cast<float>(now - previous));
    previous = now;
  }
}

}  // namespace Main::UI::Quests
