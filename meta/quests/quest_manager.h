#pragma once
// QuestManager: the active quests, stored and ticked.
//
// The list lives in the preference store: "Quests.Count" (int, the number of entries) and entry i as
// the JSON of a QuestData under "Quests." + i. It is loaded on first access; a stored entry that is
// not a QuestData is reported and dropped (the next save writes the healed list). Tick advances every
// counted lifetime and drops the entries whose time is up; completing a goal removes nothing, only
// collection (RemoveQuest) does. Every change is announced; handlers may give and remove quests.
// Process-wide state, main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "meta/quests/quest.h"
#include "meta/quests/quest_data.h"
#include "platform/shared/callback_list.h"

namespace Main::Meta::Quests {

class QuestManager {
 public:
  QuestManager() = delete;

  static constexpr std::string_view QUESTS_COUNT_KEY = "Quests.Count";
  static constexpr std::string_view QUESTS_KEY = "Quests.";

  using QuestEvent = Engine::CallbackList<const QuestData&>;
  using IndexedQuestEvent = Engine::CallbackList<const QuestData&, int>;
  using ChangeEvent = Engine::CallbackList<>;

  /// "Quests." + index.
  static std::string EntryKey(int index);
  /// The active quests, loaded on first access.
  static const std::vector<QuestData>& QuestsData();
  /// Reads the list from the store, replacing the one in memory; counted lifetimes take the stored
  /// ticks of their entries.
  static void LoadQuests();
  /// Appends a new entry for `quest` and stores it; then QuestReceived and AnyQuestDataChanged.
  /// Throws std::invalid_argument "QuestManager.GiveQuest: quest is null" for no quest.
  static void GiveQuest(const std::shared_ptr<Quest>& quest);
  /// Advances every counted lifetime by `dt` seconds (or to now), drops the entries whose time is up
  /// (CompletionTimeOut with each one's index before any removal), saves when IsAutoSave, and raises
  /// AnyQuestDataChanged, also when nothing changed.
  static void Tick(float dt);
  /// Removes the entry equal to `data` (the first such); QuestRemoved, AnyQuestDataChanged, then saves
  /// when IsAutoSave. Nothing for an entry not in the list.
  static void RemoveQuest(const QuestData& data);
  /// Stores the count and every entry. Keys of higher indexes left from a longer list stay.
  static void SaveQuestsData();

  static bool IsAutoSave();
  static void SetIsAutoSave(bool autoSave);

  static QuestEvent& QuestReceived();
  static IndexedQuestEvent& QuestRemoved();
  static IndexedQuestEvent& CompletionTimeOut();
  static ChangeEvent& AnyQuestDataChanged();
};

}  // namespace Main::Meta::Quests
