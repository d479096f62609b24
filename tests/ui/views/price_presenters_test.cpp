// Price and reward presenters: which visualisers a price view shows, how a currency price reads, and
// a reward view that keeps what it cannot show.

#include <gtest/gtest.h>

#include <memory>

#include "meta/economy/currency.h"
#include "meta/economy/price.h"
#include "meta/economy/reward.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/support/engine_test.h"
#include "ui/views/price_presenters.h"

namespace {

using namespace Main::UI::Economic;
using namespace Main::UI::Economic::PriceVisuals;
using Main::Meta::Economic::CurrencyPrice;

// Builds a price view with one currency and one free visualizer, passes prices to `UpdateView`,
// and reads back which visualizer is visible and what text, colour and sprite the currency one
// holds. The constructor wires this view anew for each test, while the reward test makes its own
// presenter. The shared `coins` object is both the currency named by the prices and the balance
// they are weighed against. A test therefore changes the count and calls `UpdateView` again before
// reading the colour.
class PricePresentersTest : public Testing::EngineTest {
 protected:
  PricePresentersTest() {
    coins->ShopIcon = "Icons/Coin";
    world().Construct([&] {
      auto& view = world().CreateObject("Price");
      view.AddComponent<Engine::CanvasGroup>();
      presenter = &view.AddComponent<PricePresentor>();
      auto& currencyObject = world().CreateObject("Currency", &view.transform());
      currencyObject.AddComponent<Engine::CanvasGroup>();
      currencyObject.AddComponent<Main::UI::Main::UIPiece>();
      currency = &currencyObject.AddComponent<CurrencyPriceVisualizer>();
      currency->_text = &currencyObject.AddComponent<Engine::Text>();
      currency->_icon = &currencyObject.AddComponent<Engine::Image>();
      // Unlike the currency object, this one is given no `CanvasGroup`, so `Shown` judges it by
      // its active flag and the tests go through both ways of hiding.
      free = &world().CreateObject("Free", &view.transform()).AddComponent<FreePriceVisualizer>();
      presenter->_prices = {currency, free};
    });
  }
  // With a canvas group only an alpha of exactly 1 counts as shown, so a half-faded piece reads as
  // hidden. Without one the object's own active flag decides.
  bool Shown(PriceVisualizerBase& v) {
    if (auto* group = v.GetComponent<Engine::CanvasGroup>()) return group->Alpha() == 1.0f;
    return v.gameObject().ActiveSelf();
  }

  std::shared_ptr<Main::Meta::Economic::Currency> coins = std::make_shared<Main::Meta::Economic::Currency>();
  PricePresentor* presenter = nullptr;
  CurrencyPriceVisualizer* currency = nullptr;
  FreePriceVisualizer* free = nullptr;
};

TEST_F(PricePresentersTest, AnUnaffordableCurrencyPriceReadsInTheCannotBuyColour) {
  CurrencyPrice price;
  price.Currency = coins;
  price.Count = 50;
  presenter->UpdateView(&price);
  EXPECT_TRUE(Shown(*currency));
  EXPECT_FALSE(Shown(*free));
  EXPECT_EQ(currency->_text->GetText(), "x50");
  EXPECT_EQ(currency->_text->GetColor(), Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(currency->_icon->Sprite(), "Icons/Coin");
  // 60 coins cover the price of 50, so the same price object now reads in white instead of red.
  coins->SetCount(60);
  presenter->UpdateView(&price);
  EXPECT_EQ(currency->_text->GetColor(), Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
}

TEST_F(PricePresentersTest, NoPriceOrAFreeOneShowsOnlyTheFreeVisualizer) {
  Main::Meta::Economic::Free freePrice;
  // The casts give both entries one type. A braced list in a range-for needs a single element
  // type, and `nullptr` and a `Free*` would not agree on one. Both passes use the same presenter,
  // so the second starts from the state the first left.
  for (const Main::Meta::Economic::IPrice* price :
       {static_cast<const Main::Meta::Economic::IPrice*>(nullptr),
        static_cast<const Main::Meta::Economic::IPrice*>(&freePrice)}) {
    presenter->UpdateView(price);
    EXPECT_FALSE(Shown(*currency));
    EXPECT_TRUE(Shown(*free));
  }
}

TEST_F(PricePresentersTest, RewardViewShowsCurrencyRewardsAndKeepsItsContentForOthers) {
  auto& reward = world().CreateObject("Reward").AddComponent<RewardPresentor>();
  reward._countText = &reward.gameObject().AddComponent<Engine::Text>();
  Main::Meta::Economic::CurrencyReward coinsReward;
  coinsReward.Currency = coins;
  coinsReward.Count = 25;
  reward.UpdateView(&coinsReward);
  EXPECT_EQ(reward._countText->GetText(), "x25");
  Main::Meta::Economic::ChestReward chest;
  // Neither an unsupported reward nor null may clear the view. Both calls run before the check, so
  // the "x25" of the coins has to survive the two in a row.
  reward.UpdateView(&chest);
  reward.UpdateView(nullptr);
  EXPECT_EQ(reward._countText->GetText(), "x25");
}

}  // namespace
