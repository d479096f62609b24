#pragma once
// ShopUpgradeView: one upgrade ladder in a shop panel: its level, what that level gives, and the
// price of the next one, bought from its button. It refreshes when enabled and after every purchase
// of the shop (other rows' purchases change what this one can afford).

#include <functional>
#include <memory>
#include <string>

#include "meta/shop/shop_handler.h"
#include "meta/shop/shop_item.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine
namespace Main::UI::Economic {
class PricePresentor;
}

namespace Main::UI::Shop {

class ShopUpgradeView : public Engine::Component {
 public:
  Engine::AssetRef<::Main::Meta::Shop::ShopItem> Item;
  /// "Level {0}" with the level number (index + 1), or _maxText at the top.
  Engine::Ref<Engine::Text> _levelText;
  std::string _levelFormat = "Level {0}";
  std::string _maxText = "MAX";
  /// What the current level gives, as Describe writes it; may be empty.
  Engine::Ref<Engine::Text> _effectText;
  std::function<std::string(const ::Main::Meta::Shop::Upgrade*)> Describe;
  /// The next level's price; hidden at the top.
  Engine::Ref<::Main::UI::Economic::PricePresentor> _price;
  /// The buy button: it takes taps only while the next level can be bought.
  Engine::Ref<Engine::Button> _buyButton;
  /// Shown at the top in place of the price; may be empty.
  Engine::Ref<Engine::GameObject> _maxMark;

  /// Buys the next level with the shop's feedback; bound to the buy button.
  bool Buy();
  /// Shows the item's state now.
  void Refresh();

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void Purchased(const ::Main::Meta::Shop::ShopHandler::Purchase& purchase);
};

}  // namespace Main::UI::Shop
