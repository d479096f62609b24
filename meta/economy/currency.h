#pragma once
// Currencies: named counts kept in the preference store (Currency, LimitedCurrency) or in memory for
// the current run (RuntimeCurrency).
//
// Every assignment to Count raises CountChanged with the new count minus the count before, also when
// nothing changed (0), after the new count is stored. Adding to a currency is always a read-modify-write
// through Count (`c.SetCount(c.Count() + n)`, or AddTo), so each kind's clamping applies to every gain
// and every payment.

#include <limits>
#include <optional>
#include <string>

#include "platform/core/delegate.h"
#include "platform/resources/assets.h"
#include "platform/shared/callback_list.h"

namespace Main::Meta::Economic {

class Currency : public Engine::Asset {
 public:
  /// A listener of CountChanged: takes the signed difference of one assignment.
  using CurrencyDifferentChange = Engine::Delegate<void(int different)>;

  /// The count reported while nothing is stored for the currency.
  int StartCount = 0;
  /// The icon that price and reward views show (a resource path).
  std::string ShopIcon;
  /// Raised after every assignment to Count with the new count minus the old one. Listeners are
  /// added and removed by value (Engine::Delegate identity).
  Engine::CallbackList<int> CountChanged;

  /// The currency's identity: the last segment of its asset name ("Currencies/Coins" is "Coins").
  std::string AssetName() const;
  /// "Currency." + AssetName(): the key of its stored count.
  std::string PrefsKey() const;

  /// The stored count, or StartCount while the key is absent.
  virtual int Count() const;
  /// Stores `value` held at 0 or more, then raises CountChanged.
  virtual void SetCount(int value);

  /// Count() + `amount` without overflowing the int range, assigned through SetCount.
  void AddTo(int amount);

 protected:
  /// Raises CountChanged with `after - before`, held within the int range, when it has listeners.
  void RaiseChanged(int before, int after);

 public:
  /// StartCount 0 or more.
  void Validate() const override {
    Engine::CheckRange("StartCount", StartCount, 0, std::numeric_limits<int>::max());
  }

  QUILLON_SERIALIZABLE(Currency, Engine::Asset, StartCount, ShopIcon)
};

/// A stored currency with an upper bound: the stored count stays within [0, MaxCount].
class LimitedCurrency : public Currency {
 public:
  /// Upper bound of the stored count; 0 or less keeps it at 0.
  int MaxCount = 0;

  void SetCount(int value) override;

  QUILLON_SERIALIZABLE(LimitedCurrency, Currency, MaxCount)
};

/// A currency held in memory only: every launch starts again from StartCount, and no clamping applies
/// (negative counts are kept).
class RuntimeCurrency : public Currency {
 public:
  int Count() const override;
  void SetCount(int value) override;

 private:
  mutable std::optional<int> _count;  // empty until first touched

  QUILLON_SERIALIZABLE_NO_FIELDS(RuntimeCurrency, Currency)
};

/// `a + b` held within the int range.
int SaturatingAdd(int a, int b);

}  // namespace Main::Meta::Economic
