#pragma once
// Prices: something that can be tested (can the player pay it now?) and paid. A field of type IPrice
// holds any one kind, stored with its "$type"; arrays of prices may mix kinds. Buy() never checks
// affordability: callers test IsCanBuy() first (ProductBase::TryBuy, MonoProduct::Buy).

#include <limits>
#include <memory>
#include <vector>

#include "meta/economy/currency.h"
#include "platform/json/json.h"
#include "platform/resources/assets.h"

namespace Main::Meta::Economic {

class IPrice : public Engine::Serializable {
 public:
  /// Whether the price can be paid now.
  virtual bool IsCanBuy() const = 0;
  /// Pays the price.
  virtual void Buy() = 0;
};

/// Costs nothing.
class Free final : public IPrice {
 public:
  bool IsCanBuy() const override { return true; }
  void Buy() override {}

  QUILLON_SERIALIZABLE_NO_FIELDS(Free, IPrice)
};

/// `Count` of `Currency`. Both operations throw std::invalid_argument when no currency is set.
class CurrencyPrice final : public IPrice {
 public:
  Engine::AssetRef<::Main::Meta::Economic::Currency> Currency;
  int Count = 0;

  bool IsCanBuy() const override;
  /// Takes Count from the currency; the currency's clamping applies (a stored one stops at 0).
  void Buy() override;

  /// Count 0 or more: a price never pays out.
  void Validate() const override { Engine::CheckRange("Count", Count, 0, std::numeric_limits<int>::max()); }

  QUILLON_SERIALIZABLE(CurrencyPrice, IPrice, Currency, Count)
};

/// A number of won levels: buyable once the player's win count reaches it. Wins are not consumed.
class GameProgressionPrice final : public IPrice {
 public:
  /// The wins required: the configured number, at least 1.
  int RequiresVictories() const;
  void SetRequiresVictories(int victories) { _requiresVictories = victories; }

  bool IsCanBuy() const override;
  void Buy() override {}

 private:
  int _requiresVictories = 4;

  QUILLON_SERIALIZABLE(GameProgressionPrice, IPrice, _requiresVictories)
};

/// Several prices paid together. Each element is tested alone, so two elements on one currency are
/// each compared with the whole count.
class MultiplePrice final : public IPrice {
 public:
  const std::vector<std::shared_ptr<IPrice>>& Prices() const { return _prices; }
  void SetPrices(std::vector<std::shared_ptr<IPrice>> prices) { _prices = std::move(prices); }

  /// True when every element can be bought, tested in order up to the first false; empty: true.
  /// An unset element throws std::invalid_argument.
  bool IsCanBuy() const override;
  /// Pays every element in order, without checking.
  void Buy() override;

 private:
  std::vector<std::shared_ptr<IPrice>> _prices;

  QUILLON_SERIALIZABLE(MultiplePrice, IPrice, _prices)
};

}  // namespace Main::Meta::Economic
