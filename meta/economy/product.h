#pragma once
// Products: one price and one reward, bought in one step. Payment always comes before the reward.

#include <memory>
#include <stdexcept>

#include "meta/economy/price.h"
#include "meta/economy/reward.h"

namespace Main::Meta::Economic {

class IProduct : public Engine::Serializable {
 public:
  /// The reward granted on purchase, or null (a product that only takes payment).
  virtual IReward* Reward() const = 0;
  /// The price, or null.
  virtual IPrice* Price() const = 0;
  /// Whether the product can be bought now.
  virtual bool CanBuy() = 0;
  /// Pays and grants when CanBuy(); false, with nothing changed, otherwise.
  virtual bool TryBuy() = 0;
};

/// A product whose reward is a T (an IReward kind) and whose price is a T1 (an IPrice kind). Reward()
/// and Price() give them with their own types; through IProduct they are an IReward and an IPrice.
template <class T, class T1>
class ProductBase : public IProduct {
 public:
  T* Reward() const override { return _reward.get(); }
  T1* Price() const override { return _price.get(); }
  void SetReward(std::shared_ptr<T> reward) { _reward = std::move(reward); }
  /// The reward and the price as shared objects (null when unset).
  const std::shared_ptr<T>& RewardPointer() const { return _reward; }
  const std::shared_ptr<T1>& PricePointer() const { return _price; }
  void SetPrice(std::shared_ptr<T1> price) { _price = std::move(price); }

  /// The price's IsCanBuy(). Throws std::invalid_argument when no price is set.
  bool CanBuy() override {
    if (!_price) throw std::invalid_argument("ProductBase.CanBuy: no price is set");
    return _price->IsCanBuy();
  }
  /// When CanBuy() (the derived rule, if any) holds: pays the price, then grants the reward if set.
  bool TryBuy() override {
    if (!CanBuy()) return false;
    _price->Buy();
    if (_reward) _reward->TakeReward();
    return true;
  }

 protected:
  std::shared_ptr<T> _reward;
  std::shared_ptr<T1> _price;

  QUILLON_SERIALIZABLE(ProductBase, IProduct, _reward, _price)
};

using RewardPriceProduct = ProductBase<IReward, IPrice>;

/// A product of any reward and price. Its price starts as Free, so a product whose price is never set
/// costs nothing; its reward starts empty.
class Product : public RewardPriceProduct {
 public:
  Product() { _price = std::make_shared<Free>(); }

  QUILLON_SERIALIZABLE_NO_FIELDS(Product, RewardPriceProduct)
};

}  // namespace Main::Meta::Economic
