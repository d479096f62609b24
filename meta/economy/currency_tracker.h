#pragma once
// CurrencyTracker: records the counts of chosen currencies as tracked variables.
//
// On its first frame, and on every change of a currency while enabled, it records the currency's Count
// under the entry's key with VariableTracker::UpdateValue. The key is KeyPrefix followed by the entry's
// name when isUseCustomName is set, else by the currency's asset name.

#include <memory>
#include <string>
#include <vector>

#include "meta/economy/currency.h"
#include "platform/scene/component.h"

namespace Main::Meta::Analytics {

class CurrencyTracker : public Engine::Component {
 public:
  /// One tracked currency.
  struct Data {
    Engine::AssetRef<Main::Meta::Economic::Currency> Currency;
    bool isUseCustomName = false;
    std::string name;

    QUILLON_FIELDS(Data, Currency, isUseCustomName, name)
  };

  std::string KeyPrefix;
  std::vector<Data> Currencies;

  /// The tracked key of `entry`. Throws std::invalid_argument when the entry has no currency and no
  /// custom name.
  std::string KeyOf(const Data& entry) const;

 protected:
  void OnFirstFrame() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  struct Subscription {
    std::shared_ptr<Main::Meta::Economic::Currency> currency;  // the one the handler was added to
    Main::Meta::Economic::Currency::CurrencyDifferentChange handler;
  };
  std::vector<Subscription> _subscriptions;
};

}  // namespace Main::Meta::Analytics
