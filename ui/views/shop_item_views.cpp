#include "ui/views/shop_item_views.h"

#include <string>

#include "meta/economy/currency.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Main::UI::Shop {

namespace PriceVisuals {

using ::Main::Meta::Economic::CurrencyPrice;
using ::Main::Meta::Economic::Free;
using ::Main::Meta::Economic::IPrice;

bool CurrencyPriceVisualizer::CanShowPrice(const IPrice* price) const {
  return dynamic_cast<const CurrencyPrice*>(price) != nullptr;
}

void CurrencyPriceVisualizer::Show(const IPrice* price, bool canBuy) {
  const auto* currency = dynamic_cast<const CurrencyPrice*>(price);
  if (currency == nullptr) return;
  if (_text) {
    _text->SetText(std::to_string(currency->Count));
    _text->SetColor(canBuy ? _canBuyColor : _cannotBuyColor);
  }
  if (_icon && currency->Currency) _icon->SetSprite(currency->Currency->ShopIcon);
}

bool FreePriceVisualizer::CanShowPrice(const IPrice* price) const {
  return price == nullptr || dynamic_cast<const Free*>(price) != nullptr;
}

}  // namespace PriceVisuals

void PriceUI::SetPrice(const ::Main::Meta::Economic::IPrice* price, bool canBuy) {
  for (const auto& visualizer : _prices) {
    if (!visualizer) continue;
    const bool shows = visualizer->CanShowPrice(price);
    visualizer->SetActive(shows);
    if (shows) visualizer->Show(price, canBuy);
  }
}

void ShopItemUI::Refresh() {
  if (!Item) return;
  ::Main::Meta::Shop::ShopItem& item = *Item;
  ::Main::Meta::Economic::IProduct& product = item.GetProduct();
  if (!item.IsUnlocked()) {
    if (PriceVisualizer) PriceVisualizer->SetActive(false);
    return;
  }
  if (!PriceVisualizer) return;
  PriceVisualizer->SetActive(true);
  PriceVisualizer->SetPrice(product.Price(), item.CanBuy());
}

void ShopItemUI::Select() {
  if (!Item) return;
  const bool unlocked = Item->IsUnlocked();
  if (SelectContext && (!unlocked || SelectContext->_keepOneMarked)) SelectContext->Select(this);
  if (unlocked && Item->TryBuy()) Refresh();
}

void SelectionContext::OnFirstFrame() {
  for (const auto& view : Context) {
    if (!view) continue;
    const auto& selected = view->Item ? view->Item->Selected : nullptr;
    if (selected && selected->IsSelected()) {
      Select(view.Get());
    } else if (view->Selection) {
      view->Selection->SetActive(false);
    }
  }
  if (!_keepOneMarked || _previewSelected) return;
  for (const auto& view : Context)
    if (view) {
      Select(view.Get());
      return;
    }
}

void SelectionContext::Select(ShopItemUI* view) {
  // The old view's marker goes whether or not its item has a selection behaviour, so that one view
  // at most shows as selected.
  if (ShopItemUI* marked = _previewSelected.Get(); marked != nullptr) {
    if (marked->Item && marked->Item->Selected) marked->Item->Selected->Deselect();
    if (marked->Selection) marked->Selection->SetActive(false);
  }
  if (view == nullptr) return;
  if (view->Item && view->Item->Selected) view->Item->Selected->Select();
  if (view->Selection) view->Selection->SetActive(true);
  _previewSelected = view;
}

}  // namespace Main::UI::Shop
