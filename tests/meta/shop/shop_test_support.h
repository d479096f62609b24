/*
 * Builds shop objects in memory for the shop test fixtures. The fixture makes one Coins currency,
 * and every price and coin reward built here points at that same object, so a test sets a balance
 * through coins and reads back what a purchase spent or granted. Products pair such a price with
 * such a reward, while ladders pair a price with an UpgradeExample whose Damage tells the levels
 * apart.
 */
#pragma once
// Shared set-up of the shop tests: coins, priced products and ladders of UpgradeExample levels.

#include <memory>
#include <string>
#include <vector>

#include "meta/economy/price.h"
#include "meta/economy/reward.h"
#include "meta/shop/shop_item.h"
#include "tests/meta/economy/economy_test_support.h"

namespace ShopTesting {

using Main::Meta::Economic::CurrencyPrice;
using Main::Meta::Economic::CurrencyReward;
using Main::Meta::Economic::Product;
using Main::Meta::Shop::ShopItem;
using Main::Meta::Shop::UpgradableProduct;
using Main::Meta::Shop::UpgradeExample;

class ShopTest : public EconomyTesting::EconomyTest {
 protected:
  ShopTest() : coins(MakeCurrency("Coins")) {}

  std::shared_ptr<CurrencyPrice> Costs(int count) const {
    auto price = std::make_shared<CurrencyPrice>();
    price->Currency = coins;
    price->Count = count;
    return price;
  }
  std::shared_ptr<CurrencyReward> Grants(int count) const {
    auto reward = std::make_shared<CurrencyReward>();
    reward->Currency = coins;
    reward->Count = count;
    return reward;
  }
  Product Sells(int price, int reward) const {
    Product product;
    product.SetPrice(Costs(price));
    product.SetReward(Grants(reward));
    return product;
  }

  /// A ladder item named "Shop/<name>": level i costs prices[i] and gives Damage 10 × i.
  std::shared_ptr<ShopItem> Ladder(const std::string& name, const std::vector<int>& prices,
                                   bool looped) const {
    auto item = std::make_shared<ShopItem>();
    item->SetName("Shop/" + name);
    item->IsUpgradable = true;
    item->SetIsLoopedUpgrades(looped);
    std::vector<UpgradableProduct> levels;
    for (std::size_t i = 0; i < prices.size(); ++i) {
      UpgradableProduct level;
      level.SetPrice(Costs(prices[i]));
      auto data = std::make_shared<UpgradeExample>();
      // The index starts at 0, so prices {0, 10, 20} give Damage 0, 10 and 20, and a test can name
      // a level by its Damage alone.
      data->Damage = 10 * static_cast<int>(i);
      level.SetReward(data);
      levels.push_back(level);
    }
    item->SetUpgradeProducts(std::move(levels));
    return item;
  }

  /// The Damage of the level an Upgraded listener received (−1 for none).
  static int DamageOf(const std::shared_ptr<Main::Meta::Shop::Upgrade>& upgrade) {
    // The cast gives null both for a null upgrade and for another kind of level, so both come out
    // as −1, a value no ladder level can have.
    auto typed = std::dynamic_pointer_cast<UpgradeExample>(upgrade);
    return typed ? typed->Damage : -1;
  }

  std::shared_ptr<Main::Meta::Economic::Currency> coins;
};

}  // namespace ShopTesting
