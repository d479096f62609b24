/*
 * Keeps the active entries in one shared State and mirrors them into the preference store. The
 * other methods reach the list through Quests(), which loads it on first use, so callers need no
 * load call first. Handlers may change the list while an event runs, so the entries handed to them
 * are copies. The running ticks live in the quest assets; Tick copies them into each entry's Time,
 * and a later load puts them back.
 */
#include "meta/quests/quest_manager.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "platform/core/process_state.h"
#include "saving/save_system.h"
#include "saving/stored_values.h"

namespace Main::Meta::Quests {

using Main::Saving::SaveSystem;
using Main::Saving::StoredValues;

namespace {

/// More entries than any pool gives; a larger stored count is damage.
constexpr int kMaxStoredQuests = 10'000;

struct State {
  bool loaded = false;
  std::vector<QuestData> quests;
  // Scratch list of Tick. It is cleared rather than rebuilt, so its capacity is reused from tick
  // to tick.
  std::vector<int> questIndexesForRemove = [] {
    std::vector<int> list;
    list.reserve(10);
    return list;
  }();
  bool isAutoSave = true;
  QuestManager::QuestEvent questReceived;
  QuestManager::IndexedQuestEvent questRemoved;
  QuestManager::IndexedQuestEvent completionTimeOut;
  QuestManager::ChangeEvent anyQuestDataChanged;
};

State& Data() {
  return Engine::ProcessState<State>();
}

std::vector<QuestData>& Quests() {
  State& state = Data();
  if (!state.loaded) QuestManager::LoadQuests();
  return state.quests;
}

// Compares the stored members only; whether the asset has been resolved yet makes no difference.
bool SameEntry(const QuestData& a, const QuestData& b) {
  return a.ScriptableName == b.ScriptableName && a.StartData == b.StartData && a.StartTime == b.StartTime &&
         a.Time == b.Time;
}

}  // namespace

// Index 3 gives "Quests.3". Indexes are digits, so an entry key cannot collide with
// "Quests.Count".
std::string QuestManager::EntryKey(int index) {
  return std::string(QUESTS_KEY) + std::to_string(index);
}

const std::vector<QuestData>& QuestManager::QuestsData() {
  return Quests();
}

void QuestManager::LoadQuests() {
  State& state = Data();
  // Set before reading, so that a call to Quests() during the load does not start a second one.
  state.loaded = true;
  state.quests.clear();
  const int count =
      StoredValues::LoadInt(QUESTS_COUNT_KEY, 0, "QuestManager.LoadQuests", 0, kMaxStoredQuests);
  for (int i = 0; i < count; ++i) {
    const std::string key = EntryKey(i);
    QuestData data = StoredValues::LoadRecord<QuestData>(key, QuestData{}, "QuestManager.LoadQuests");
    // A missing or unreadable record has no name: it is left out, and the next save heals the list.
    if (data.ScriptableName.empty()) {
      StoredValues::Report(key, "QuestManager.LoadQuests: the entry saved under \"" + key +
                                    "\" names no quest; it is dropped (got " + std::to_string(i) + ")");
      continue;
    }
    // An entry whose asset cannot be found stays in the list, and Tick passes over it. Where
    // several entries share an asset, the last one loaded decides its ticks.
    if (const Quest* quest = data.Scriptable(); quest != nullptr) {
      if (CountedLifeTime* counted = quest->Counted()) {
        counted->StartTicks = data.StartTime;
        counted->CurrentTicks = data.Time;
      }
    }
    state.quests.push_back(std::move(data));
  }
}

void QuestManager::GiveQuest(const std::shared_ptr<Quest>& quest) {
  if (!quest) throw std::invalid_argument("QuestManager.GiveQuest: quest is null");
  std::vector<QuestData>& quests = Quests();
  std::uint64_t start = 0;
  // The asset's ticks are set together with the entry's start, so that the elapsed time begins at
  // zero. A lifetime that is not counted keeps a start of 0.
  if (CountedLifeTime* counted = quest->Counted()) {
    start = counted->InitStartTime();
    counted->StartTicks = start;
    counted->CurrentTicks = start;
  }
  quests.emplace_back(quest, start);
  const int count = static_cast<int>(quests.size());
  // Written whatever IsAutoSave says, and only for the new entry: a third quest writes a count of
  // 3 and "Quests.2".
  SaveSystem::Save(QUESTS_COUNT_KEY, count);
  SaveSystem::Save(EntryKey(count - 1), quests.back());
  // A handler that gives another quest can make the vector reallocate, which would leave a
  // reference to its last element dangling.
  const QuestData given = quests.back();
  Data().questReceived.Invoke(given);
  Data().anyQuestDataChanged.Invoke();
}

void QuestManager::Tick(float dt) {
  std::vector<QuestData>& quests = Quests();
  State& state = Data();
  state.questIndexesForRemove.clear();
  // Entries of one asset share its lifetime: it advances once per tick, however many there are.
  std::unordered_set<const CountedLifeTime*> ticked;
  // Goes by index and reads the size on each pass, because a CompletionTimeOut handler may grow or
  // shrink the list; iterators would not survive that.
  for (std::size_t i = 0; i < quests.size(); ++i) {
    const Quest* quest = quests[i].Scriptable();
    if (quest == nullptr) continue;
    if (CountedLifeTime* counted = quest->Counted()) {
      if (ticked.insert(counted).second) counted->Tick(dt);
      // Done for each entry, including those whose shared lifetime was already advanced in this
      // tick, so that their stored times agree.
      quests[i].Time = counted->CurrentTicks;
    }
    // A 60 s lifetime expires at 600,000,000 elapsed ticks, where Progress reaches 1. Entries are
    // only noted here, since erasing inside the loop would shift the next entry into the current
    // place and skip it.
    if (quest->LifeTime && quest->LifeTime->Progress() >= 1.0f) {
      const int index = static_cast<int>(i);
      state.questIndexesForRemove.push_back(index);
      const QuestData expired = quests[i];
      state.completionTimeOut.Invoke(expired, index);
    }
  }
  // From the highest index down, so that the noted indexes stay valid.
  std::vector<int>& noted = state.questIndexesForRemove;
  // With entries A, B, C, D and noted indexes 1 and 3, D goes first and then B, leaving A and C. A
  // repeated index would erase a neighbour as well, so duplicates are dropped.
  std::sort(noted.begin(), noted.end());
  noted.erase(std::unique(noted.begin(), noted.end()), noted.end());
  for (auto it = noted.rbegin(); it != noted.rend(); ++it)
    if (*it < static_cast<int>(quests.size())) quests.erase(quests.begin() + *it);
  if (state.isAutoSave) SaveQuestsData();
  state.anyQuestDataChanged.Invoke();
}

void QuestManager::RemoveQuest(const QuestData& data) {
  std::vector<QuestData>& quests = Quests();
  // Identity is tried first: when `data` refers into the list, that very entry is meant even if an
  // equal one stands before it. A copy, such as one received from an event, is matched by value.
  auto found =
      std::find_if(quests.begin(), quests.end(), [&](const QuestData& entry) { return &entry == &data; });
  if (found == quests.end())
    found = std::find_if(quests.begin(), quests.end(),
                         [&](const QuestData& entry) { return SameEntry(entry, data); });
  if (found == quests.end()) return;
  const int index = static_cast<int>(found - quests.begin());
  // `data` may refer to the element about to be erased, so the rest of the method works on a copy.
  const QuestData removed = *found;
  Data().questRemoved.Invoke(removed, index);
  // A handler may have changed the list: remove the entry where it stands now.
  auto now = std::find_if(quests.begin(), quests.end(),
                          [&](const QuestData& entry) { return SameEntry(entry, removed); });
  if (now != quests.end()) quests.erase(now);
  Data().anyQuestDataChanged.Invoke();
  // Saving comes after both events, so changes made by their handlers are stored too.
  if (Data().isAutoSave) SaveQuestsData();
}

// Going through Quests() loads the stored list first if needed, so an early save does not
// overwrite it with an empty one.
void QuestManager::SaveQuestsData() {
  const std::vector<QuestData>& quests = Quests();
  SaveSystem::Save(QUESTS_COUNT_KEY, static_cast<int>(quests.size()));
  for (std::size_t i = 0; i < quests.size(); ++i) SaveSystem::Save(EntryKey(static_cast<int>(i)), quests[i]);
}

bool QuestManager::IsAutoSave() {
  return Data().isAutoSave;
}
// Governs Tick and RemoveQuest only. Switching it on saves nothing by itself; the next Tick does.
void QuestManager::SetIsAutoSave(bool autoSave) {
  Data().isAutoSave = autoSave;
}

QuestManager::QuestEvent& QuestManager::QuestReceived() {
  return Data().questReceived;
}
// Raised by RemoveQuest, while the entry is still in the list. Entries that expire in Tick raise
// CompletionTimeOut instead.
QuestManager::IndexedQuestEvent& QuestManager::QuestRemoved() {
  return Data().questRemoved;
}
QuestManager::IndexedQuestEvent& QuestManager::CompletionTimeOut() {
  return Data().completionTimeOut;
}
QuestManager::ChangeEvent& QuestManager::AnyQuestDataChanged() {
  return Data().anyQuestDataChanged;
}

}  // namespace Main::Meta::Quests
