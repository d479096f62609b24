// The tutorial popup: the prompt of the control scheme, the paired pause flips, and the end at the
// first touch.

#include <gtest/gtest.h>

#include <functional>

#include "tests/ui/popup_fixture.h"
#include "ui/popups/input_config.h"
#include "ui/popups/tutorial_popup.h"

namespace {

using Core::Input::ControlType;
using Core::Input::InputConfig;
using Main::UI::Popups::TutorialPopup;

// Records the Pause event, which is raised once to pause and once to unpause, so the tests count
// flips and not a state.
class TutorialPopupTest : public Testing::PopupTest {
 protected:
  TutorialPopupTest() { Record({MainEnumEvent::Pause}); }
  // The input config override is static and must not reach other tests.
  ~TutorialPopupTest() override { InputConfig::OverrideInstance(nullptr); }

  // Call it before opening the popup, which picks its prompt by the control type when the tutorial
  // starts.
  void UseControls(ControlType type) {
    auto config = std::make_shared<InputConfig>();
    config->Type = type;
    InputConfig::OverrideInstance(config);
  }
  /// The prompt panels of the popup that are active now, by name.
  static std::vector<std::string> ShownPrompts(TutorialPopup& popup) {
    // Looks at the direct children of the panel only and keeps their order.
    std::vector<std::string> shown;
    for (Engine::Transform* child : popup.transform().Find("Panel")->Children())
      if (child->gameObject().ActiveSelf()) shown.push_back(child->gameObject().Name());
    return shown;
  }

  GameScreen& screen = MakeGameScreen();
};

TEST_F(TutorialPopupTest, ThePromptFadesInPausesAndTheFirstTouchUnpausesAndCloses) {
  const struct {
    const char* name;
    ControlType type;
    bool removePrompts;      // a scheme without a prompt
    float touchAfter;        // seconds after the first frame
    const char* shown;       // the prompt shown, or none
    // 2 means a complete pair. A count of 1 at the end would leave the game paused.
    std::size_t pauseFlips;  // in all: the pause and the unpause, or neither
  } cases[] = {
      {"taps: paused once faded in, unpaused at the touch", ControlType::Taps, false, 0.5f, "TapsPrompt", 2},
      {"another scheme shows its own prompt", ControlType::UpDownSwipe, false, 0.5f, "UpDownPrompt", 2},
      {"a touch during the fade leaves the game unpaused", ControlType::Taps, false, 0.05f, "TapsPrompt", 0},
      {"no prompt: nothing shows and nothing pauses", ControlType::Taps, true, 0.5f, nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UseControls(c.type);
    std::size_t before = Raised().size();
    TutorialPopup* popup = nullptr;
    int started = 0;
    int ended = 0;
    // The set-up runs before the first frame, so the listeners are attached before Started can
    // fire. They refer to locals of this iteration, and the popup is gone before it ends.
    screen.OpenPopup<TutorialPopup>([&](TutorialPopup& p) {
      popup = &p;
      // An empty prompt list stands for a control scheme that has no prompt.
      if (c.removePrompts) p.SetControlPrompts({});
      p.Started.AddListener([&started] { ++started; });
      p.Ended.AddListener([&ended] { ++ended; });
    });
    RunFrames(1);
    ASSERT_NE(popup, nullptr);
    Engine::Ref<TutorialPopup> ref(popup);
    EXPECT_TRUE(ShownPrompts(*popup).empty()) << "every prompt starts hidden";
    RunFrames(1);  // the first frame starts the tutorial
    EXPECT_TRUE(popup->IsStarted);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(ShownPrompts(*popup), c.shown ? std::vector<std::string>{c.shown} : std::vector<std::string>{});

    // 0.5 s lets the fade finish, while 0.05 s stops in the middle of it, before the game is
    // paused.
    RunFor(c.touchAfter);
    // The 0.2 s limit separates the rows touched after the fade from the one touched during it.
    if (c.touchAfter > 0.2f && c.shown != nullptr) {
      EXPECT_EQ(Raised().size() - before, 1u) << "paused once faded in";
    }
    int clicks = Clicks();
    // The touch lands on the screen and on no particular button. The three checks after it run
    // before Settle(), so the tutorial ends at the touch and not after the hide.
    TapAt({540.0f, 300.0f});
    EXPECT_FALSE(popup->IsStarted);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Clicks() - clicks, 1) << "one close";
    Settle();
    EXPECT_FALSE(ref);
    EXPECT_EQ(ended, 1) << "the close reporting back ends nothing twice";
    // Counted from before the opening: the full rows give 1 pause + 1 unpause = 2, the others 0.
    EXPECT_EQ(Raised().size() - before, c.pauseFlips);
    EXPECT_TRUE(screen.CurrentPopupsP().empty());
  }
}

TEST_F(TutorialPopupTest, StartingTwiceStartsOnce) {
  UseControls(ControlType::Taps);
  TutorialPopup* popup = nullptr;
  int started = 0;
  screen.OpenPopup<TutorialPopup>([&](TutorialPopup& p) {
    popup = &p;
    p.Started.AddListener([&started] { ++started; });
  });
  // The second frame has already started the tutorial, so both calls below are repeats.
  RunFrames(2);
  ASSERT_NE(popup, nullptr);
  popup->OnOpened();
  popup->StartTutorial();
  EXPECT_EQ(started, 1);
  Settle();
  // One Pause: the repeats did not flip it back, and without a touch there is no unpause.
  EXPECT_EQ(Raised().size(), 1u);
}

}  // namespace
