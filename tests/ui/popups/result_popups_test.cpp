// The win, lose and pause popups: their flow actions on the bus, the level number, and the exit
// routines that act on their own after real time.

#include <gtest/gtest.h>

#include <functional>

#include "framework/core/global_parameters.h"
#include "tests/ui/popup_fixture.h"
#include "ui/popups/lose_popup.h"
#include "ui/popups/pause_popup.h"
#include "ui/popups/win_popup.h"

namespace {

using Main::UI::Popups::LosePopup;
using Main::UI::Popups::PausePopup;
using Main::UI::Popups::WinPopup;

// Records the three flow events these popups raise, so a test can compare Raised() with the names
// it expects, in the order they came.
class ResultPopupsTest : public Testing::PopupTest {
 protected:
  ResultPopupsTest() { Record({MainEnumEvent::Restart, MainEnumEvent::NextLevel, MainEnumEvent::Pause}); }

  /// Opens `name` as the game screen would (skipBlackButton), running `setUp` before its first frame,
  /// and lets its show finish.
  template <class T>
  T& OpenResult(const char* name, std::function<void(T&)> setUp = nullptr) {
    // The trailing true is skipBlackButton. `setUp` is handed on to the screen, and a test that
    // needs an exit time sets it there, before the popup's first frame.
    screen.OpenPopup<T>(name, std::move(setUp), nullptr, true);
    RunFrames(1);
    T* popup = Only<T>();
    // A throw rather than an ASSERT, because googletest's fatal assertions return without a value
    // and do not compile in a function that returns a reference.
    if (popup == nullptr) throw std::runtime_error(std::string(name) + " did not open");
    Settle();
    return *popup;
  }

  GameScreen& screen = MakeGameScreen();
  // Holds the subscription of the test below, whose handler refers to that test's locals.
  EventDisposal disposal;
};

TEST_F(ResultPopupsTest, NextLevelAddsOneToTheLevelNumberClosesAndThenRaisesNextLevel) {
  double numberWhenRaised = 0.0;
  bool closedWhenRaised = false;
  WinPopup& popup = OpenResult<WinPopup>("WinPopup", [](WinPopup& p) { p.Initialize({}); });
  // The handler samples the level number and the closed state at the moment of the event. Read
  // after the tap, both would look the same even if the event had come before them.
  EventManager::Add(MainEnumEvent::NextLevel, Engine::Delegate<void()>([&] {
                      numberWhenRaised = GlobalParameters::DoubleLevelNumber();
                      closedWhenRaised = popup.IsClosed();
                    }))
      .AddTo(disposal);
  Tap(popup.gameObject(), "Panel/Card/NextButton");
  EXPECT_EQ(Raised(), std::vector<std::string>{"NextLevel"});
  EXPECT_EQ(numberWhenRaised, 2.0);
  EXPECT_TRUE(closedWhenRaised);
  EXPECT_EQ(GlobalParameters::DoubleLevelNumber(), 2.0);
  EXPECT_EQ(Clicks(), 1);

  // A second tap while the popup hides changes nothing.
  Tap(popup.gameObject(), "Panel/Card/NextButton");
  EXPECT_EQ(Raised().size(), 1u);
  EXPECT_EQ(GlobalParameters::DoubleLevelNumber(), 2.0);
  // The handler refers to locals of this body, while `disposal` lives as long as the fixture, so
  // the subscription has to end here.
  disposal.Dispose();
}

TEST_F(ResultPopupsTest, FlowButtonsRaiseTheirEventOnceAndClose) {
  const struct {
    const char* name;
    // A function, so that the popup is opened inside the loop, after the previous row's popup has
    // gone.
    std::function<Popup&()> open;
    const char* button;
    std::vector<std::string> raised;
    int clicks;  // the tap's own: Pause's actions click before they close
  } cases[] = {
      {"win restart",
       [this]() -> Popup& { return OpenResult<WinPopup>("WinPopup"); },
       "Panel/Card/RestartButton",
       {"Restart"},
       1},
      {"lose restart",
       [this]() -> Popup& { return OpenResult<LosePopup>("LosePopup"); },
       "Panel/Card/RestartButton",
       {"Restart"},
       1},
      {"pause home (lifting the pause first)",
       [this]() -> Popup& { return OpenResult<PausePopup>("PausePopup"); },
       "Panel/Card/HomeButton",
       {"Pause", "Restart"},
       2},
      {"pause resume",
       [this]() -> Popup& { return OpenResult<PausePopup>("PausePopup"); },
       "Panel/Card/ResumeButton",
       {"Pause"},
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Popup& popup = c.open();
    // The popup is destroyed once its hide has finished, so after Settle() the test asks this
    // reference and no longer touches `popup`.
    Engine::Ref<Popup> ref(&popup);
    // Both counts are read after the popup has opened, which keeps what opening raised or clicked,
    // such as the pause popup's own click, out of the comparison.
    std::size_t before = Raised().size();
    int clicks = Clicks();
    Tap(popup.gameObject(), c.button);
    Tap(popup.gameObject(), c.button);  // again, while it hides
    EXPECT_EQ(std::vector<std::string>(Raised().begin() + static_cast<long>(before), Raised().end()),
              c.raised);
    // Both taps fall within this difference, so the second may add neither a click nor an event:
    // Home gives 2 clicks, not 4.
    EXPECT_EQ(Clicks() - clicks, c.clicks);
    Settle();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(screen.CurrentPopupsP().empty());
  }
}

TEST_F(ResultPopupsTest, ThePausePopupClicksWhenItIsShown) {
  OpenResult<PausePopup>("PausePopup");
  EXPECT_EQ(Clicks(), 1);
}

TEST_F(ResultPopupsTest, ExitRoutinesActAfterRealTimeUnlessAButtonCameFirst) {
  // A time scale of 0 holds scaled time: the exit routines count real time.
  world().Clocks().SetTimeScale(0.0f);
  const struct {
    const char* name;
    std::function<void()> open;
    // Calls the action directly on the open popup instead of tapping its button.
    std::function<void()> press;  // pressed after 1 s, or none
    std::vector<std::string> raised;
  } cases[] = {
      {"win moves on to the next level",
       [this] {
         OpenResult<WinPopup>("WinPopup", [](WinPopup& p) {
           p.SetExitTime(true, 2.0f);
           p.Initialize({});
         });
       },
       nullptr,
       {"NextLevel"}},
      {"a win restart cancels it",
       [this] {
         OpenResult<WinPopup>("WinPopup", [](WinPopup& p) {
           p.SetExitTime(true, 2.0f);
           p.Initialize({});
         });
       },
       [this] { Only<WinPopup>()->RestartLevel(); },
       {"Restart"}},
      {"lose restarts",
       [this] { OpenResult<LosePopup>("LosePopup", [](LosePopup& p) { p.SetExitTime(true, 2.0f); }); },
       nullptr,
       {"Restart"}},
      {"without an exit time nothing happens", [this] { OpenResult<LosePopup>("LosePopup"); }, nullptr, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Taken before the popup opens, because the exit time also runs while the popup is being
    // shown.
    double start = world().Clocks().UnscaledNow();
    c.open();  // the show takes 0.5 s of the 2 s
    std::size_t before = Raised().size();
    // Tops the time up to 1 s since `start`: after a show of 0.5 s it runs 0.5 s more. The checks
    // that follow then fall at 1.8 s, 2.2 s and 4.2 s, on both sides of the 2 s exit time.
    RunFor(static_cast<float>(1.0 - (world().Clocks().UnscaledNow() - start)));
    if (c.press) c.press();
    RunFor(0.8f);
    std::vector<std::string> early(Raised().begin() + static_cast<long>(before), Raised().end());
    // At 1.8 s a pressed row has its one event from the press at 1 s, and the others have none.
    EXPECT_EQ(early.size(), c.press ? 1u : 0u) << "nothing acts before 2 s";
    RunFor(0.4f);
    EXPECT_EQ(std::vector<std::string>(Raised().begin() + static_cast<long>(before), Raised().end()),
              c.raised);
    // Runs on to about 4.2 s, long enough for a routine that was not cancelled, or that acted
    // twice, to show up as an extra event.
    RunFor(2.0f);
    EXPECT_EQ(Raised().size() - before, c.raised.size()) << "exactly one flow action";
    // Let the hides finish before the next case.
    screen.CloseCurrentFast();
    // The scale is 1 just for this settling and goes back to 0 before the next row opens, so each
    // row is measured with scaled time held.
    world().Clocks().SetTimeScale(1.0f);
    Settle();
    world().Clocks().SetTimeScale(0.0f);
    EXPECT_TRUE(Open<Popup>().empty());
  }
}

}  // namespace
