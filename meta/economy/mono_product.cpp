/*
 * Runs a purchase from a scene object, paying first, granting second and invoking the Buy reaction
 * last.
 */
#include "meta/economy/mono_product.h"

namespace Main::Meta::Economic {

bool MonoProduct::CanBuy() {
  if (Product.CanBuy()) {
    Events.CanBuy.Invoke();
    return true;
  }
  Events.CannotBuy.Invoke();
  return false;
}

void MonoProduct::Buy() {
  IPrice* price = Product.Price();
  // A null price counts as free here, whereas Product.CanBuy() throws without one.
  if (price != nullptr && !price->IsCanBuy()) return;
  if (price != nullptr) price->Buy();
  if (IReward* reward = Product.Reward()) reward->TakeReward();
  Events.Buy.Invoke();
}

}  // namespace Main::Meta::Economic
