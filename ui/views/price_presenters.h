#pragma once
// Price and reward presenters: what an item costs, in the right style for its price kind, and what
// it pays.
//
// A price view asks each of its visualisers, in order, whether it shows the price: those that do are
// shown (their UIPiece made active, or their object activated when they have none) and given the
// price, the others are hidden. Several may show at once.

#include <string>
#include <vector>

#include "meta/economy/price.h"
#include "meta/economy/price_visualizer.h"
#include "meta/economy/reward.h"
#include "platform/rendering/color.h"
#include "platform/scene/ref.h"
#include "ui/screens/ui_piece.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Main::UI::Economic::PriceVisuals {

/// A currency price: "x50" in the can-buy or cannot-buy colour, with the currency's icon.
class CurrencyPriceVisualizer : public PriceVisualizer<::Main::Meta::Economic::CurrencyPrice> {
 public:
  Engine::Ref<Engine::Text> _text;
  std::string _textFormat = "x{0}";
  Engine::Ref<Engine::Image> _icon;
  Engine::Color _canBuyColor{1.0f, 1.0f, 1.0f, 1.0f};
  Engine::Color _cannotBuyColor{1.0f, 0.0f, 0.0f, 1.0f};

 protected:
  void Show(const ::Main::Meta::Economic::CurrencyPrice* price, bool canBuy) override;
};

/// A price of won levels: "Win {0} levels" with the wins it needs, in the can-buy or cannot-buy colour.
class ProgressionPriceVisualizer : public PriceVisualizer<::Main::Meta::Economic::GameProgressionPrice> {
 public:
  Engine::Ref<Engine::Text> _text;
  std::string _textFormat = "Win {0} levels";
  Engine::Color _canBuyColor{1.0f, 1.0f, 1.0f, 1.0f};
  Engine::Color _cannotBuyColor{1.0f, 0.0f, 0.0f, 1.0f};

 protected:
  void Show(const ::Main::Meta::Economic::GameProgressionPrice* price, bool canBuy) override;
};

/// No price, or a Free one: being shown is all it does.
class FreePriceVisualizer : public PriceVisualizerBase {
 public:
  bool CanShowPrice(const IPrice* price) const override;
  void Show(const IPrice* price, bool canBuy) override;
};

/// Shows `visualizer` or hides it: through its UIPiece when it has one, else by (de)activating it.
void SetShown(PriceVisualizerBase& visualizer, bool shown);

}  // namespace Main::UI::Economic::PriceVisuals

namespace Main::UI::Economic {

using PriceVisuals::PriceVisualizerBase;

/// A price view (see the top of this file).
class PricePresentor : public ::Main::UI::Main::UIPiece {
 public:
  std::vector<Engine::Ref<PriceVisualizerBase>> _prices;

  /// UpdateView(price, price.IsCanBuy()); no price counts as affordable.
  void UpdateView(const ::Main::Meta::Economic::IPrice* price);
  void UpdateView(const ::Main::Meta::Economic::IPrice* price, bool canBuy);
};

/// The same rule under another name, for views that set a price with its affordability.
class PriceUI : public ::Main::UI::Main::UIPiece {
 public:
  std::vector<Engine::Ref<PriceVisualizerBase>> _prices;

  void SetPrice(const ::Main::Meta::Economic::IPrice* price, bool canBuy);
};

/// What a reward pays: a currency reward's count ("x{0}") and its currency's icon. Anything else
/// leaves the view as it was.
class RewardPresentor : public Engine::Component {
 public:
  Engine::Ref<Engine::Text> _countText;
  Engine::Ref<Engine::Image> _currencyIcon;
  std::string _countTextFormat = "x{0}";

  void UpdateView(const ::Main::Meta::Economic::IReward* reward);
};

}  // namespace Main::UI::Economic
