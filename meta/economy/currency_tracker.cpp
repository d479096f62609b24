/*
 * Mirrors currency counts into tracked variables, once on the first frame and then on each change
 * while enabled. Enabling adds one handler per entry and remembers it beside its currency.
 * Disabling works from that list, not from Currencies, so it removes the handlers that were added
 * even if the entries were edited meanwhile.
 */
#include "meta/economy/currency_tracker.h"

#include <stdexcept>

#include "meta/tracker/variable_tracker.h"

namespace Main::Meta::Analytics {

namespace {
Main::Meta::Economic::Currency& CurrencyOf(const CurrencyTracker::Data& entry, std::size_t index,
                                           const char* where) {
  if (!entry.Currency)
    throw std::invalid_argument(std::string(where) + ": an entry has no currency (got entry " +
                                std::to_string(index) + ")");
  return *entry.Currency;
}
}  // namespace

std::string CurrencyTracker::KeyOf(const Data& entry) const {
  // A custom name yields a key even without a currency, but OnFirstFrame and OnEnabled still throw
  // for such an entry.
  if (entry.isUseCustomName) return KeyPrefix + entry.name;
  if (!entry.Currency) throw std::invalid_argument("CurrencyTracker.KeyOf: an entry has no currency");
  return KeyPrefix + entry.Currency->AssetName();
}

void CurrencyTracker::OnFirstFrame() {
  for (std::size_t i = 0; i < Currencies.size(); ++i)
    VariableTracker::UpdateValue(KeyOf(Currencies[i]),
                                 CurrencyOf(Currencies[i], i, "CurrencyTracker.OnFirstFrame").Count());
}

void CurrencyTracker::OnEnabled() {
  using Main::Meta::Economic::Currency;
  for (std::size_t i = 0; i < Currencies.size(); ++i) {
    Currency* currency = &CurrencyOf(Currencies[i], i, "CurrencyTracker.OnEnabled");
    // The handler ignores the difference: it records the count as it now is.
    Currency::CurrencyDifferentChange handler([key = KeyOf(Currencies[i]), currency](int) {
      // The key was captured on enabling, so later edits to the prefix or name reach this handler
      // only after the next enable.
      VariableTracker::UpdateValue(key, currency->Count());
    });
    currency->CountChanged.AddListener(handler);
    // The stored shared pointer keeps the currency alive while its handler, which holds only a raw
    // pointer, is attached.
    _subscriptions.push_back(Subscription{Currencies[i].Currency.Get(), handler});
  }
}

void CurrencyTracker::OnDisabled() {
  for (auto& s : _subscriptions) s.currency->CountChanged.RemoveListener(s.handler);
  _subscriptions.clear();
}

}  // namespace Main::Meta::Analytics
