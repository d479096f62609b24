#pragma once
// Unlocks: a stored pair of flags (unlocked, reward earned) guarded by conditions.
//
// UnlockableItem loads its record on first use: the stored one when its key exists, otherwise
// {IsUnlocked = unlock-from-start, IsRewardEarned = earned-from-start}, which is stored at once. So
// the from-start flags count only until the record is first written; every later change replaces
// the cached record and stores it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "meta/tracker/tracking_variable.h"
#include "meta/tracker/variable_data.h"
#include "platform/json/json.h"

namespace Main::Meta::Shop {

/// A condition of an unlock. A field of this type holds any kind, stored with its "$type".
class IUnlockCondition : public Engine::Serializable {
 public:
  /// Whether the condition holds now.
  virtual bool IsMatch() const = 0;
};

/// A tracked statistic that has reached a target: the figure `TrackingType` of `Variable` ≥ `Target`.
class CheckTrackingVariable final : public IUnlockCondition {
 public:
  Analytics::TrackingVariable Variable;
  Analytics::TrackingType TrackingType = Analytics::TrackingType::Max;
  float Target = 0.0f;

  bool IsMatch() const override;

  QUILLON_SERIALIZABLE(CheckTrackingVariable, IUnlockCondition, Variable, TrackingType, Target)
};

using UnlockConditionList = std::vector<std::shared_ptr<IUnlockCondition>>;

/// Something that can be unlocked and that may carry a one-time reward for it.
class IUnlockable {
 public:
  virtual ~IUnlockable() = default;

  virtual const UnlockConditionList& UnlockConditions() const = 0;
  virtual bool IsUnlockFromStart() const = 0;
  virtual void SetIsUnlockFromStart(bool value) = 0;
  /// Unlocks when every condition matches (asked in order, stopping at the first that does not).
  virtual bool TryUnlock() = 0;
  /// Unlocks whatever the conditions say.
  virtual void ForceUnlock() = 0;
  virtual bool IsUnlocked() = 0;
  virtual bool IsEarnedFromStart() const = 0;
  virtual void SetIsEarnedFromStart(bool value) = 0;
  /// Grants the reward and marks it earned.
  virtual void ForceEarnReward() = 0;
  /// ForceEarnReward when unlocked and not yet earned; false otherwise.
  virtual bool TryEarnReward() = 0;
  virtual bool IsEarnedReward() = 0;
};

class UnlockableItem final : public IUnlockable {
 public:
  /// The stored record, JSON members in this order.
  struct SaveData {
    bool IsUnlocked = false;
    bool IsRewardEarned = false;

    bool operator==(const SaveData&) const = default;
    QUILLON_FIELDS(SaveData, IsUnlocked, IsRewardEarned)
  };

  /// `earnRewardCallback` grants the reward (may be empty). An unset condition in `conditions`
  /// throws std::invalid_argument when asked.
  UnlockableItem(std::string savingKey, UnlockConditionList conditions, bool isUnlockFromStart,
                 bool isEarnedFromStart, std::function<void()> earnRewardCallback);

  const std::string& SavingKey() const { return _savingKey; }
  /// The record, loaded (or first written) on first use.
  const SaveData& Data();

  const UnlockConditionList& UnlockConditions() const override { return _unlockConditions; }
  bool IsUnlockFromStart() const override { return _isUnlockFromStart; }
  void SetIsUnlockFromStart(bool value) override { _isUnlockFromStart = value; }
  /// Stores the record again even when it was unlocked already.
  bool TryUnlock() override;
  void ForceUnlock() override;
  bool IsUnlocked() override { return Data().IsUnlocked; }
  bool IsEarnedFromStart() const override { return _isEarnedFromStart; }
  void SetIsEarnedFromStart(bool value) override { _isEarnedFromStart = value; }
  /// Reads the record, calls the callback, then stores {IsUnlocked as read, IsRewardEarned = true}.
  void ForceEarnReward() override;
  bool TryEarnReward() override;
  bool IsEarnedReward() override { return Data().IsRewardEarned; }

 private:
  void Store(SaveData data);

  std::string _savingKey;
  UnlockConditionList _unlockConditions;
  bool _isUnlockFromStart = false;
  bool _isEarnedFromStart = false;
  std::optional<SaveData> _data;
  std::function<void()> _earnRewardCallback;
};

/// Whether every condition matches, asked in order up to the first that does not; `who` names the
/// caller in the error of an unset condition (std::invalid_argument).
bool AllMatch(const UnlockConditionList& conditions, const char* who);

}  // namespace Main::Meta::Shop
