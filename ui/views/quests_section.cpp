/*
 * Runs a quests section from a timer and a pool of quests, both supplied by Init. UpdateData works
 * in a fixed order: renew the set if the timer is out, fill the rows from the manager's list, then
 * write the time left. While subscribed it runs again on each change event, including those a
 * renewal causes. Until Init has created the timer, UpdateData and OnEnabled do nothing.
 */
#include "ui/views/quests_section.h"

#include <chrono>
#include <utility>

#include "meta/quests/quest_manager.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/services/random.h"
#include "platform/ui/text.h"
#include "ui/views/placeholders.h"
#include "ui/views/quest_presentor.h"

namespace Main::UI::Quests {

using ::Main::Meta::Quests::Quest;
using ::Main::Meta::Quests::QuestData;
using ::Main::Meta::Quests::QuestManager;
using ChangeListener = ::Main::Meta::Quests::QuestManager::ChangeEvent::Callback;

std::string QuestsSectionHeader::Format(std::chrono::nanoseconds remaining) const {
  const auto hours = std::chrono::duration_cast<std::chrono::hours>(remaining).count();
  // Only the minutes wrap: 25 hours, 7 minutes and 59 seconds give 25 and 7, with the seconds
  // dropped.
  const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(remaining).count() % 60;
  return FillPlaceholders(_sectionHeaderTextFormat,
                          {static_cast<long long>(hours), static_cast<long long>(minutes)});
}

void QuestsSectionHeader::SectionUpdate(const ::Main::Meta::Daily::RealTimeTimer& timer,
                                        bool isAnyQuestReceived) {
  (void)isAnyQuestReceived;
  if (_time) _time->SetText(Format(timer.RemainingTime()));
}

void QuestsSection::Init(std::string timerKey, ::Main::Meta::Quests::QuestsKindInfo info) {
  // The period is read before the next line moves info away.
  _timer.emplace(std::move(timerKey), info.RefusedTimeSeconds);
  _info = std::move(info);
  // On the first Init this runs before subscribing, so the changes made by the first draw do not
  // call back into this section.
  UpdateData();
  Subscribe();
}

void QuestsSection::OnEnabled() {
  if (_timer) Subscribe();
}

void QuestsSection::OnDisabled() {
  Unsubscribe();
}

void QuestsSection::Subscribe() {
  // Init may run on an inactive object; the subscription then waits for OnEnabled. The flag keeps
  // the listener from being added twice.
  if (_subscribed || !gameObject().ActiveInHierarchy() || !Enabled()) return;
  QuestManager::AnyQuestDataChanged().AddListener(ChangeListener::Bind<&QuestsSection::UpdateData>(this));
  _subscribed = true;
}

void QuestsSection::Unsubscribe() {
  if (!_subscribed) return;
  QuestManager::AnyQuestDataChanged().RemoveListener(ChangeListener::Bind<&QuestsSection::UpdateData>(this));
  _subscribed = false;
}

void QuestsSection::UpdateData() {
  if (!_timer) return;
  // Renewal comes before the rows and the header, so both show the new set and the restarted
  // timer.
  RequestToResetQuests();
  UpdateQuests();
  if (_header) _header->SectionUpdate(*_timer, false);
}

void QuestsSection::RequestToResetQuests() {
  if (!_timer || !_timer->IsTimeOut()) return;
  _timer->ResetTimerToNow();
  // The section's own quests go first; the removals re-enter UpdateData, which the reset timer skips.
  std::vector<QuestData> own;
  // The entries are copied out first, because RemoveQuest changes the list this loop walks.
  for (const QuestData& entry : QuestManager::QuestsData())
    if (_info.Contains(entry.Scriptable())) own.push_back(entry);
  for (const QuestData& entry : own) QuestManager::RemoveQuest(entry);

  std::vector<std::shared_ptr<Quest>> pool;
  for (const auto& quest : _info.Quests) pool.push_back(quest.Get());
  std::size_t count = _info.AddedQuestCount;
  if (count > pool.size()) {
    Engine::Log::Warning("массив квестов меньше чем количество добавляемых квестов");
    // Keeps pool[i] within bounds in the giving loop below.
    count = pool.size();
  }
  Engine::Random& random = world().RandomNumbers();
  // Shuffles from the back: each round swaps a drawn entry into slot n - 1, which later rounds
  // leave alone. A pool of 3 takes two rounds, and one of 0 or 1 takes none.
  for (std::size_t n = pool.size(); n >= 2; --n) {
    const int k = random.Range(0, static_cast<int>(n));
    std::swap(pool[n - 1], pool[static_cast<std::size_t>(k)]);
  }
  for (std::size_t i = 0; i < count; ++i)
    if (pool[i]) QuestManager::GiveQuest(pool[i]);
}

void QuestsSection::UpdateQuests() {
  std::size_t shown = 0;
  for (const QuestData& entry : QuestManager::QuestsData()) {
    if (!_info.Contains(entry.Scriptable())) continue;
    // Quests beyond the number of rows are not shown.
    if (shown >= _questPresentors.size()) break;
    QuestPresentor* row = _questPresentors[shown++].Get();
    // An empty row reference still uses up its place, so that quest is not moved to the next row.
    if (row == nullptr) continue;
    if (!row->gameObject().ActiveSelf()) row->gameObject().SetActive(true);
    row->UpdateView(entry);
  }
  // Starts at the first unused row: with 2 quests and 3 rows, only row 2 is switched off.
  for (std::size_t i = shown; i < _questPresentors.size(); ++i)
    if (QuestPresentor* row = _questPresentors[i].Get(); row != nullptr && row->gameObject().ActiveSelf())
      row->gameObject().SetActive(false);
}

}  // namespace Main::UI::Quests
