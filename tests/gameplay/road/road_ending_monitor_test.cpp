#include <gtest/gtest.h>

#include "tests/gameplay/support/drawing_scene.h"

namespace {

using Engine::Vector3;

class RoadEndingMonitorTest : public Testing::DrawingSceneTest {};

// Road start (0,0,0), (0,0,1): the first drawn point is joined to the second preset point.
TEST_F(RoadEndingMonitorTest, PublishesTheRunningLengthAndEndsTheStrokeOnlyPastTheLimit) {
  const struct {
    const char* name;
    float maxDistance;
    std::vector<Vector3> drawn;
    std::vector<float> lengths;
    int finishAt;  // index of the drawn point that raises finish-drawing; -1: none
  } cases[] = {
      {"reaching the limit exactly does not end it", 5.0f, {{0, 0, 2}, {0, 0, 4}, {0, 0, 6}}, {1, 3, 5}, -1},
      {"passing it ends it with that point",
       5.0f,
       {{0, 0, 2}, {0, 0, 4}, {0, 0, 6}, {0, 0, 6.5f}},
       {1, 3, 5, 5.5f},
       3},
      {"a zero limit: zero-length segments go on, the first real one ends it",
       0.0f,
       {{0, 0, 1}, {0, 0, 1}, {0, 0, 1.5f}},
       {0, 0, 0.5f},
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Testing::DrawingSceneOptions options;
    options.maxDistance = c.maxDistance;
    Rebuild(options);
    RunFrames(1);  // the brush hears finish-drawing from its first frame on

    for (std::size_t i = 0; i < c.drawn.size(); ++i) {
      DrawAt(c.drawn[i]);
      if (static_cast<int>(i) == c.finishAt) {
        // Finish first, then the length that carried the road past the limit.
        ASSERT_GE(journal.size(), 2u);
        EXPECT_EQ(journal[journal.size() - 2], "finish");
        EXPECT_EQ(journal.back(), "distance");
      }
    }

    ASSERT_EQ(distances.size(), c.lengths.size());
    for (std::size_t i = 0; i < c.lengths.size(); ++i)
      EXPECT_NEAR(distances[i], c.lengths[i], 1e-4f) << "length " << i;
    if (c.finishAt < 0) {
      EXPECT_TRUE(finishes.empty());
      EXPECT_TRUE(assets.isDrawing->Value());
    } else {
      ASSERT_EQ(finishes.size(), 1u);
      EXPECT_EQ(finishes[0], c.drawn[static_cast<std::size_t>(c.finishAt)]);
      // The finish ends the stroke as lifting the finger does.
      EXPECT_FALSE(assets.isDrawing->Value());
      EXPECT_EQ(Count("path-built"), 1);
    }
  }
}

TEST_F(RoadEndingMonitorTest, ResetProgressStartsTheCountAgainAndPublishesZero) {
  Build();
  DrawAt({0.0f, 0.0f, 3.0f});
  ASSERT_NEAR(monitor->CurrentLength(), 2.0f, 1e-4f);

  monitor->ResetProgress();
  road->ResetRoad();
  EXPECT_FLOAT_EQ(monitor->CurrentLength(), 0.0f);
  EXPECT_FLOAT_EQ(distances.back(), 0.0f);

  DrawAt({0.0f, 0.0f, 2.0f});
  EXPECT_NEAR(distances.back(), 1.0f, 1e-4f);
}

TEST_F(RoadEndingMonitorTest, AMonitorDestroyedBeforeItsRoadIsNoLongerCalled) {
  Build();
  world().Destroy(*monitor);
  RunFrames(1);
  DrawAt({0.0f, 0.0f, 3.0f});
  EXPECT_EQ(lines.back()->PositionCount(), 3);
  EXPECT_TRUE(distances.empty());
}

}  // namespace
