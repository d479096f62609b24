/*
 * Checks that drawn positions reach the road lines flattened to the authored height, while the
 * length callback receives them unflattened. It also covers when positions are ignored and what a
 * reset leaves behind. DrawAt raises the drawing flag before assigning the position, an order the
 * builder depends on.
 */
#include <gtest/gtest.h>

#include "tests/gameplay/support/drawing_scene.h"

namespace {

using Engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << what << ", axis " << i;
}

class RoadBuilderTest : public Testing::DrawingSceneTest {};

TEST_F(RoadBuilderTest, EveryLineFollowsTheDrawingPositionAtTheAuthoredHeight) {
  Testing::DrawingSceneOptions options;
  options.roadStart = {{0.0f, 0.2f, 0.0f}, {0.0f, 0.2f, 1.0f}};
  options.maxDistance = 100.0f;
  Build(options);
  // The height is taken once, on creation.
  lines.front()->SetPosition(0, {0.0f, 3.0f, 0.0f});
  std::vector<Vector3> reported;
  // Collects what listeners receive, to compare with the flattened points stored in the lines.
  road->OnRoadLengthChanged().AddListener([&](const Vector3& p) { reported.push_back(p); });

  DrawAt({1.0f, 0.7f, 2.0f});
  DrawAt({2.0f, -0.1f, 3.0f});

  EXPECT_FLOAT_EQ(road->OffsetY(), 0.2f);
  for (Engine::LineRenderer* line : lines) {
    ASSERT_EQ(line->PositionCount(), 4);
    ExpectNear(line->GetPosition(2), {1.0f, 0.2f, 2.0f}, "first drawn point");
    ExpectNear(line->GetPosition(3), {2.0f, 0.2f, 3.0f}, "second drawn point");
  }
  // The callback gets the drawing position with its own height.
  ASSERT_EQ(reported.size(), 2u);
  ExpectNear(reported[0], {1.0f, 0.7f, 2.0f}, "reported position");
}

TEST_F(RoadBuilderTest, PositionsAreIgnoredWhileNotDrawingOrWhileDisabled) {
  Build();
  assets.isDrawing->SetValue(false);
  assets.drawingWorldPosition->SetValue({0.0f, 0.0f, 3.0f});
  EXPECT_EQ(lines.front()->PositionCount(), 2);

  road->SetEnabled(false);
  // DrawAt raises the drawing flag again, so only the disabled builder holds this point back.
  DrawAt({0.0f, 0.0f, 3.0f});
  EXPECT_EQ(lines.front()->PositionCount(), 2);

  road->SetEnabled(true);
  // The same position as before: assigning an equal value still reaches the builder.
  DrawAt({0.0f, 0.0f, 3.0f});
  EXPECT_EQ(lines.front()->PositionCount(), 3);
}

TEST_F(RoadBuilderTest, ResetRoadKeepsTheTwoAuthoredPointsOfEveryLine) {
  Build();
  // The road grows to length 3, under the default limit of 5, so the stroke stays open and each
  // line holds 2 + 3 points.
  for (float z : {2.0f, 3.0f, 4.0f}) DrawAt({0.0f, 0.0f, z});
  ASSERT_EQ(lines.back()->PositionCount(), 5);

  road->ResetRoad();

  for (Engine::LineRenderer* line : lines) {
    ASSERT_EQ(line->PositionCount(), 2);
    ExpectNear(line->GetPosition(0), {0.0f, 0.0f, 0.0f}, "authored start");
    ExpectNear(line->GetPosition(1), {0.0f, 0.0f, 1.0f}, "authored second point");
  }
}

}  // namespace
