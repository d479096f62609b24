/*
 * Feeds the draw bar road lengths and limits and reads the slider.
 */
#include <gtest/gtest.h>

#include "tests/gameplay/support/drawing_scene.h"

namespace {

class DrawBarTest : public Testing::DrawingSceneTest {};

TEST_F(DrawBarTest, TheBarShowsTheShareOfTheRoadLeft) {
  const struct {
    const char* name;
    float maxDistance;
    float distance;
    float bar;
  } cases[] = {
      {"a fresh road: full", 5.0f, 0.0f, 1.0f},
      {"part drawn", 5.0f, 2.0f, 0.6f},
      {"at the limit: empty", 5.0f, 5.0f, 0.0f},
      {"past the limit: still empty", 5.0f, 10.0f, 0.0f},
      {"no road allowed: empty", 0.0f, 0.0f, 0.0f},
      {"no road allowed, any distance: empty", 0.0f, 3.0f, 0.0f},
  };
  Build();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetMaxDistance(c.maxDistance);
    // No case expects 0.5, so a bar left untouched fails.
    slider->SetValue(0.5f);
    // 2 of 5 drawn leaves 1 - 2/5 = 0.6; 10 of 5 would give -1 and must stop at 0.
    drawBar->UpdateBar(c.distance);
    EXPECT_NEAR(slider->Value(), c.bar, 1e-6f);
  }
  // Refresh fills the bar, which the last case left empty.
  drawBar->Refresh();
  EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
}

}  // namespace
