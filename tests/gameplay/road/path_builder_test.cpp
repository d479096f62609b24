/*
 * Checks which drawn points the path builder keeps, and how finishing and resetting change the
 * path. Positions go in through the shared drawing flag and position, as during a stroke, and the
 * resulting list is read back from the assets. Only stroke points face the spacing test; the
 * finish point is appended regardless.
 */
#include <gtest/gtest.h>

#include "tests/gameplay/support/drawing_scene.h"

namespace {

using Engine::Vector3;

class PathBuilderTest : public Testing::DrawingSceneTest {};

TEST_F(PathBuilderTest, DrawnPointsEnterOnlyAtTheThresholdSpacing) {
  const struct {
    const char* name;
    std::vector<Vector3> startPath;
    // Compared with the squared distance to the last kept point. With 0.3, a step of 0.5 gives
    // 0.25 and is dropped, while 0.6 gives 0.36 and enters.
    float threshold;
    std::vector<float> drawnZ;  // points (0, 0, z)
    std::vector<float> pathZ;
  } cases[] = {
      {"0.5 apart, threshold 0.3: every other point",
       {{0, 0, 0}, {0, 0, 1}},
       0.3f,
       {1.5f, 2.0f, 2.5f, 3.0f},
       {0, 1, 2, 3}},
      {"spacing measured from the last kept point",
       {{0, 0, 0}, {0, 0, 1}},
       0.3f,
       {1.3f, 1.6f, 1.9f, 2.2f},
       {0, 1, 1.6f, 2.2f}},
      {"a squared distance equal to the threshold enters",
       {{0, 0, 0}, {0, 0, 1}},
       0.25f,
       {1.5f, 2.0f},
       {0, 1, 1.5f, 2.0f}},
      {"an empty start path takes the first point untested", {}, 0.3f, {0.1f, 0.2f, 0.9f}, {0.1f, 0.9f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Testing::DrawingSceneOptions options;
    options.startPath = c.startPath;
    options.threshold = c.threshold;
    // Kept far above the drawn lengths, so the length limit cannot end the stroke and append a
    // finish point of its own.
    options.maxDistance = 100.0f;
    Rebuild(options);

    for (float z : c.drawnZ) DrawAt({0.0f, 0.0f, z});

    const auto path = PathPoints();
    ASSERT_EQ(path.size(), c.pathZ.size());
    for (std::size_t i = 0; i < path.size(); ++i) EXPECT_NEAR(path[i].z, c.pathZ[i], 1e-5f) << "point " << i;
  }
}

TEST_F(PathBuilderTest, PointsKeepTheirOwnHeightAndAreIgnoredWhileNotDrawing) {
  Build();
  DrawAt({1.0f, 0.4f, 3.0f});
  assets.isDrawing->SetValue(false);
  // The flag is lowered before this assignment, so the path stays at two start points and one
  // drawn point.
  assets.drawingWorldPosition->SetValue({0.0f, 0.0f, 5.0f});

  const auto path = PathPoints();
  ASSERT_EQ(path.size(), 3u);
  EXPECT_EQ(path[2], Vector3(1.0f, 0.4f, 3.0f));
}

TEST_F(PathBuilderTest, FinishBuildingAppendsEvenADuplicateAndAnnouncesThePath) {
  Build();
  DrawAt({0.0f, 0.0f, 3.0f});
  // Repeats the last drawn point: a distance of zero would fail the spacing test, yet the path
  // must still end here.
  pathBuilder->FinishBuilding({0.0f, 0.0f, 3.0f});

  const auto path = PathPoints();
  ASSERT_EQ(path.size(), 4u);
  EXPECT_EQ(path[2], path[3]);
  EXPECT_EQ(Count("path-built"), 1);
}

TEST_F(PathBuilderTest, ResetPathRestoresTheStartPathPointForPoint) {
  Testing::DrawingSceneOptions options;
  options.startPath = {{0, 0, 0}, {1, 0, 1}, {2, 0, 1}};
  // Whatever the list held before, the builder starts it from the start path on creation.
  assets.path->Add({9.0f, 9.0f, 9.0f});
  Build(options);
  EXPECT_EQ(PathPoints(), options.startPath);

  DrawAt({2.0f, 0.0f, 3.0f});
  pathBuilder->FinishBuilding({2.0f, 0.0f, 4.0f});
  pathBuilder->ResetPath();
  EXPECT_EQ(PathPoints(), options.startPath);
}

}  // namespace
