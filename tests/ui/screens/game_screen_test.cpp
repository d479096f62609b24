// The game screen opens the game-flow popups on the game loop's requests, with the game's templates.

#include <gtest/gtest.h>

#include <string>

#include "content/popups/count_up.h"
#include "meta/economy/reward.h"
#include "platform/ui/text.h"
#include "tests/ui/popup_fixture.h"
#include "ui/popups/lose_popup.h"
#include "ui/popups/settings_popup.h"
#include "ui/popups/start_game_popup.h"
#include "ui/popups/win_popup.h"

namespace {

using Main::UI::Popups::LosePopup;
using Main::UI::Popups::SettingsPopup;
using Main::UI::Popups::StartGamePopup;
using Main::UI::Popups::WinPopup;

// Sends the game loop's requests to a game screen and records StartGame, the event the level waits
// for.
class GameScreenTest : public Testing::PopupTest {
 protected:
  GameScreenTest() {
    Record({GameStatesEM::StartGame});
    DailyRewardCollected();
  }
  GameScreen& screen = MakeGameScreen();
};

TEST_F(GameScreenTest, TheStartPopupOpensOnRequestAndItsCloseStartsTheGame) {
  EXPECT_EQ(GameScreen::Instance().Get(), &screen);
  EventManager::Invoke(PopupsEnum::OpenStartGame);
  RunFrames(1);
  StartGamePopup* popup = Only<StartGamePopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(StartGamePopup::Instance().Get(), popup);
  Settle();
  EXPECT_TRUE(Raised().empty()) << "the level waits for the popup";

  // Two separate checks of the event follow: still none right after the tap, and exactly one when
  // the hide is over.
  Tap(popup->gameObject(), "Panel/PlayButton");
  EXPECT_EQ(Clicks(), 1);
  EXPECT_TRUE(Raised().empty()) << "the level starts once the popup's hide has ended";
  Settle();
  EXPECT_TRUE(Open<StartGamePopup>().empty());
  EXPECT_EQ(Raised(), std::vector<std::string>{"StartGame"});
}

TEST_F(GameScreenTest, ResultPopupsOpenOnRequestAndIgnoreTheBackground) {
  Main::Meta::Economic::CurrencyReward reward;
  reward.Count = 7;
  // The win request carries the reward as its payload, while the other requests in these tests
  // carry none.
  EventManager::Invoke<Main::Meta::Economic::CurrencyReward>(PopupsEnum::OpenWinPopup, reward);
  RunFrames(1);
  WinPopup* win = Only<WinPopup>();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->Reward().Count, 7);
  auto* count = win->transform().Find("Panel/Card/CoinsCount")->gameObject().GetComponent<Engine::Text>();
  // The coins count up from 0 to the reward, on the real clock, from the popup's first shown frame.
  RunFrames(1);
  // The text must already be a number here, and one below 7, which shows that the count has not
  // jumped to its end.
  EXPECT_LT(std::stoi(count->GetText()), 7);
  // The 0.1 s on top of the counting time makes sure the last step has been drawn.
  RunFor(Content::Popups::CountUp::kSeconds + 0.1f);
  EXPECT_EQ(count->GetText(), "7");

  // Opened while the win popup is still there, so the tap on the background is tried with two
  // popups stacked.
  EventManager::Invoke(PopupsEnum::OpenLosePopup);
  RunFrames(1);
  ASSERT_NE(Only<LosePopup>(), nullptr);
  Settle();
  TapAt({40.0f, 40.0f});  // a background, outside every card
  EXPECT_FALSE(win->IsClosed());
  EXPECT_FALSE(Open<LosePopup>()[0]->IsClosed());
  EXPECT_EQ(screen.CurrentPopupsP().size(), 2u);
}

TEST_F(GameScreenTest, SettingsClicksAndOpensTheSettingsPopup) {
  screen.Settings();
  EXPECT_EQ(Clicks(), 1);
  RunFrames(1);
  EXPECT_NE(Only<SettingsPopup>(), nullptr);
}

// Runs over the shipped config itself, so a popup added there is covered without a change here.
TEST_F(GameScreenTest, EveryShippedPopupOpensByNameAndCloses) {
  const PopupsConfig& config = PopupsConfig::Instance();
  ASSERT_FALSE(config.popups.empty());
  for (const auto& entry : config.popups) {
    SCOPED_TRACE(entry.Name());
    ASSERT_TRUE(entry.IsSet());
    Popup* opened = nullptr;
    // Opened as the base type, with the entry's name choosing the template. The set-up function
    // hands back the created popup.
    screen.OpenPopup<Popup>(entry.Name(), [&opened](Popup& p) { opened = &p; });
    RunFrames(1);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->gameObject().Name(), entry.Name());
    // Tells after the close whether the object was destroyed, when `opened` may no longer be used.
    Engine::Ref<Popup> ref(opened);
    Settle();
    screen.CloseCurrentPopup();
    Settle();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(screen.CurrentPopupsP().empty());
  }
  ExpectNoErrors();
}

TEST_F(GameScreenTest, ADestroyedScreenNoLongerHearsTheRequests) {
  // `screen` refers to a destroyed object from here on, so the rest of the test goes through the
  // event bus and the world.
  world().DestroyImmediate(screen.gameObject());
  EventManager::Invoke(PopupsEnum::OpenStartGame);
  EventManager::Invoke(PopupsEnum::OpenLosePopup);
  // Two frames, enough for a requested popup to be built and shown if the screen were still
  // subscribed.
  RunFrames(2);
  EXPECT_TRUE(Open<Popup>().empty());
  ExpectNoErrors();
}

}  // namespace
