/*
 * Fills a quest row and collects its reward. UpdateView keeps a copy of the entry it shows, and
 * EarnRewardButton uses that copy to find the matching active entry in QuestManager before it pays
 * and removes the quest.
 */
#include "ui/views/quest_presentor.h"

#include <cmath>
#include <limits>

#include "meta/quests/quest_manager.h"
#include "platform/ui/text.h"
#include "ui/views/price_presenters.h"
#include "ui/views/quest_progress_bar.h"

namespace Main::UI::Quests {

using ::Main::Meta::Quests::QuestData;
using ::Main::Meta::Quests::QuestManager;

namespace {
/// floor(`value`) as an int, held within the int range (NaN is 0).
int Floored(float value) {
  // NaN is the one value that differs from itself; converting it to int would be undefined.
  if (!(value == value)) return 0;
  // A double holds each int exactly, so the limit tests below are exact; as a float, 2147483647
  // would round up to 2147483648.
  const double floored = std::floor(static_cast<double>(value));
  if (floored <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  if (floored >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(floored);
}
}  // namespace

void QuestPresentor::UpdateView(const QuestData& data) {
  _data = data;
  const auto* quest = data.Scriptable();
  if (_headerText) _headerText->SetText(quest != nullptr ? quest->HeaderName : std::string());
  if (_progressBar) _progressBar->UpdateView(Floored(data.Value()), Floored(data.EndValue()));
  if (pricePresentor && quest != nullptr) pricePresentor->UpdateView(quest->Reward.get());
}

void QuestPresentor::EarnRewardButton() {
  if (!_data || !_data->IsCompleted()) return;
  // The row's copy may be stale: collect the active entry it shows, once.
  const auto& quests = QuestManager::QuestsData();
  const QuestData* active = nullptr;
  for (const QuestData& entry : quests)
    if (entry.ScriptableName == _data->ScriptableName && entry.StartTime == _data->StartTime &&
        entry.StartData == _data->StartData) {
      active = &entry;
      break;
    }
  if (active == nullptr) return;
  // A copy, because active points into the manager's list, which the removal changes.
  const QuestData collected = *active;
  // Cleared before the reward is paid, so a repeated press finds nothing to collect. Clearing
  // after RemoveQuest could wipe an entry that the resulting list update has just put in this row.
  _data.reset();
  if (const auto* quest = collected.Scriptable(); quest != nullptr && quest->Reward)
    quest->Reward->TakeReward();
  QuestManager::RemoveQuest(collected);
}

}  // namespace Main::UI::Quests
