// Opening popups on a screen: the one-frame open, the stacks of popups and backgrounds, closing in
// reverse order, lookups by type and by name, and how each show/hide provider reports its end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "tests/ui/test_popups.h"
#include "ui/popups/win_popup.h"

namespace {

using Testing::CountingPopup;
using Testing::OtherPopup;
using Testing::ScreenTest;

/// A screen point that only the topmost background covers.
constexpr Engine::Vector2 kCorner{60.0f, 60.0f};

// Follows two popups of one template from open to destruction. Both lists run from the bottom up,
// so entry 1 is the popup opened last and the one that has to go first.
TEST_F(ScreenTest, PopupsStackOverTheirBackgroundsAndCloseInReverseOrderWithOneClickEach) {
  CountingPopup& first = OpenNamed(screen, "FadedPopup");
  CountingPopup& second = OpenNamed(screen, "FadedPopup");
  Settle();
  ASSERT_EQ(screen.CurrentPopupsP().size(), 2u);
  ASSERT_EQ(screen.CurrentPanelsP().size(), 2u);
  EXPECT_EQ(screen.CurrentPopupsP()[0].Get(), &first);
  EXPECT_EQ(screen.CurrentPopupsP()[1].Get(), &second);
  Engine::Ref<Main::UI::Popups::PopupBackground> firstBackground = screen.CurrentPanelsP()[0];
  Engine::Ref<Main::UI::Popups::PopupBackground> secondBackground = screen.CurrentPanelsP()[1];
  // The static accessor gives the background opened last, the same object as the end of the panel
  // list.
  EXPECT_EQ(GameScreen::CurrentBackground(), secondBackground.Get());
  // Each popup is the next sibling of its own background, so it draws above it.
  EXPECT_EQ(first.transform().SiblingIndex(), firstBackground->transform().SiblingIndex() + 1);
  EXPECT_EQ(second.transform().SiblingIndex(), secondBackground->transform().SiblingIndex() + 1);
  EXPECT_EQ(first.opened, 1);
  EXPECT_EQ(second.opened, 1);

  // A tap on the top background closes the top popup only.
  TapAt(kCorner);
  EXPECT_EQ(Clicks(), 1);
  EXPECT_EQ(second.closed, 0) << "the hide is still running";
  // The popup leaves the list as soon as its hide starts, while its object lives on until the fade
  // is over. That is why the list and the closed counter are checked apart.
  ASSERT_EQ(screen.CurrentPopupsP().size(), 1u);
  EXPECT_EQ(screen.CurrentPopupsP()[0].Get(), &first);
  ASSERT_EQ(screen.CurrentPanelsP().size(), 1u);
  EXPECT_EQ(screen.CurrentPanelsP()[0], firstBackground);
  // Taken while the popup still exists: `second` dangles once Settle has run out the hide, and
  // from then on only the Ref may be asked.
  Engine::Ref<CountingPopup> secondRef(&second);
  Settle();
  EXPECT_FALSE(secondRef) << "the closed popup is destroyed after its hide";
  EXPECT_FALSE(secondBackground) << "its background removed itself";
  EXPECT_TRUE(firstBackground);
  EXPECT_EQ(first.closed, 0);

  // The popup below closes through its own button, again with one click.
  Engine::Ref<CountingPopup> firstRef(&first);
  // The button is found under the panel because the FadedPopup template builds it inside the
  // provider's root.
  Tap(first.gameObject(), "Panel/CloseButton");
  EXPECT_EQ(Clicks(), 2);
  EXPECT_TRUE(screen.CurrentPopupsP().empty());
  EXPECT_TRUE(screen.CurrentPanelsP().empty());
  Settle();
  EXPECT_FALSE(firstRef);
  EXPECT_FALSE(firstBackground);
  // Read again after the hide, so a click counted late, at the end of the fade, would show up as a
  // third.
  EXPECT_EQ(Clicks(), 2);
}

// PlainPopup has no provider, so the popup itself has no fade that could be mixed up with the
// background's. `group` belongs to the background and must not be touched after the last Settle,
// which destroys it.
TEST_F(ScreenTest, TheDimmingBackgroundFadesInAndOutAndRemovesItself) {
  OpenNamed(screen, "PlainPopup");
  Engine::Ref<Main::UI::Popups::PopupBackground> background = screen.CurrentPanelsP().at(0);
  Engine::CanvasGroup& group = background->AlphaGroup();
  // OpenNamed has already run the frame that builds the background, and the fade still stands at
  // its start.
  EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
  RunFor(0.1f);
  EXPECT_GT(group.Alpha(), 0.0f);
  EXPECT_LT(group.Alpha(), 1.0f);
  Settle();
  EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);

  // Without a provider the popup closes within this call, so the background outlives its popup by
  // the length of its own fade.
  screen.CloseCurrentPopup();
  RunFor(0.1f);
  ASSERT_TRUE(background) << "it fades out first";
  EXPECT_LT(group.Alpha(), 1.0f);
  Settle();
  EXPECT_FALSE(background);
}

TEST_F(ScreenTest, ClosingTwiceClosesOnceAndClosingWithNothingOpenDoesNothing) {
  // Both ways of closing have to cope with an empty stack, and neither may count a click.
  screen.CloseCurrentPopup();
  screen.CloseCurrentFast();
  EXPECT_EQ(Clicks(), 0);

  // This popup is the witness: a second Close that popped whatever is on top would take it off the
  // list and raise its closed counter.
  CountingPopup& below = OpenNamed(screen, "PlainPopup");
  CountingPopup& top = OpenNamed(screen, "FadedPopup");
  Settle();
  top.Close();
  // Comes while the hide of the first call is still running, so the object exists but is no longer
  // on the list.
  top.Close();
  EXPECT_EQ(Clicks(), 1);
  ASSERT_EQ(screen.CurrentPopupsP().size(), 1u) << "the second Close popped nothing";
  EXPECT_EQ(screen.CurrentPopupsP()[0].Get(), &below);
  Settle();
  EXPECT_EQ(below.closed, 0);
}

TEST_F(ScreenTest, TheBackgroundClosesThePopupUnlessItWasOpenedWithSkipBlackButton) {
  const struct {
    const char* name;
    bool skipBlackButton;
    bool closes;
  } cases[] = {{"a tap on the background closes it", false, true},
               {"skipBlackButton ignores the tap", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CountingPopup& popup = OpenNamed(screen, "FadedPopup", c.skipBlackButton);
    Settle();
    // The click count runs on from row to row, so each row compares against its own starting
    // value.
    int clicks = Clicks();
    TapAt(kCorner);
    // In the closing row the 0.2 s fade is still running here, so the popup can still be asked.
    EXPECT_EQ(popup.IsClosed(), c.closes);
    EXPECT_EQ(Clicks() - clicks, c.closes ? 1 : 0);
    EXPECT_EQ(screen.CurrentPopupsP().size(), c.closes ? 0u : 1u);
    // Clears the popup whose tap was ignored. In the other row the stack is already empty and the
    // call does nothing. The Settle after it lets the hide finish, so the next row opens on an
    // empty screen.
    screen.CloseCurrentFast();
    Settle();
    EXPECT_TRUE(Open<CountingPopup>().empty());
  }
}

TEST_F(ScreenTest, OpeningTakesOneFrameAndTwoOpensOfOneFrameCompleteTogether) {
  std::vector<std::string> order;
  int closes = 0;
  screen.OpenPopup<CountingPopup>(
      "PlainPopup",
      [&](CountingPopup& p) {
        order.push_back("plain");
        EXPECT_EQ(p.awakes, 1) << "built before the opener hears of it";
        EXPECT_EQ(p.starts, 0) << "the opener runs before the popup's first frame";
        EXPECT_EQ(p.ParentScreen(), &screen);
      },
      [&] { ++closes; });
  screen.OpenPopup<CountingPopup>("FadedPopup", [&](CountingPopup&) { order.push_back("faded"); });
  EXPECT_TRUE(Open<CountingPopup>().empty()) << "nothing is built in the frame of the request";
  std::vector<std::string> heard;
  // Added after both requests and still in time for both, because the event is raised when a popup
  // is built and not when it is asked for.
  GameScreen::PopupOpened().AddListener([&](Popup& p) { heard.push_back(p.gameObject().Name()); });

  // One frame completes both requests in the order they were made, and that order also decides
  // their places in the stack.
  RunFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"plain", "faded"}));
  EXPECT_EQ(heard, (std::vector<std::string>{"PlainPopup", "FadedPopup"}));
  ASSERT_EQ(screen.CurrentPopupsP().size(), 2u);
  EXPECT_EQ(screen.CurrentPopupsP()[0]->gameObject().Name(), "PlainPopup");

  // OnStart belongs to the frame after the build, so starts goes from 0 to 1 only here.
  RunFrames(1);
  EXPECT_EQ(screen.CurrentPopupsP()[0].As<CountingPopup>()->starts, 1);
  // Takes the faded popup off the top, so that CloseCurrentPopup reaches the plain one, whose
  // onClose raises `closes`. With no provider to wait for, that happens within the call and no
  // frame is needed.
  screen.CurrentPopupsP()[1]->FastClose();
  screen.CloseCurrentPopup();
  EXPECT_EQ(closes, 1) << "onClose runs with the popup's Closed callbacks";
}

TEST_F(ScreenTest, PopupsAreFoundByTypeAndByName) {
  // Opened by type alone, the first match in the config's order wins. ScreenTest lists PlainPopup
  // ahead of the four other CountingPopup templates, so reordering that list changes the result
  // here.
  screen.OpenPopup<CountingPopup>();
  screen.OpenPopup<OtherPopup>();
  RunFrames(1);
  ASSERT_EQ(screen.CurrentPopupsP().size(), 2u);
  EXPECT_EQ(screen.CurrentPopupsP()[0]->gameObject().Name(), "PlainPopup")
      << "the first template of the type";
  EXPECT_EQ(screen.CurrentPopupsP()[1]->gameObject().Name(), "OtherPopup");

  const auto& config = PopupsConfig::Instance();
  EXPECT_EQ(config.GetPopup<Popup>().Name(), "PlainPopup") << "a base class matches every popup";
  // The lookup by name returns a pointer, null when the type does not fit, while the lookup by
  // type above returns the template itself.
  EXPECT_EQ(config.GetPopup<CountingPopup>("DelayedPopup")->Name(), "DelayedPopup");
  EXPECT_EQ(config.GetPopup<OtherPopup>("DelayedPopup"), nullptr) << "found by name, but of another type";
}

// Two kinds of failure are kept apart: a popup missing from the config throws out of OpenPopup
// itself, before any frame runs, while a listed popup of the wrong type only logs a warning and
// opens nothing.
TEST_F(ScreenTest, AnUnlistedPopupFailsTheOpenWithItsMessage) {
  const struct {
    const char* name;
    std::function<void()> open;
    const char* message;
  } cases[] = {
      {"by type", [this] { screen.OpenPopup<Main::UI::Popups::WinPopup>(); },
       "Popup With Type Main.UI.Popups.WinPopup not exist in config"},
      {"by name", [this] { screen.OpenPopup<CountingPopup>("NoSuchPopup"); },
       "Popup With Name NoSuchPopup not exist in config"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A try block instead of EXPECT_THROW, because the message is compared as well as the type.
    try {
      c.open();
      ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  // A template of another type than asked opens nothing at all, not even a background.
  screen.OpenPopup<OtherPopup>("PlainPopup");
  // One frame more than an open takes, so a popup built late would be noticed too.
  RunFrames(2);
  EXPECT_TRUE(screen.CurrentPanelsP().empty());
  EXPECT_TRUE(Open<Popup>().empty());
  EXPECT_EQ(GameScreen::CurrentBackground(), nullptr);
  EXPECT_TRUE(log().Contains(Engine::LogLevel::Warning, "is not a"));
}

// The rows differ only in the provider, so the same steps show when Opened and Closed run for each
// of them.
TEST_F(ScreenTest, EachProviderReportsTheEndOfTheShowAndTheHide) {
  const struct {
    const char* name;
    const char* popup;
    float showSeconds;  // 0: Opened runs on the first frame
    float hideSeconds;  // 0: Closed runs within Close
  } cases[] = {
      {"no provider", "PlainPopup", 0.0f, 0.0f},
      {"canvas-group fade", "FadedPopup", 0.2f, 0.2f},
      {"animator with the clip's end event", "AnimatedPopup", 0.5f, 0.5f},
      {"animator with a delay trigger", "DelayedPopup", 0.2f, 0.2f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CountingPopup& popup = OpenNamed(screen, c.popup);
    Engine::Ref<CountingPopup> ref(&popup);
    int closed = 0;  // counted here: the popup is gone by the time it is read
    popup.Callbacks.Closed.AddListener([&closed] { ++closed; });
    // OpenNamed has used up the build frame. This one runs OnStart and, for the row without a
    // provider, Opened as well.
    RunFrames(1);
    EXPECT_EQ(popup.starts, 1);
    if (c.showSeconds > 0.0f) {
      // Looks 0.1 s before and 0.1 s after the expected end: with the 0.5 s clip, Opened must not
      // have run after 0.4 s and must have run after 0.6 s.
      RunFor(c.showSeconds - 0.1f);
      EXPECT_EQ(popup.opened, 0) << "before the show has ended";
      RunFor(0.2f);
    }
    EXPECT_EQ(popup.opened, 1);

    popup.Close();
    if (c.hideSeconds > 0.0f) {
      RunFor(c.hideSeconds - 0.1f);
      EXPECT_EQ(closed, 0) << "before the hide has ended";
      RunFor(0.2f);
      EXPECT_EQ(closed, 1);
    } else {
      EXPECT_EQ(closed, 1) << "within the Close call";
      // No frame has run since Close, so the destroy is only requested and the popup can still be
      // read.
      EXPECT_TRUE(popup.gameObject().IsDestroyRequested());
    }
    RunFrames(1);
    EXPECT_FALSE(ref);
    Settle();
  }
}

TEST_F(ScreenTest, TheAnimatorRootWaitsForTheClipsEndEvent) {
  CountingPopup& popup = OpenNamed(screen, "AnimatedPopup");
  Engine::GameObject& panel = popup.transform().Find("Panel")->gameObject();
  panel.GetComponent<Engine::Animator>()->SetSpeed(0.0f);  // the clip never reaches its end
  // Four times the length of the 0.5 s clip, so a provider that went by time instead of the event
  // would have reported by now.
  RunFor(2.0f);
  EXPECT_TRUE(panel.GetComponent<Engine::Animator>()->IsInState("Open"));
  EXPECT_EQ(popup.opened, 0);
  // Calls by hand what the clip's end event is named after in PopupController, and Opened follows
  // within the call.
  panel.GetComponent<Core::Providers::Trigger::AnimationTriggerProvider>()->OnCompleted();
  EXPECT_EQ(popup.opened, 1);
}

TEST_F(ScreenTest, NeedFastPlaysThePopupsAnimatorAtSpeedOneHundred) {
  const struct {
    const char* popup;
    bool needFast;
    float speed;  // 0: the popup has no animator
  } cases[] = {{"AnimatorOnRoot", true, 100.0f}, {"AnimatorOnRoot", false, 1.0f}, {"PlainPopup", true, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.popup) + (c.needFast ? " fast" : " normal"));
    // Declared inside the loop, so a row cannot pass on the animator found by the row before.
    Engine::Animator* animator = nullptr;
    // The last two arguments are skipBlackButton and needFast. GetComponent looks at the popup's
    // own root, where PlainPopup has no animator, so the pointer stays null for that row.
    screen.OpenPopup<CountingPopup>(
        c.popup, [&](CountingPopup& p) { animator = p.GetComponent<Engine::Animator>(); }, nullptr, false,
        c.needFast);
    RunFrames(1);
    if (c.speed == 0.0f) {
      EXPECT_EQ(animator, nullptr);
    } else {
      ASSERT_NE(animator, nullptr);
      EXPECT_FLOAT_EQ(animator->Speed(), c.speed);
    }
    screen.CloseCurrentFast();
    RunFrames(1);
  }
  ExpectNoErrors();
}

// Derives from PopupTest and not from ScreenTest, because ScreenTest creates a game screen as a
// member. The templates are registered but not listed in a config, so the test fetches its
// template by name.
class NoScreenTest : public Testing::PopupTest {
 protected:
  NoScreenTest() { Testing::RegisterTestPopups(); }
};

TEST_F(NoScreenTest, APopupClosedWithoutAnyScreenStillHidesAndGoes) {
  // Placed by hand under a canvas: no parent screen, and no game screen exists.
  auto& canvas = world().CreateObject("Canvas").AddComponent<Engine::Canvas>();
  auto& popup =
      *world()
           .Instantiate(Main::UI::Popups::PopupTemplates::Find("FadedPopup").Template(), &canvas.transform())
           .GetComponent<CountingPopup>();
  Engine::Ref<CountingPopup> ref(&popup);
  Settle();
  // Checks the premise of the test: with a game screen around, the close could pass through it and
  // prove nothing.
  ASSERT_FALSE(GameScreen::Instance());
  EXPECT_EQ(popup.opened, 1);
  popup.Close();
  EXPECT_EQ(Clicks(), 1);
  // Half of the 0.2 s fade, so the hide has to be under way without a screen to drive it.
  RunFor(0.1f);
  EXPECT_EQ(popup.closed, 0);
  Settle();
  EXPECT_FALSE(ref);
  ExpectNoErrors();
}

TEST_F(ScreenTest, APopupClosedBeforeItsShowGoesAtOnce) {
  // The fading panel is still inactive: nothing to hide, so Closed runs and the popup goes.
  CountingPopup& popup = OpenNamed(screen, "FadedPopup");
  // OpenNamed ran only the frame that builds the popup, so OnStart and the show are both still to
  // come.
  EXPECT_EQ(popup.starts, 0);
  screen.CloseCurrentPopup();
  EXPECT_EQ(popup.closed, 1);
  EXPECT_TRUE(popup.gameObject().IsDestroyRequested());
}

}  // namespace
