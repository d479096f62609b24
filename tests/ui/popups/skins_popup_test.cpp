// The skins popup on the game's own template: its pages and toggles, the page it opens on, and
// buying and selecting with the pointer.

#include <gtest/gtest.h>

#include <memory>

#include "meta/economy/currency.h"
#include "meta/skins/skins_config.h"
#include "meta/skins/skins_manager.h"
#include "meta/skins/visual_manager.h"
#include "platform/ui/page_scroller.h"
#include "platform/ui/page_toggles.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "tests/ui/popup_fixture.h"
#include "ui/popups/skin_element.h"
#include "ui/popups/skins_popup.h"

namespace {

using Main::Meta::Skins::SkinsConfig;
using Main::Meta::Skins::SkinsManager;
using Main::UI::Popups::SkinsPopup;

// Drives the popup through its page, toggle and skin objects, and compares what it shows with the
// state SkinsManager holds.
class SkinsPopupTest : public Testing::PopupTest {
 protected:
  SkinsPopup& OpenSkins() {
    screen.OpenPopup<SkinsPopup>(nullptr, nullptr, true);
    RunFrames(2);
    SkinsPopup* popup = Only<SkinsPopup>();
    if (popup == nullptr) throw std::runtime_error("no skins popup");
    Settle();
    return *popup;
  }
  // The shared currency asset. The tests set its count as the balance, and a purchase in the popup
  // is paid from the same object.
  std::shared_ptr<Main::Meta::Economic::Currency> Coins() {
    return Engine::Assets::Load<Main::Meta::Economic::Currency>("Currencies/Coins");
  }

  GameScreen& screen = MakeGameScreen();
};

TEST_F(SkinsPopupTest, NineSkinsMakeThreePagesAndTheSelectedSkinsPageIsShown) {
  // Nine skins, each with the shipped first skin's form under the selected visual.
  auto config = std::make_shared<SkinsConfig>(SkinsConfig::Instance());
  // Works on a copy of the shipped config, and the added entries are copies of its first skin.
  config->UnlockedSkinsByGameProgress.resize(9, config->UnlockedSkinsByGameProgress[0]);
  // Must come before the popup opens, because the pages are built from the config in force then.
  SkinsConfig::OverrideInstance(config);
  SkinsManager::OpenSkin(5);
  SkinsManager::SetSelectedSkinIndex(5);

  SkinsPopup& popup = OpenSkins();
  EXPECT_EQ(popup.PagesCount(), 3);
  ASSERT_EQ(popup.Pages().size(), 3u);
  std::vector<std::size_t> counts;
  for (const auto& page : popup.Pages()) counts.push_back(page->transform().Children().size());
  // Four skins fit on a page, so nine fill 4, 4 and 1.
  EXPECT_EQ(counts, (std::vector<std::size_t>{4, 4, 1}));
  // Pages count from 0: skin 5 is on page 5 / 4 = 1, the second one.
  EXPECT_EQ(popup._scrollSnap->CurrentPage(), 1);
  EXPECT_EQ(popup._pagination->Toggles().size(), 3u);
  EXPECT_EQ(popup.SelectedSkinIndex(), 5) << "the selected skin is marked";
  // The override is static and would outlive this test, so the shipped config is put back.
  SkinsConfig::OverrideInstance(nullptr);
}

TEST_F(SkinsPopupTest, ABuyThatCostsMoreThanTheBalanceChangesNothingAndAnAffordableOneOpensAndSelects) {
  auto coins = Coins();
  coins->SetCount(50);
  SkinsPopup& popup = OpenSkins();
  EXPECT_EQ(popup.SelectedSkinIndex(), 0);
  Tap(popup.Skins()[1]->gameObject());  // Ember, 60 coins
  // Tapping a closed skin marks it in the popup without opening it or putting it on.
  EXPECT_EQ(popup.SelectedSkinIndex(), 1);
  EXPECT_EQ(popup._buttonView->_text->GetText(), "") << "a closed skin shows its price on the button";

  // One button for both jobs: it buys a closed skin and selects an open one, so the same reference
  // serves the whole test.
  Engine::GameObject& buy = popup.transform().Find("Panel/Card/BuyButton")->gameObject();
  Tap(buy);
  // 50 coins against a price of 60: the balance stays whole, with no part payment.
  EXPECT_EQ(coins->Count(), 50);
  EXPECT_FALSE(SkinsManager::IsSkinOpen(1));
  EXPECT_EQ(Plays("Upgrade_Successful"), 0) << "a refused purchase plays nothing";

  coins->SetCount(70);
  Tap(buy);
  // 70 - 60 = 10, so the price is taken exactly once.
  EXPECT_EQ(coins->Count(), 10);
  EXPECT_TRUE(SkinsManager::IsSkinOpen(1));
  EXPECT_EQ(SkinsManager::SelectedSkinIndex(), 1) << "a bought skin is put on";
  EXPECT_EQ(Plays("Upgrade_Successful"), 1);
  EXPECT_EQ(popup._buttonView->_text->GetText(), "Selected");

  Tap(popup.Skins()[0]->gameObject());
  EXPECT_EQ(popup._buttonView->_text->GetText(), "Select");
  Tap(buy);
  EXPECT_EQ(SkinsManager::SelectedSkinIndex(), 0) << "an open skin is selected again without a purchase";
  EXPECT_EQ(coins->Count(), 10);
}

TEST_F(SkinsPopupTest, APageToggleTurnsToItsPageAndItsSkinsTakeTaps) {
  SkinsPopup& popup = OpenSkins();
  // The shipped skins make two pages, which gives index 1 below a toggle to tap.
  ASSERT_EQ(popup._pagination->Toggles().size(), 2u);
  Tap(popup._pagination->Toggles()[1]->gameObject());
  RunFor(1.0f);  // the glide to the page
  EXPECT_EQ(popup._scrollSnap->CurrentPage(), 1);
  // The glide must be over before the next tap, which aims at where the skin rests.
  EXPECT_FALSE(popup._scrollSnap->IsSnapping());
  // Skin 5 is on the second page, so this tap arrives only if the page has really moved into view.
  Tap(popup.Skins()[5]->gameObject());
  EXPECT_EQ(popup.SelectedSkinIndex(), 5);
}

}  // namespace
