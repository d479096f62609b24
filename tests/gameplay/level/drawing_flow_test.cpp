// A level's drawing played through the pointer in screen space, with every component wired as the
// level template wires it.

#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

#include "tests/gameplay/support/drawing_scene.h"

namespace {

using Engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected, const char* what, float tolerance = 1e-3f) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << what << ", axis " << i;
}

class DrawingFlowTest : public Testing::DrawingSceneTest {
 protected:
  /// Presses at `from` and moves in a straight line to `to` over `frames` frames, keeping the pointer
  /// down.
  void Stroke(Vector3 from, Vector3 to, int frames) {
    PointerDown(ScreenOf(from));
    RunFrames(1);
    for (int i = 1; i <= frames; ++i) {
      PointerMove(ScreenOf(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames))));
      RunFrames(1);
    }
  }
  /// The drawn points of the road line (after its two authored ones).
  std::vector<Vector3> DrawnRoad() const {
    const auto& all = lines.front()->Positions();
    return {all.begin() + 2, all.end()};
  }
  /// Checks the path: the start path, then drawn points at least √threshold apart, then `last`.
  void ExpectFinishedPath(Vector3 last, float threshold) {
    const auto path = PathPoints();
    const auto start = assets.startPath->ToArray();
    ASSERT_GT(path.size(), start.size() + 1);
    for (std::size_t i = 0; i < start.size(); ++i) EXPECT_EQ(path[i], start[i]) << "start point " << i;
    for (std::size_t i = start.size(); i + 1 < path.size(); ++i)
      EXPECT_GE(glm::distance2(path[i], path[i - 1]), threshold) << "drawn point " << i;
    ExpectNear(path.back(), last, "path end");
  }
};

TEST_F(DrawingFlowTest, AStrokeBuildsTheRoadThePathAndTheBarAndEndsWhenTheFingerLifts) {
  Testing::DrawingSceneOptions options;
  options.maxDistance = 30.0f;
  Build(options);
  RunFrames(1);
  StartGame();

  const Vector3 from{0.0f, 0.0f, 1.5f};
  const Vector3 to{1.0f, 0.0f, 4.0f};
  Stroke(from, to, 12);
  ASSERT_TRUE(assets.isDrawing->Value());
  PointerUp();
  RunFrames(2);

  // One road point per frame of drawing, all at the road's height: the press's own assignment comes
  // before the drawing flag rises, and the lift assigns nothing.
  const auto drawn = DrawnRoad();
  EXPECT_EQ(drawn.size(), 13u);
  ExpectNear(drawn.front(), from, "road start");
  ExpectNear(drawn.back(), to, "road end");
  for (const Vector3& p : drawn) EXPECT_FLOAT_EQ(p.y, 0.0f);
  EXPECT_EQ(lines.back()->Positions(), lines.front()->Positions());

  // A straight stroke: its length is the joint to the road's start plus the stroke itself.
  const float length = glm::distance(Vector3(0.0f, 0.0f, 1.0f), from) + glm::distance(from, to);
  EXPECT_NEAR(monitor->CurrentLength(), length, 1e-3f);
  EXPECT_NEAR(slider->Value(), (30.0f - length) / 30.0f, 1e-4f);

  ASSERT_EQ(finishes.size(), 1u);
  ExpectNear(finishes[0], to, "finish point");
  ExpectFinishedPath(to, options.threshold);
  EXPECT_EQ(Count("path-built"), 1);
  EXPECT_FALSE(assets.isDrawingEnable->Value());
  ExpectNoErrors();
}

TEST_F(DrawingFlowTest, TheLengthLimitEndsTheStrokeWhileTheFingerIsStillDown) {
  Testing::DrawingSceneOptions options;
  options.maxDistance = 3.05f;
  Build(options);
  StartGame();

  Stroke({0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 4.9f}, 39);  // 0.1 units per frame

  ASSERT_EQ(finishes.size(), 1u);
  // The first point past the limit ends it, untrimmed.
  ExpectNear(finishes[0], {0.0f, 0.0f, 4.1f}, "finish point", 2e-3f);
  ExpectNear(DrawnRoad().back(), finishes[0], "road end", 2e-3f);
  EXPECT_NEAR(monitor->CurrentLength(), 3.1f, 2e-3f);
  EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
  ExpectFinishedPath(finishes[0], options.threshold);
  EXPECT_FALSE(assets.isDrawing->Value());
  EXPECT_FALSE(assets.isDrawingEnable->Value());

  PointerUp();
  RunFrames(2);
  EXPECT_EQ(finishes.size(), 1u);
  EXPECT_EQ(Count("path-built"), 1);
  ExpectNoErrors();
}

TEST_F(DrawingFlowTest, ACancelClearsRoadPathAndBarAfterTheDelayAndTheNextStrokeStartsAfresh) {
  Testing::DrawingSceneOptions options;
  options.maxDistance = 30.0f;
  options.cancelDuration = 0.5f;
  Build(options);
  StartGame();
  Stroke({0.0f, 0.0f, 1.5f}, {0.0f, 0.0f, 4.0f}, 10);
  ASSERT_GT(assets.path->Count(), assets.startPath->Count());

  brush->Cancel();
  RunFor(0.4f);
  EXPECT_GT(lines.front()->PositionCount(), 2);
  EXPECT_LT(slider->Value(), 1.0f);
  RunFor(0.15f);

  for (Engine::LineRenderer* line : lines) EXPECT_EQ(line->PositionCount(), 2);
  EXPECT_EQ(PathPoints(), assets.startPath->ToArray());
  EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
  EXPECT_FLOAT_EQ(monitor->CurrentLength(), 0.0f);
  EXPECT_FLOAT_EQ(distances.back(), 0.0f);
  EXPECT_TRUE(finishes.empty());

  PointerUp();
  RunFrames(1);
  const Vector3 to{-1.0f, 0.0f, 3.0f};
  Stroke({0.0f, 0.0f, 2.0f}, to, 8);
  PointerUp();
  RunFrames(1);
  ASSERT_EQ(finishes.size(), 1u);
  ExpectFinishedPath(to, options.threshold);
  EXPECT_NEAR(monitor->CurrentLength(), 1.0f + glm::distance(Vector3(0.0f, 0.0f, 2.0f), to), 1e-3f);
  ExpectNoErrors();
}

}  // namespace
