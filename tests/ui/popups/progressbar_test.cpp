// Progressbar: the bar's width as a share of its first-frame width, and when bar and background show.

#include <gtest/gtest.h>

#include "tests/support/engine_test.h"
#include "ui/popups/progressbar.h"

namespace {

using Main::UI::Progressbar;

class ProgressbarTest : public Testing::EngineTest {
 protected:
  // The scale has to be set before the first frame, because the width recorded there, 4, is what
  // every later share is multiplied by.
  ProgressbarTest() {
    progressbar.bar = &bar;
    progressbar.barBg = &background;
    bar.transform().SetLocalScale({4.0f, 2.0f, 3.0f});
    RunFrames(1);  // the first frame records the bar's scale
  }
  float Width() const { return bar.transform().LocalScale().x; }

  // The order of these members matters: the bar, the background and the component are all created
  // from `root`.
  Engine::GameObject& root = world().CreateObject("Progress");
  Engine::GameObject& bar = world().CreateObject("Bar", &root.transform());
  Engine::GameObject& background = world().CreateObject("BarBg", &root.transform());
  Progressbar& progressbar = root.AddComponent<Progressbar>();
};

TEST_F(ProgressbarTest, TheWidthFollowsThePointsAndZeroShowsATenth) {
  EXPECT_EQ(progressbar.initBarScale, (Engine::Vector3{4.0f, 2.0f, 3.0f}));
  progressbar.maxPoints = 10.0f;
  // The width is 4 times points over 10, so 5 points give 2 and 2.5 give 1, while 0 gives 4 times
  // 0.1. The last row expects the width left by the row before it, so the two must stay in this
  // order.
  const struct {
    float points;
    bool barShown, backgroundShown;
    float width;
  } cases[] = {
      {5.0f, true, true, 2.0f},                                // half the initial width
      {10.0f, true, true, 4.0f}, {0.0f, false, false, 0.4f},   // a share of 0 shows as 0.1
      {2.5f, true, true, 1.0f},  {-1.0f, false, false, 1.0f},  // a negative width leaves the scale as it was
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points);
    progressbar.UpdateProgressbar(c.points);
    EXPECT_EQ(progressbar.curPoints, c.points);
    EXPECT_EQ(bar.ActiveSelf(), c.barShown);
    EXPECT_EQ(background.ActiveSelf(), c.backgroundShown);
    EXPECT_FLOAT_EQ(Width(), c.width);
    EXPECT_EQ(bar.transform().LocalScale().y, 2.0f) << "only the width changes";
  }
}

TEST_F(ProgressbarTest, SetupTakesANewMaximumOnlyAndMinusOneMeansFull) {
  // A current value of -1 is replaced by the maximum, so 8 of 8 shows the full width of 4.
  progressbar.SetupProgressbar(8.0f, -1.0f);
  EXPECT_EQ(progressbar.maxPoints, 8.0f);
  EXPECT_EQ(progressbar.curPoints, 8.0f);
  EXPECT_FLOAT_EQ(Width(), 4.0f);

  // Had the 2 points been taken, the width would have dropped to 1.
  progressbar.SetupProgressbar(8.0f, 2.0f);
  EXPECT_EQ(progressbar.curPoints, 8.0f) << "the same maximum changes nothing";
  EXPECT_FLOAT_EQ(Width(), 4.0f);

  // A new maximum is accepted together with its points: 4 of 16 is a quarter of 4.
  progressbar.SetupProgressbar(16.0f, 4.0f);
  EXPECT_FLOAT_EQ(Width(), 1.0f);
}

TEST_F(ProgressbarTest, WithoutAMaximumOnlyTheBackgroundFollows) {
  // With no maximum there is no share to work out, so the points are not stored and the bar keeps
  // its first width.
  progressbar.UpdateProgressbar(3.0f);
  EXPECT_TRUE(background.ActiveSelf());
  EXPECT_EQ(progressbar.curPoints, 0.0f);
  EXPECT_FLOAT_EQ(Width(), 4.0f);
}

}  // namespace
