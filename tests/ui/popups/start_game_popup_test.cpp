// The start popup: the settings button, and the meta buttons it hides unless the meta layer provides
// their popup and MetaGameConfig switches them on.

#include <gtest/gtest.h>

#include "meta/daily/meta_game_config.h"
#include "platform/json/json.h"
#include "tests/ui/popup_fixture.h"
#include "ui/popups/settings_popup.h"
#include "ui/popups/start_game_popup.h"

namespace {

using Main::Meta::MetaGameConfig;
using Main::UI::Popups::SettingsPopup;
using Main::UI::Popups::StartGamePopup;

// Swaps the static meta hooks and config for test ones and restores them afterwards. `opens`
// collects the hook calls in order.
class StartGamePopupTest : public Testing::PopupTest {
 protected:
  // Keeps a copy of the hooks, because the tests assign to the static object itself.
  StartGamePopupTest() : _savedHooks(StartGamePopup::MetaPopups()) {
    Record({GameStatesEM::StartGame});
    DailyRewardCollected();
  }
  ~StartGamePopupTest() override {
    // The hooks installed by a test capture this fixture, so they have to be replaced before it is
    // destroyed.
    StartGamePopup::MetaPopups() = _savedHooks;
    MetaGameConfig::OverrideInstance(nullptr);
  }

  /// Sets the meta switches as the asset would.
  void Switches(bool meta, bool stickyFactor, bool quests, bool skins) {
    // Filled through JSON under the asset's field names, the way the shipped config gets its
    // values.
    auto config = std::make_shared<MetaGameConfig>();
    Engine::FromJson(Engine::Json{{"EnableMetaGame", meta},
                                  {"_enableStickyFactor", stickyFactor},
                                  {"_enableQuests", quests},
                                  {"_enableSkinsShop", skins}},
                     *config);
    MetaGameConfig::OverrideInstance(config);
  }
  /// Provides every meta popup; each opener counts in `opens` instead of opening anything.
  void ProvideMetaPopups(bool canEarn) {
    // A reference to the static hooks: the assignments below take effect at once and last until
    // the destructor restores them.
    auto& hooks = StartGamePopup::MetaPopups();
    hooks.StickyFactor = [this](BaseScreen& s) {
      // The opener must be handed the game screen, since that is where its popup would open.
      EXPECT_EQ(&s, &screen);
      opens.push_back("StickyFactor");
    };
    // Captured by value, because the hook is called long after this function has returned.
    hooks.CanEarnStickyFactor = [canEarn] { return canEarn; };
    hooks.RequestToResetBlocker = [this] { opens.push_back("ResetBlocker"); };
    hooks.Quests = [this](BaseScreen&) { opens.push_back("Quests"); };
    hooks.Skins = [this](BaseScreen&) { opens.push_back("Skins"); };
  }
  StartGamePopup& OpenStart() {
    // Opens by the request event, as the game does. There is no Settle() here, so a test that taps
    // runs a short time first.
    EventManager::Invoke(PopupsEnum::OpenStartGame);
    RunFrames(2);  // built, then shown
    StartGamePopup* popup = Only<StartGamePopup>();
    if (popup == nullptr) throw std::runtime_error("no start popup");
    return *popup;
  }
  // False both for a button that is missing and for one that is inactive.
  static bool Shown(const Engine::Ref<Engine::GameObject>& button) { return button && button->ActiveSelf(); }

  GameScreen& screen = MakeGameScreen();
  std::vector<std::string> opens;

 private:
  StartGamePopup::MetaPopupHooks _savedHooks;
};

TEST_F(StartGamePopupTest, MetaButtonsShowOnlyWhenTheirPopupExistsAndTheSwitchesAreOn) {
  const struct {
    const char* name;
    // Filled by position: whether the hooks exist, the four switches, then whether a reward is
    // waiting. The next three are the buttons expected to be visible.
    bool provided, meta, stickyFactor, quests, skins, canEarn;
    bool dailyShown, questsShown, skinsShown;
    std::vector<std::string> opens;
  } cases[] = {
      {"no meta popups yet: all hidden", false, true, true, true, true, true, false, false, false, {}},
      {"meta game off: all hidden, the daily state untouched",
       true,
       false,
       true,
       true,
       true,
       true,
       false,
       false,
       false,
       {}},
      {"all on, nothing to earn", true, true, true, true, true, false, true, true, true, {"ResetBlocker"}},
      {"a waiting reward opens its popup",
       true,
       true,
       true,
       true,
       true,
       true,
       true,
       true,
       true,
       {"ResetBlocker", "StickyFactor"}},
      {"each switch hides its own button", true, true, false, true, false, true, false, true, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    opens.clear();
    // Starts each row without hooks, so the row without meta popups cannot inherit those of an
    // earlier one.
    StartGamePopup::MetaPopups() = {};
    if (c.provided) ProvideMetaPopups(c.canEarn);
    // Hooks and switches have to be in place before the popup opens, as it decides then which
    // buttons to show.
    Switches(c.meta, c.stickyFactor, c.quests, c.skins);
    StartGamePopup& popup = OpenStart();
    EXPECT_EQ(StartGamePopup::Instance().Get(), &popup);
    EXPECT_EQ(Shown(popup.OpenStickyFactorButton), c.dailyShown);
    EXPECT_EQ(Shown(popup.OpenQuestButton), c.questsShown);
    EXPECT_EQ(Shown(popup.OpenSkinButton), c.skinsShown);
    // Compares order too: the blocker is reset before the waiting reward opens. With the daily
    // switch off, as in the last row, neither happens even though a reward is waiting.
    EXPECT_EQ(opens, c.opens);
    // Removes the popup without waiting for its hide, so that the next row finds just its own.
    screen.CloseCurrentFast();
    RunFrames(1);
  }
}

TEST_F(StartGamePopupTest, MetaButtonsOpenTheirPopupsOnTheGameScreen) {
  // With nothing to earn, the daily popup does not open by itself and the list below holds just
  // what the taps opened.
  ProvideMetaPopups(false);
  Switches(true, true, true, true);
  StartGamePopup& popup = OpenStart();
  RunFor(0.3f);
  // Drops the blocker reset that opening the popup recorded.
  opens.clear();
  Tap(*popup.OpenStickyFactorButton);
  Tap(*popup.OpenQuestButton);
  Tap(*popup.OpenSkinButton);
  EXPECT_EQ(opens, (std::vector<std::string>{"StickyFactor", "Quests", "Skins"}));
  EXPECT_FALSE(popup.IsClosed());
}

TEST_F(StartGamePopupTest, SettingsStackAboveAndTheLevelWaitsForTheStartPopup) {
  StartGamePopup& popup = OpenStart();
  RunFor(0.3f);
  Tap(popup.gameObject(), "Panel/SettingsButton");
  EXPECT_EQ(Clicks(), 2) << "the start popup's click, then the screen's";
  RunFrames(1);
  SettingsPopup* settings = Only<SettingsPopup>();
  ASSERT_NE(settings, nullptr);
  // An ASSERT, because the next line reads index 1. The popup on top is the last in the list.
  ASSERT_EQ(screen.CurrentPopupsP().size(), 2u);
  EXPECT_EQ(screen.CurrentPopupsP()[1].Get(), settings);

  Settle();
  // Closes the top popup alone, so the start popup stays open and StartGame is not raised.
  screen.CloseCurrentPopup();
  Settle();
  EXPECT_TRUE(Open<SettingsPopup>().empty());
  EXPECT_FALSE(popup.IsClosed());
  EXPECT_TRUE(Raised().empty()) << "closing the popup above does not start the level";
}

}  // namespace
