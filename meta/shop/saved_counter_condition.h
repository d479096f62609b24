#pragma once
// The second family of unlock conditions: conditions that count steps themselves. Its one kind,
// SavedCounterCondition, keeps a counter as text under its own key.

#include <string>

#include "platform/json/json.h"

namespace Main::Meta::Shop::Conditions {

class IUnlockCondition : public Engine::Serializable {
 public:
  /// Whether the condition holds now.
  virtual bool IsMet() const = 0;
  /// Counts one step towards it.
  virtual void Process() = 0;
  /// Starts counting again.
  virtual void Clear() = 0;
};

/// Met one step before RequiredCount: from the fourth Process() on with the default 5.
class SavedCounterCondition final : public IUnlockCondition {
 public:
  const std::string& PrefsKey() const { return _prefsKey; }
  void SetPrefsKey(std::string key) { _prefsKey = std::move(key); }
  /// The configured count, at least 0.
  int RequiredCount() const;
  void SetRequiredCount(int count) { _requiredCount = count; }

  /// The text stored under the key (default "0") as a number; text that is not one reads as 0.
  double Counter() const;
  /// Stores `value` as text, with a point as the decimal mark.
  void SetCounter(double value);

  /// Counter > RequiredCount − 2.
  bool IsMet() const override;
  /// Counter + 1.
  void Process() override;
  /// Counter = 0.
  void Clear() override;

 private:
  std::string _prefsKey;
  int _requiredCount = 5;

  QUILLON_SERIALIZABLE(SavedCounterCondition, IUnlockCondition, _prefsKey, _requiredCount)
};

}  // namespace Main::Meta::Shop::Conditions
