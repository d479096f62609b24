// The daily reward popup on the game's own template and reward series, on the world's manual wall
// clock: the first period, collecting and the button that turns into close, the period's end to the
// tick, the series starting over, and the reminder of the next reward.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "device/notifications/local_notification_service.h"
#include "device/notifications/recording_notifications.h"
#include "meta/daily/sticky_factor_config.h"
#include "meta/economy/currency.h"
#include "meta/shop/shop_item.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/ui/popup_fixture.h"
#include "ui/popups/sticky_factor_popup.h"

namespace {

using Main::Meta::Daily::StickyFactorConfig;
using Main::UI::Popups::DailyRewardView;
using Main::UI::Popups::StickyFactorPopup;
using namespace std::chrono_literals;

// Replaces the notification backend with a recording one and reads the results from the
// preferences, the coins and the popup's views.
class StickyFactorPopupTest : public Testing::PopupTest {
 protected:
  StickyFactorPopupTest() {
    notifications = std::make_shared<Core::Notifications::RecordingNotifications>();
    // Set before a popup opens, so the reminder sent on collecting lands in `notifications`, which
    // the test keeps to read it back.
    world().System<Core::Notifications::LocalNotificationService>().SetBackend(notifications);
  }

  StickyFactorPopup& OpenDaily() {
    screen.OpenPopup<StickyFactorPopup>(nullptr, nullptr, true);
    RunFrames(2);
    StickyFactorPopup* popup = Only<StickyFactorPopup>();
    if (popup == nullptr) throw std::runtime_error("no daily popup");
    Settle();
    return *popup;
  }
  std::string ButtonText(StickyFactorPopup& popup) { return popup._collectText->GetText(); }
  int Coins() { return Engine::Assets::Load<Main::Meta::Economic::Currency>("Currencies/Coins")->Count(); }
  // Goes through the current config instance, so it follows an override.
  Main::Meta::Shop::ShopItem& Series() { return *StickyFactorConfig::Instance().Rewards; }

  GameScreen& screen = MakeGameScreen();
  std::shared_ptr<Core::Notifications::RecordingNotifications> notifications;
};

TEST_F(StickyFactorPopupTest, AnEmptyStoreOffersTheRewardAndStartsThePeriod) {
  // This call is more than a question: on an empty store it also writes the two values checked
  // next.
  EXPECT_TRUE(StickyFactorPopup::CanShow());
  // The default of -1 tells a stored flag from a missing one.
  EXPECT_EQ(prefs().GetInt("Meta.Daily.CanTake", -1), 1);
  EXPECT_TRUE(prefs().HasKey("Meta.Daily.Timer"));
}

TEST_F(StickyFactorPopupTest, CollectingMarksTheDayPaysAndTurnsTheButtonIntoClose) {
  StickyFactorPopup& popup = OpenDaily();
  EXPECT_EQ(ButtonText(popup), "collect!");
  EXPECT_EQ(popup._collectTextBg->GetColor(), Engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));
  // The labels count from 1 and the views from 0, so index 2 reads day 3.
  EXPECT_EQ(popup._dailyRewardViews[2]->_dayText->GetText(), "day 3");

  Tap(popup.gameObject(), "Panel/Card/CollectButton");
  EXPECT_EQ(prefs().GetInt("Meta.Daily.LEarnCount"), 1);
  // The count of collected days and the step of the series move on together, both from 0 to 1.
  EXPECT_EQ(Series().CurrentUpgradeIndex(), 1);
  EXPECT_EQ(Coins(), 20) << "the first day's reward";
  EXPECT_EQ(Plays("Upgrade_Successful"), 1);
  EXPECT_TRUE(popup._dailyRewardViews[0]->IsEarned());
  EXPECT_FALSE(popup._dailyRewardViews[1]->IsEarned());
  EXPECT_EQ(ButtonText(popup), "close");
  EXPECT_EQ(popup._collectTextBg->GetColor(), Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
  // An ASSERT, because the next line reads the first element.
  ASSERT_EQ(notifications->SentNotifications().size(), 1u);
  // Exact equality works because the manual clock has not moved since the tap.
  EXPECT_EQ(notifications->SentNotifications()[0].notification.FireTime, wallClock().Now() + 24h)
      << "a reminder when the next reward can be collected";

  // The same button, now a close: it must neither pay a second reward nor need another control.
  Tap(popup.gameObject(), "Panel/Card/CollectButton");
  EXPECT_TRUE(popup.IsClosed());
  EXPECT_EQ(Coins(), 20) << "a second press only closes";
}

TEST_F(StickyFactorPopupTest, TheNextRewardComesExactlyWhenThePeriodHasPassed) {
  // Starts the period by writing the timer. Without this first call there would be nothing to
  // measure from.
  EXPECT_TRUE(StickyFactorPopup::CanShow());
  // Marks the reward as collected, so that CanShow() depends on the elapsed time alone.
  StickyFactorPopup::SetCanEarn(false);
  const auto started = prefs().GetString("Meta.Daily.Timer");
  wallClock().Advance(23h);
  EXPECT_FALSE(StickyFactorPopup::CanShow());
  // 23 h + 1 h = 24 h. The period has passed only when more than a day has gone by, so the limit
  // itself still answers false.
  wallClock().Advance(1h);
  EXPECT_FALSE(StickyFactorPopup::CanShow()) << "exactly one day: not a tick later";
  wallClock().Advance(1s);
  // At 24 h 1 s the answer turns true, and the same call writes a new start time.
  EXPECT_TRUE(StickyFactorPopup::CanShow());
  EXPECT_NE(prefs().GetString("Meta.Daily.Timer"), started) << "the next period starts at that check";
  // Collected; half a second after two whole days from the first start, a period counted from the
  // end of the previous one would have passed, one counted from the check has not.
  StickyFactorPopup::SetCanEarn(false);
  // Now 48 h 0.5 s after the first start, but 23 h 59 min 59.5 s after the check that restarted
  // the timer. Counted from the 24 h mark it would be 24 h 0.5 s and answer true.
  wallClock().Advance(24h - 500ms);
  EXPECT_FALSE(StickyFactorPopup::CanShow()) << "a late check does not shorten the next period";
}

TEST_F(StickyFactorPopupTest, TheSeriesStartsOverOnceEveryStepWasCollected) {
  // A ladder of 5 steps that does not loop, each step paying 5 coins.
  auto series = std::make_shared<Main::Meta::Shop::ShopItem>();
  // The last part of this name appears in the preference key set below, which is how the stored
  // step reaches this series.
  series->SetName("Shop/ShortSeries");
  series->IsUpgradable = true;
  std::vector<Main::Meta::Shop::UpgradableProduct> steps(5);
  series->SetUpgradeProducts(steps);
  series->Products.resize(5);
  auto config = std::make_shared<StickyFactorConfig>();
  config->Rewards = series;
  StickyFactorConfig::OverrideInstance(config);
  // All 5 days are collected and the stored step is 4, the last index of the ladder. Both are set
  // before the popup opens, since opening is what starts the series over.
  prefs().SetInt("Meta.Daily.LEarnCount", 5);
  prefs().SetInt("shop.ShortSeries.Upgrades", 4);

  StickyFactorPopup& popup = OpenDaily();
  // The default of -1 shows that a 0 was really written and the key not just removed.
  EXPECT_EQ(prefs().GetInt("Meta.Daily.LEarnCount", -1), 0);
  for (int d = 0; d < 5; ++d)
    EXPECT_FALSE(popup._dailyRewardViews[static_cast<std::size_t>(d)]->IsEarned()) << d;
  EXPECT_EQ(series->CurrentUpgradeIndex(), 0) << "a ladder that does not loop starts again with the days";
  // The override is static, so it is taken back for the tests that follow.
  StickyFactorConfig::OverrideInstance(nullptr);
}

}  // namespace
