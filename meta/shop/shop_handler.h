#pragma once
// ShopHandler: the shop's purchase with feedback: a short "peek" vibration and the sound
// "Upgrade_Successful" after every successful purchase, nothing after a failed one. Every success is
// announced through Purchased (what the headless run reports).

#include <string>

#include "meta/economy/product.h"
#include "platform/shared/callback_list.h"

namespace Main::Meta::Shop {

class ShopItem;

class ShopHandler {
 public:
  ShopHandler() = delete;

  /// One successful purchase: what was bought and the price that was paid (null: none).
  struct Purchase {
    std::string item;
    const Economic::IPrice* price = nullptr;
  };
  /// Raised after every successful purchase, once its feedback has run. The data is transient.
  static Engine::CallbackList<const Purchase&>& Purchased();

  /// `upgrade`.TryBuy() with the feedback; true on success.
  static bool TryBuy(ShopItem& upgrade);
  /// `product`.TryBuy() with the feedback, announced as `item`; true on success.
  static bool TryBuy(Economic::IProduct& product, const std::string& item);
};

}  // namespace Main::Meta::Shop
