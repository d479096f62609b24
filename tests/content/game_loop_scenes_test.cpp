// The game's scenes: the boot scene under its names, the switch to the game scene, and the game scene
// as the loop needs it (start popup without meta buttons, the coins reward shown by the win popup, the
// pause that stops the game's clock).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "content/level/interface_layout.h"
#include "content/scenes/game_scenes.h"
#include "device/notifications/push_notifications.h"
#include "framework/boot/main_loader.h"
#include "framework/core/main_handler.h"
#include "framework/events/event_manager.h"
#include "framework/game/game_logic.h"
#include "framework/game/player_logic.h"
#include "framework/levels/level_manager.h"
#include "platform/camera/screen.h"
#include "platform/scene/scene_manager.h"
#include "tests/support/engine_test.h"
#include "ui/popups/license_popup.h"
#include "ui/popups/pause_popup.h"
#include "ui/popups/settings_popup.h"
#include "ui/popups/start_game_popup.h"
#include "ui/popups/sticky_factor_popup.h"
#include "ui/popups/win_popup.h"
#include "ui/screens/game_screen.h"
#include "ui/screens/loader_screen.h"

namespace {

using Main::UI::Popups::StartGamePopup;

// Runs the game from its boot scene to a level in play and checks what popups, keys and taps do to
// the game's state and clock. The base fixture adds just a lookup by type; GameLoopPlayingTest
// derives from it and adds the way to a started level. Changes take several frames, so a test
// waits for a condition with RunUntil, under a time limit, and often runs a little longer before
// the next input. The consent flag has to be in the prefs before the boot scene starts, or the
// boot stops at the license popup.
class GameLoopScenesTest : public Testing::EngineTest {
 protected:
  // Searches the world anew on each call and gives null when nothing matches, so the same
  // expression can wait for a popup to come and for it to go. A caller that dereferences the
  // result has to have waited for it first.
  template <class T>
  T* Find() {
    return world().FindObjectOfType<T>();
  }
};

// Asks the registry without starting a scene; the trace tells which name is missing.
TEST_F(GameLoopScenesTest, TheBootSceneIsRegisteredUnderBothNamesWithTheGameScene) {
  for (const char* name : {"Boot", "Loader", "Game"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Engine::SceneRegistry::Contains(name));
  }
}

// Leaves LicenseAccept unset, unlike the tests that write it first, so the boot halts at the
// license popup until Accept is called.
TEST_F(GameLoopScenesTest, BootOpensTheConsentOnTheLoaderScreenAndAcceptingLoadsTheGame) {
  world().SceneManagement().StartUp("Boot");
  ASSERT_TRUE(RunUntil([&] { return Find<Main::UI::Popups::LicensePopup>() != nullptr; }, 2.0f));
  EXPECT_EQ(Core::UI::Screens::LoaderScreen::Instance()->CurrentPopupsP().size(), 1u);
  // A load that ignored the consent gets a full second to happen; checked at once, the missing
  // GameLogic would prove little.
  RunFor(1.0f);
  EXPECT_EQ(Find<Main::Game::GameLogic>(), nullptr) << "no load before the consent";

  Find<Main::UI::Popups::LicensePopup>()->Accept();
  // The instance is tested before its root, so Root is not called on an empty reference while the
  // game scene is still loading.
  ASSERT_TRUE(RunUntil(
      [&] { return StartGamePopup::Instance() && StartGamePopup::Instance()->Root() != nullptr; }, 10.0f));
  RunFor(0.5f);
  EXPECT_NE(Find<Main::Game::GameLogic>(), nullptr);
  EXPECT_TRUE(Main::Game::GameLogic::Instance()->States);
  EXPECT_TRUE(Core::UI::Screens::GameScreen::Instance());
  EXPECT_TRUE(Main::Game::PlayerLogic::Instance());
  EXPECT_TRUE(Main::Game::MainHandler::Instance());
  EXPECT_NE(Main::Levels::LevelManager::CurrentLevelData(), nullptr) << "the first restart built a level";
  EXPECT_EQ(Find<Main::Boot::MainLoader>(), nullptr) << "the boot scene is gone";
  // The meta game is on: the daily reward, the quests and the skins have their buttons, and the
  // first day's reward waits, so its popup opens over the start popup.
  const StartGamePopup& start = *StartGamePopup::Instance();
  // Points at the popup's own references, so the loop can assert that each one is set before it
  // looks through it at the button.
  const struct {
    const Engine::Ref<Engine::GameObject>* button;
    bool shown;
  } buttons[] = {
      {&start.OpenQuestButton, true}, {&start.OpenStickyFactorButton, true}, {&start.OpenSkinButton, true}};
  for (const auto& b : buttons) {
    ASSERT_TRUE(*b.button);
    EXPECT_EQ((*b.button)->ActiveSelf(), b.shown) << (*b.button)->Name();
  }
  EXPECT_NE(Find<Main::UI::Popups::StickyFactorPopup>(), nullptr);
  // The game scene holds the notifications, so the daily reward's reminders have their channels.
  EXPECT_EQ(PushNotifications::notifyDefaultChannel().Id, "game_default_channel_id");
  EXPECT_EQ(PushNotifications::notifyImportantChannel().Id, "game_important_channel_id");
}

// Tests choose whether to call the helper: those that need the start popup on screen repeat its
// first steps themselves, because the helper ends by closing that popup.
class GameLoopPlayingTest : public GameLoopScenesTest {
 protected:
  /// Boots with the consent given and closes the start popup: the first level is being played.
  void StartPlaying() {
    // Comes before StartUp, so that the boot goes on to the game without waiting for Accept.
    prefs().SetInt("LicenseAccept", 1);
    world().SceneManagement().StartUp("Boot");
    // The ASSERT macros return without a value on failure, so this helper has to stay void.
    ASSERT_TRUE(RunUntil([&] { return StartGamePopup::Instance() != nullptr; }, 10.0f));
    RunFor(0.5f);
    StartGamePopup::Instance()->Close();
    // Closing the start popup is what starts the level. The state is polled, since it need not
    // change in the same frame.
    ASSERT_TRUE(RunUntil([&] { return Main::Game::GameLogic::Instance()->States->IsStarted(); }, 2.0f));
  }
};

TEST_F(GameLoopPlayingTest, EscapePausesTheGameClockUntilThePausePopupResumes) {
  StartPlaying();
  TapKey(Engine::KeyCode::Escape);
  ASSERT_TRUE(RunUntil([&] { return Find<Main::UI::Popups::PausePopup>() != nullptr; }, 1.0f));
  // Held through every pause and resume below, which relies on GameLogic keeping the same States
  // object: pausing must not reload the scene.
  const auto& states = *Main::Game::GameLogic::Instance()->States;
  EXPECT_TRUE(states.IsPaused());
  RunFor(0.5f);
  EXPECT_EQ(world().Clocks().TimeScale(), 0.0f) << "the column and the towers wait";
  // A tap on the dimmed background leaves the game paused with its popup.
  PointerDown({540.0f, 1850.0f});
  // The press lives through one frame before the release, so the game gets to see both.
  RunFrames(1);
  PointerUp();
  RunFor(0.5f);
  EXPECT_NE(Find<Main::UI::Popups::PausePopup>(), nullptr);
  EXPECT_TRUE(states.IsPaused());

  // Escape again closes the pause popup as its Resume does; once more, it pauses again.
  const struct {
    const char* name;
    std::function<void()> resume;
  } cases[] = {{"Escape", [&] { TapKey(Engine::KeyCode::Escape); }},
               {"Resume", [&] { Find<Main::UI::Popups::PausePopup>()->Resume(); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // In the first round the popup is still open from the steps above, so this is skipped and
    // Escape closes it. The second round finds no popup, pauses again with Escape, and then calls
    // Resume.
    if (Find<Main::UI::Popups::PausePopup>() == nullptr) {
      TapKey(Engine::KeyCode::Escape);
      ASSERT_TRUE(RunUntil([&] { return Find<Main::UI::Popups::PausePopup>() != nullptr; }, 1.0f));
      RunFor(0.5f);
    }
    c.resume();
    ASSERT_TRUE(RunUntil([&] { return Find<Main::UI::Popups::PausePopup>() == nullptr; }, 2.0f))
        << "the popup hides on the real clock";
    EXPECT_EQ(world().FindObjectsOfType<Main::UI::Popups::PausePopup>().size(), 0u);
    EXPECT_FALSE(states.IsPaused());
    EXPECT_EQ(world().Clocks().TimeScale(), 1.0f);
    EXPECT_TRUE(states.IsStarted()) << "the level goes on";
  }
}

TEST_F(GameLoopPlayingTest, EscapeClosesTheTopmostPopupThatMayBeClosedButNeverTheStartPopup) {
  // Boots by hand instead of calling StartPlaying, which would close the very popup that has to
  // survive here.
  prefs().SetInt("LicenseAccept", 1);
  world().SceneManagement().StartUp("Boot");
  ASSERT_TRUE(RunUntil([&] { return StartGamePopup::Instance() != nullptr; }, 10.0f));
  // The first day's reward opens over the start popup; Escape closes it, then nothing more.
  ASSERT_TRUE(RunUntil([&] { return Find<Main::UI::Popups::StickyFactorPopup>() != nullptr; }, 3.0f));
  RunFor(0.5f);
  TapKey(Engine::KeyCode::Escape);
  ASSERT_TRUE(RunUntil([&] { return Find<Main::UI::Popups::StickyFactorPopup>() == nullptr; }, 2.0f));

  // Opened from code rather than through its button, so the test depends on nothing but how Escape
  // closes it.
  Core::UI::Screens::GameScreen::Instance()->OpenPopup<Main::UI::Popups::SettingsPopup>("SettingsPopup");
  ASSERT_TRUE(RunUntil([&] { return Find<Main::UI::Popups::SettingsPopup>() != nullptr; }, 1.0f));
  RunFor(0.5f);
  TapKey(Engine::KeyCode::Escape);
  ASSERT_TRUE(RunUntil([&] { return Find<Main::UI::Popups::SettingsPopup>() == nullptr; }, 2.0f));

  TapKey(Engine::KeyCode::Escape);
  // By now the start popup is the one left. A full second gives a mistaken close, level start or
  // pause time to show before the checks.
  RunFor(1.0f);
  ASSERT_NE(StartGamePopup::Instance(), nullptr);
  EXPECT_FALSE(StartGamePopup::Instance()->IsClosed()) << "the start popup stays";
  EXPECT_FALSE(Main::Game::GameLogic::Instance()->States->IsStarted());
  EXPECT_EQ(Find<Main::UI::Popups::PausePopup>(), nullptr) << "no pause before the level is played";
}

TEST_F(GameLoopPlayingTest, TheSpaceKeyAndADoubleTapPauseAndResume) {
  StartPlaying();
  const auto& states = *Main::Game::GameLogic::Instance()->States;
  // Each tap is held for one frame and followed by four more, so the second press comes five
  // frames after the first, at the same point.
  const auto doubleTap = [&] {
    for (int tap = 0; tap < 2; ++tap) {
      PointerDown({540.0f, 300.0f});
      RunFrames(1);
      PointerUp();
      RunFrames(4);
    }
  };
  const struct {
    const char* name;
    std::function<void()> toggle;
  } cases[] = {{"the space key", [&] { TapKey(Engine::KeyCode::Space); }}, {"a double tap", doubleTap}};
  // Each round toggles twice and so ends unpaused, which is the state the next round starts from.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.toggle();
    ASSERT_TRUE(RunUntil([&] { return Find<Main::UI::Popups::PausePopup>() != nullptr; }, 1.0f));
    EXPECT_TRUE(states.IsPaused()) << "paused with the pause popup, as the button does";
    // Keeps the two toggles apart, so that taps of one pair are not close to those of the next.
    RunFor(0.5f);
    c.toggle();
    ASSERT_TRUE(RunUntil([&] { return Find<Main::UI::Popups::PausePopup>() == nullptr; }, 2.0f));
    EXPECT_FALSE(states.IsPaused()) << "resumed as the popup's Resume does";
    RunFor(0.5f);
  }
}

TEST_F(GameLoopPlayingTest, AWonLevelCreditsItsCoinsAndTheWinPopupShowsThem) {
  StartPlaying();
  // Raising the event directly spares the test from playing the level; the popup, its reward and
  // the saved coins all follow from it.
  EventManager::Invoke(MainEnumEvent::Win);
  ASSERT_TRUE(RunUntil([&] { return Find<Main::UI::Popups::WinPopup>() != nullptr; }, 5.0f));
  const int coins = Content::Scenes::LevelWinCoins(0);
  EXPECT_EQ(Find<Main::UI::Popups::WinPopup>()->Reward().Count, coins);
  EXPECT_EQ(Find<Main::UI::Popups::WinPopup>()->Reward().Currency.Path(), Content::Scenes::kCoinsCurrency);
  // Compares the whole balance, so coins credited twice would fail with double the amount, as
  // would a balance that did not start at zero.
  EXPECT_EQ(prefs().GetInt("Currency.Coins", 0), coins);
}

}  // namespace

namespace {

/// The interface at the start popup and in play, at window shapes from tall to wide: every main
/// element inside the screen, none over another, also after the window changes its shape.
TEST_F(GameLoopPlayingTest, TheInterfaceFitsEveryWindowShapeWithoutOverlaps) {
  const struct {
    int width, height;
  } sizes[] = {{540, 960}, {1280, 1024}, {900, 700}, {400, 900}, {1920, 1080}};
  // Walks through all the sizes for one state of the game. An expected name that is missing fails,
  // while further elements are allowed, though they too are handed to LayoutFaults.
  auto check = [&](const char* when, std::initializer_list<const char*> expected) {
    for (const auto& size : sizes) {
      SCOPED_TRACE(std::string(when) + " at " + std::to_string(size.width) + "x" +
                   std::to_string(size.height));
      // The size changes while the game runs; two frames pass before the layout is read, so that
      // it can follow the new shape.
      world().System<Engine::Screen>().SetResolution(size.width, size.height);
      RunFrames(2);
      const auto elements = Content::Level::InterfaceLayout(world());
      for (const char* name : expected)
        EXPECT_TRUE(
            std::any_of(elements.begin(), elements.end(), [&](const auto& e) { return e.name == name; }))
            << name << " shows";
      // The faults come back as text, empty when there are none, so a failure prints what is wrong
      // next to the full layout.
      EXPECT_EQ(Content::Level::LayoutFaults(elements, static_cast<float>(size.width),
                                             static_cast<float>(size.height)),
                "")
          << Content::Level::InterfaceLayoutText(world());
    }
  };
  prefs().SetInt("LicenseAccept", 1);
  world().SceneManagement().StartUp("Boot");
  ASSERT_TRUE(RunUntil([&] { return StartGamePopup::Instance() != nullptr; }, 10.0f));
  RunFor(0.5f);
  check("the start popup",
        {"LevelTitle", "DrawBar", "EnemiesCounter", "CoinCounter", "SettingsButton", "DailyButton"});
  StartGamePopup::Instance()->Close();
  ASSERT_TRUE(RunUntil([&] { return Main::Game::GameLogic::Instance()->States->IsStarted(); }, 2.0f));
  RunFor(0.5f);
  // The window is still 1920x1080 from the last round of the first walk, so this one begins with a
  // jump back to the tall 540x960.
  check("in play", {"LevelTitle", "PauseButton", "DrawBar", "EnemiesCounter", "CoinCounter"});
}

}  // namespace
