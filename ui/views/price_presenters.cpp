/*
 * Draws prices and rewards. Both price views hand their visualizer list to ShowOn, which asks each
 * one whether it takes the price, sets its visibility and passes the price on to those that do.
 * The visualizers and the reward view then write the count into an editor-set format and take the
 * icon from the currency.
 */
#include "ui/views/price_presenters.h"

#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Main::UI::Economic {

namespace {
using ::Main::Meta::Economic::IPrice;

/// `format` with its first "{0}" replaced by `count` in decimal.
std::string WithCount(std::string format, int count) {
  // "x{0}" with 50 gives "x50"; a format without the mark comes back unchanged.
  const auto at = format.find("{0}");
  if (at != std::string::npos) format.replace(at, 3, std::to_string(count));
  return format;
}

void ShowOn(const std::vector<Engine::Ref<PriceVisualizerBase>>& visualizers, const IPrice* price,
            bool canBuy) {
  for (const auto& ref : visualizers) {
    PriceVisualizerBase* visualizer = ref.Get();
    if (visualizer == nullptr) continue;
    const bool shows = visualizer->CanShowPrice(price);
    // Visibility is set before the price is given. A hidden visualizer gets no Show call, so it
    // keeps its last text and icon.
    PriceVisuals::SetShown(*visualizer, shows);
    if (shows) visualizer->Show(price, canBuy);
  }
}
}  // namespace

namespace PriceVisuals {

void SetShown(PriceVisualizerBase& visualizer, bool shown) {
  // A UIPiece without a group does not count here: the whole object is switched instead.
  if (auto* piece = visualizer.GetComponent<::Main::UI::Main::UIPiece>();
      piece != nullptr && piece->Group() != nullptr)
    piece->SetActive(shown);
  else
    visualizer.gameObject().SetActive(shown);
}

void CurrencyPriceVisualizer::Show(const ::Main::Meta::Economic::CurrencyPrice* price, bool canBuy) {
  if (price == nullptr) return;
  if (_text) {
    _text->SetText(WithCount(_textFormat, price->Count));
    _text->SetColor(canBuy ? _canBuyColor : _cannotBuyColor);
  }
  if (_icon && price->Currency) _icon->SetSprite(price->Currency->ShopIcon);
}

void ProgressionPriceVisualizer::Show(const ::Main::Meta::Economic::GameProgressionPrice* price,
                                      bool canBuy) {
  if (price == nullptr || !_text) return;
  _text->SetText(WithCount(_textFormat, price->RequiresVictories()));
  _text->SetColor(canBuy ? _canBuyColor : _cannotBuyColor);
}

bool FreePriceVisualizer::CanShowPrice(const IPrice* price) const {
  return price == nullptr || dynamic_cast<const ::Main::Meta::Economic::Free*>(price) != nullptr;
}

void FreePriceVisualizer::Show(const IPrice* price, bool canBuy) {
  (void)price;
  (void)canBuy;
}

}  // namespace PriceVisuals

void PricePresentor::UpdateView(const IPrice* price) {
  // The null test comes first, so IsCanBuy is not called without a price.
  UpdateView(price, price == nullptr || price->IsCanBuy());
}

void PricePresentor::UpdateView(const IPrice* price, bool canBuy) {
  ShowOn(_prices, price, canBuy);
}

void PriceUI::SetPrice(const IPrice* price, bool canBuy) {
  ShowOn(_prices, price, canBuy);
}

void RewardPresentor::UpdateView(const ::Main::Meta::Economic::IReward* reward) {
  // The cast gives null both for a missing reward and for one of another kind, so one test covers
  // the two cases.
  const auto* currency = dynamic_cast<const ::Main::Meta::Economic::CurrencyReward*>(reward);
  if (currency == nullptr) return;
  if (_countText) _countText->SetText(WithCount(_countTextFormat, currency->Count));
  if (_currencyIcon && currency->Currency) _currencyIcon->SetSprite(currency->Currency->ShopIcon);
}

}  // namespace Main::UI::Economic
