#pragma once
// MonoProduct: a product placed on a scene object, bought from buttons.

#include "meta/economy/product.h"
#include "platform/scene/component.h"
#include "platform/shared/callback_list.h"

namespace Main::Meta::Economic {

/// The reactions a MonoProduct calls, bound when the object is built.
struct ProductEvents {
  Engine::CallbackList<> Buy;
  Engine::CallbackList<> CannotBuy;
  Engine::CallbackList<> CanBuy;
};

class MonoProduct : public Engine::Component {
 public:
  ::Main::Meta::Economic::Product Product;
  ProductEvents Events;

  /// The product's CanBuy(); invokes Events.CanBuy when true, Events.CannotBuy when false.
  bool CanBuy();
  /// Unless the product has a price that cannot be paid now (then nothing happens, no reaction): pays
  /// the price if set, grants the reward if set, then invokes Events.Buy. Bound to a button.
  void Buy();
};

}  // namespace Main::Meta::Economic
