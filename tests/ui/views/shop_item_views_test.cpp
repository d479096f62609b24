// Shop item views: a price in the style of its kind, a tap that buys an unlocked item and refreshes
// its price, a locked item that is marked instead of bought, a selection group's first frame, and a
// group that keeps one view marked.

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "platform/scene/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/meta/shop/shop_test_support.h"
#include "ui/views/shop_item_views.h"

namespace {

using Main::UI::Shop::PriceUI;
using Main::UI::Shop::SelectionContext;
using Main::UI::Shop::ShopItemUI;
using Main::UI::Shop::PriceVisuals::CurrencyPriceVisualizer;
using Main::UI::Shop::PriceVisuals::FreePriceVisualizer;

// Builds shop item views by hand, taps them through `Select`, and checks the coins, the upgrade
// index and the alpha of the price and selection pieces. `Piece` gives an object the canvas group
// that `Alpha` later reads, `MakePrice` builds on it, and `MakeView` joins an item, a price, a
// mark and a group. The order of `MakeView` calls matters, as it is the order of the views in the
// group. Balance and item ladders come from the base fixture.
class ShopItemViewsTest : public ShopTesting::ShopTest {
 protected:
  ShopItemViewsTest() { coins->ShopIcon = "Icons/Coin"; }

  /// A view object with a canvas group, so that it shows and hides as a UIPiece.
  Engine::GameObject& Piece(const std::string& name, Engine::GameObject* parent) {
    Engine::GameObject& object =
        world().CreateObject(name, parent != nullptr ? &parent->transform() : nullptr);
    object.AddComponent<Engine::CanvasGroup>();
    return object;
  }
  // Each call overwrites the `currency` and `free` fields, so they point at the price built last.
  // A test with several views has to go through the `PriceVisualizer` of the view it means.
  PriceUI& MakePrice(Engine::GameObject* parent) {
    Engine::GameObject& view = Piece("Price", parent);
    auto& price = view.AddComponent<PriceUI>();
    Engine::GameObject& currencyObject = Piece("Currency", &view);
    currency = &currencyObject.AddComponent<CurrencyPriceVisualizer>();
    currency->_text = &currencyObject.AddComponent<Engine::Text>();
    currency->_icon =
        &world().CreateObject("Icon", &currencyObject.transform()).AddComponent<Engine::Image>();
    free = &Piece("Free", &view).AddComponent<FreePriceVisualizer>();
    price._prices = {currency, free};
    return price;
  }
  ShopItemUI& MakeView(std::shared_ptr<ShopTesting::ShopItem> item, SelectionContext& group) {
    ShopItemUI* made = nullptr;
    world().Construct([&] {
      Engine::GameObject& object = world().CreateObject("Item");
      made = &object.AddComponent<ShopItemUI>();
      made->Item = Engine::AssetRef<ShopTesting::ShopItem>(item);
      made->SelectContext = &group;
      made->PriceVisualizer = &MakePrice(&object);
      made->Selection = &Piece("Selection", &object).AddComponent<Main::UI::Main::UIPiece>();
      // Views are appended in creation order, and a group that keeps one marked falls back to the
      // first of them.
      group.Context.emplace_back(made);
    });
    return *made;
  }
  // Only for components whose own object has a canvas group, because the result of the lookup is
  // dereferenced unchecked. The pieces read in these tests are all made with `Piece`.
  static float Alpha(const Engine::Component& piece) {
    return piece.GetComponent<Engine::CanvasGroup>()->Alpha();
  }

  CurrencyPriceVisualizer* currency = nullptr;
  FreePriceVisualizer* free = nullptr;
};

TEST_F(ShopItemViewsTest, PriceShowsInTheStyleOfItsKind) {
  PriceUI& price = MakePrice(nullptr);
  // The temporary price lives only until this statement ends. The checks that follow read the view
  // and no longer touch the price.
  price.SetPrice(Costs(250).get(), false);
  EXPECT_EQ(Alpha(*currency), 1.0f);
  EXPECT_EQ(Alpha(*free), 0.0f);
  EXPECT_EQ(currency->_text->GetText(), "250");
  EXPECT_EQ(currency->_text->GetColor(), currency->_cannotBuyColor);
  EXPECT_EQ(currency->_icon->Sprite(), "Icons/Coin");
  // Without a price the free visualizer takes over and the currency one, visible a moment ago, is
  // hidden.
  price.SetPrice(nullptr, true);
  EXPECT_EQ(Alpha(*currency), 0.0f);
  EXPECT_EQ(Alpha(*free), 1.0f);
}

TEST_F(ShopItemViewsTest, ATapBuysAnUnlockedItemAndMarksALockedOne) {
  auto& group = world().CreateObject("Group").AddComponent<SelectionContext>();
  // The numbers are the prices by upgrade index. An item at index 0 pays 40 to reach index 1 and
  // would then pay 90 to reach index 2.
  auto ladder = Ladder("Damage", {0, 40, 90}, false);
  auto locked = Ladder("Locked", {0, 40}, false);
  // Here this flag alone makes the item count as locked, as nothing in the test unlocks it.
  locked->IsUnlockable = true;
  ShopItemUI& open = MakeView(ladder, group);
  ShopItemUI& closed = MakeView(locked, group);
  RunFrames(1);
  EXPECT_EQ(group.Marked(), nullptr) << "no item reports itself selected";
  EXPECT_EQ(Alpha(*open.Selection), 0.0f);
  EXPECT_EQ(Alpha(*closed.Selection), 0.0f);
  EXPECT_EQ(Alpha(*closed.PriceVisualizer), 0.0f) << "a locked item shows no price";

  coins->SetCount(100);
  // 100 coins would cover the 40, so the unchanged balance is due to the lock and not to a lack of
  // money. The tap still makes this view the marked one.
  closed.Select();
  EXPECT_EQ(coins->Count(), 100) << "a locked item is not bought";
  EXPECT_EQ(group.Marked(), &closed);
  EXPECT_EQ(Alpha(*closed.Selection), 1.0f);

  open.Refresh();
  // Buying index 1 costs 40, which leaves 100 - 40 = 60.
  open.Select();
  EXPECT_EQ(coins->Count(), 60);
  EXPECT_EQ(ladder->CurrentUpgradeIndex(), 1);
  // The text is reached through `open` because the fixture's `currency` now belongs to `closed`,
  // which was built later. Entry 0 is the currency visualizer, and its text sits on the same
  // object.
  EXPECT_EQ(open.PriceVisualizer->_prices[0].Get()->GetComponent<Engine::Text>()->GetText(), "40")
      << "the price of the level now held";
  // 10 coins are short of the 90 for the next level, so the index has to stay at 1.
  coins->SetCount(10);
  open.Select();
  EXPECT_EQ(ladder->CurrentUpgradeIndex(), 1) << "a failed purchase changes nothing";
}

TEST_F(ShopItemViewsTest, AGroupThatKeepsOneMarkedMovesTheMarkToTheTappedView) {
  auto& group = world().CreateObject("Group").AddComponent<SelectionContext>();
  group._keepOneMarked = true;
  auto damage = Ladder("Damage", {0, 40, 90}, false);
  auto range = Ladder("Range", {0, 30}, false);
  ShopItemUI& first = MakeView(damage, group);
  ShopItemUI& second = MakeView(range, group);
  // Reads both alphas afresh on each call. Comparing the pair shows that the old mark went out as
  // well as that the new one came on.
  const auto marks = [&] { return std::make_pair(Alpha(*first.Selection), Alpha(*second.Selection)); };
  RunFrames(1);
  EXPECT_EQ(group.Marked(), &first) << "no item reports itself selected: the first is marked";
  EXPECT_EQ(marks(), std::make_pair(1.0f, 0.0f));

  coins->SetCount(100);
  // The tap does two things: it moves the mark and buys index 1 of "Range" for 30 of the 100
  // coins.
  second.Select();
  EXPECT_EQ(group.Marked(), &second);
  EXPECT_EQ(marks(), std::make_pair(0.0f, 1.0f));
  EXPECT_EQ(range->CurrentUpgradeIndex(), 1) << "the tap still buys";
  // With no coins the 40 for "Damage" cannot be paid, which separates moving the mark from buying:
  // the first happens, the second does not.
  coins->SetCount(0);
  first.Select();
  EXPECT_EQ(group.Marked(), &first) << "a tap that cannot buy still moves the mark";
  EXPECT_EQ(marks(), std::make_pair(1.0f, 0.0f));
  EXPECT_EQ(damage->CurrentUpgradeIndex(), 0);
}

}  // namespace
