/*
 * Keeps an unlock record both in memory and in the save system. Changes take the flag they leave
 * alone from Data, which loads the record if needed, and end in Store, which replaces both copies
 * with the full pair.
 */
#include "meta/shop/unlock.h"

#include <stdexcept>

#include "saving/save_system.h"

namespace Main::Meta::Shop {

using Main::Saving::SaveSystem;

bool CheckTrackingVariable::IsMatch() const {
  return Variable.GetData().GetValue(TrackingType) >= Target;
}

bool AllMatch(const UnlockConditionList& conditions, const char* who) {
  // An empty list passes, so without conditions TryUnlock succeeds at once. An unset condition
  // behind one that fails goes unnoticed, as the loop has already returned.
  for (std::size_t i = 0; i < conditions.size(); ++i) {
    if (!conditions[i])
      throw std::invalid_argument(std::string(who) + ": unlock condition " + std::to_string(i) +
                                  " is not set");
    if (!conditions[i]->IsMatch()) return false;
  }
  return true;
}

UnlockableItem::UnlockableItem(std::string savingKey, UnlockConditionList conditions, bool isUnlockFromStart,
                               bool isEarnedFromStart, std::function<void()> earnRewardCallback)
    : _savingKey(std::move(savingKey)),
      _unlockConditions(std::move(conditions)),
      _isUnlockFromStart(isUnlockFromStart),
      _isEarnedFromStart(isEarnedFromStart),
      _earnRewardCallback(std::move(earnRewardCallback)) {}

const UnlockableItem::SaveData& UnlockableItem::Data() {
  if (!_data) {
    if (SaveSystem::HasKey(_savingKey)) {
      _data = SaveSystem::Load<SaveData>(_savingKey, SaveData{_isUnlockFromStart, _isEarnedFromStart});
    } else {
      _data = SaveData{_isUnlockFromStart, _isEarnedFromStart};
      SaveSystem::Save(_savingKey, *_data);
    }
  }
  return *_data;
}

void UnlockableItem::Store(SaveData data) {
  _data = data;
  SaveSystem::Save(_savingKey, data);
}

bool UnlockableItem::TryUnlock() {
  if (!AllMatch(_unlockConditions, "UnlockableItem.TryUnlock")) return false;
  // Carries the earned flag over, so unlocking again does not make the reward available a second
  // time.
  Store({true, Data().IsRewardEarned});
  return true;
}

void UnlockableItem::ForceUnlock() {
  Store({true, Data().IsRewardEarned});
}

void UnlockableItem::ForceEarnReward() {
  // Copied before the callback runs, so a change the callback makes to the record does not alter
  // the flag stored below.
  const bool unlocked = Data().IsUnlocked;
  if (_earnRewardCallback) _earnRewardCallback();
  // Marked only after the callback returns: if it throws, the reward stays unearned and can be
  // tried again.
  Store({unlocked, true});
}

bool UnlockableItem::TryEarnReward() {
  const SaveData& data = Data();
  if (!data.IsUnlocked || data.IsRewardEarned) return false;
  ForceEarnReward();
  return true;
}

}  // namespace Main::Meta::Shop
