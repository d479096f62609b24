#include "ui/views/shop_upgrade_view.h"

#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/views/price_presenters.h"

namespace Main::UI::Shop {

using ::Main::Meta::Shop::ShopHandler;
using PurchaseListener = Engine::CallbackList<const ShopHandler::Purchase&>::Callback;

bool ShopUpgradeView::Buy() {
  if (!Item) return false;
  return ShopHandler::TryBuy(*Item);  // a success refreshes every row through Purchased
}

void ShopUpgradeView::Refresh() {
  if (!Item) return;
  ::Main::Meta::Shop::ShopItem& item = *Item;
  const bool top = item.IsUpgradable && item.IsLastUpgrade();
  if (_levelText) {
    std::string text = _maxText;
    if (!top) {
      text = _levelFormat;
      if (const auto at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, std::to_string(item.CurrentUpgradeIndex() + 1));
    }
    _levelText->SetText(text);
  }
  if (_effectText && Describe) _effectText->SetText(Describe(item.CurrentUpgrade().get()));
  const bool canBuy = item.CanBuy();
  if (_price) {
    _price->gameObject().SetActive(!top);
    if (!top) _price->UpdateView(item.NextPurchase().Price(), canBuy);
  }
  if (_maxMark) _maxMark->SetActive(top);
  if (_buyButton) _buyButton->SetInteractable(canBuy);
}

void ShopUpgradeView::OnEnabled() {
  ShopHandler::Purchased().AddListener(PurchaseListener::Bind<&ShopUpgradeView::Purchased>(this));
  Refresh();
}

void ShopUpgradeView::OnDisabled() {
  ShopHandler::Purchased().RemoveListener(PurchaseListener::Bind<&ShopUpgradeView::Purchased>(this));
}

void ShopUpgradeView::Purchased(const ShopHandler::Purchase& purchase) {
  (void)purchase;
  Refresh();
}

}  // namespace Main::UI::Shop
