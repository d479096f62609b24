/*
 * Checks how a visualizer typed for one kind of price treats prices handed over through the
 * untyped base. A spy records what its typed Show receives and can refuse by its own rule. The
 * first test calls the base methods directly; the second lets ShowPrice choose among several
 * views, switching their game objects on or off and showing the price only in the matching one.
 */
#include <gtest/gtest.h>

#include "meta/economy/price_visualizer.h"
#include "tests/meta/economy/economy_test_support.h"

namespace {

using Main::Meta::Economic::CurrencyPrice;
using Main::Meta::Economic::Free;
using Main::Meta::Economic::IPrice;
using Main::UI::Economic::PriceVisuals::PriceVisualizer;
using Main::UI::Economic::PriceVisuals::PriceVisualizerBase;

template <class T>
class SpyVisualizer final : public PriceVisualizer<T> {
 public:
  // Stands for the visualizer's own rule; it matters only once the price is of kind T.
  bool accepts = true;
  std::vector<std::pair<const T*, bool>> shown;

 protected:
  bool CanShowPrice(const T& price) const override {
    (void)price;
    return accepts;
  }
  // Keeps the pointer as it arrives, so a null is recorded rather than skipped.
  void Show(const T* price, bool canBuy) override { shown.emplace_back(price, canBuy); }
};

class PriceVisualizerTest : public EconomyTesting::EconomyTest {};

TEST_F(PriceVisualizerTest, AVisualizerShowsOnlyItsOwnKind) {
  auto& visualizer = world().CreateObject("Coins view").AddComponent<SpyVisualizer<CurrencyPrice>>();
  CurrencyPrice currencyPrice;
  Free free;
  const struct {
    const char* name;
    const IPrice* price;
    bool accepts;
    bool shows;
  } cases[] = {
      {"no price", nullptr, true, false},
      {"another kind", &free, true, false},
      {"its kind", &currencyPrice, true, true},
      {"its kind, refused by its own rule", &currencyPrice, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    visualizer.accepts = c.accepts;
    // The cast is needed because the spy's protected CanShowPrice, which takes a const T&, hides
    // the base method that takes an IPrice pointer.
    EXPECT_EQ(static_cast<PriceVisualizerBase&>(visualizer).CanShowPrice(c.price), c.shows);
  }
  // Show hands the price on typed; one of another kind, or none, arrives as null.
  PriceVisualizerBase& base = visualizer;
  base.Show(&currencyPrice, true);
  base.Show(&free, false);
  base.Show(nullptr, false);
  using Shown = std::pair<const CurrencyPrice*, bool>;
  EXPECT_EQ(visualizer.shown,
            (std::vector<Shown>{{&currencyPrice, true}, {nullptr, false}, {nullptr, false}}));
}

TEST_F(PriceVisualizerTest, AViewActivatesTheVisualizersThatCanShowThePrice) {
  auto& coinsView = world().CreateObject("Coins view").AddComponent<SpyVisualizer<CurrencyPrice>>();
  auto& freeView = world().CreateObject("Free view").AddComponent<SpyVisualizer<Free>>();
  Free free;
  // Each view sits on its own object, since the choice is made by activating or deactivating whole
  // objects.
  Main::UI::Economic::PriceVisuals::ShowPrice({&coinsView, &freeView}, &free, true);
  EXPECT_FALSE(coinsView.gameObject().ActiveSelf());
  EXPECT_TRUE(freeView.gameObject().ActiveSelf());
  // A view that cannot show the price is not even called with null, unlike a direct call to Show.
  EXPECT_TRUE(coinsView.shown.empty());
  ASSERT_EQ(freeView.shown.size(), 1u);
  EXPECT_EQ(freeView.shown[0], (std::pair<const Free*, bool>{&free, true}));
}

}  // namespace
