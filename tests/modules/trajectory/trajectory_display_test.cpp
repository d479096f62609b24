/*
 * Checks how a computed path is shown with marker objects and how a wrapper saves needless
 * recomputation. The first test follows a display through its whole life: created hidden, enabled,
 * updated, hidden again and finally disabled, which gives up its markers. The second puts a
 * counting trajectory behind the wrapper and moves the target by small and large steps. Both rely
 * on the configuration set in the fixture's constructor, before any component is created.
 */
#include "modules/trajectory/trajectory_display.h"

#include <gtest/gtest.h>

#include "tests/modules/trajectory/trajectory_fixture.h"

namespace {

using Engine::Vector3;
using Misc::Trajectory::TrajectoryBase;
using Misc::Trajectory::TrajectoryCallOptimazed;
using Misc::Trajectory::TrajectoryDisplay;

class TrajectoryDisplayTest : public Testing::TrajectoryTest {
 protected:
  TrajectoryDisplayTest() {
    Engine::Templates::Register(
        "Landing", [](Engine::GameObject& root) { root.AddComponent<Engine::SphereCollider>(0.3f); });
    // Ten markers at one for every five points stand on points 0, 5 and so on up to 45. The
    // landing marker is named after the template registered just above.
    Configure(R"({"_objectsCount": 10, "_emitBallEachSimulationStep": 5, "_startCalculateToleraste": 0.1,
                  "_rigballCollisionTemplate": "Landing"})");
  }
};

TEST_F(TrajectoryDisplayTest, MarkersSitOnEveryFifthPointUntilTheyRunOutAndTheLandingMarkerOnTheEnd) {
  Engine::GameObject& aim = world().CreateObject("Aim");
  Engine::GameObject& thrower = world().CreateObject("Thrower");
  thrower.transform().SetPosition({0, 50, 0});
  auto& display = thrower.AddComponent<TrajectoryDisplay>(TrajectoryDisplay::Settings{
      BallTemplate(), Engine::Ref<Engine::GameObject>(&aim), {2, 0, 1}, {}, false});
  EXPECT_FALSE(aim.ActiveSelf());
  ASSERT_EQ(display.Instances().size(), 10u);
  display.EnableTrajectory();
  EXPECT_TRUE(aim.ActiveSelf());
  display.UpdateTrajectory({});
  const auto& points = display.LastResult()->Points;
  // The last turn reads points[45], so the path must hold at least 46 points.
  for (std::size_t i = 0; i < 10; ++i) {
    ASSERT_TRUE(display.Instances()[i]->ActiveSelf());
    EXPECT_EQ(display.Instances()[i]->transform().Position(), points[5 * i]);
  }
  ASSERT_TRUE(display.RigballTargetInstance()->ActiveSelf());
  EXPECT_EQ(display.RigballTargetInstance()->transform().Position(), points.back());
  // The markers do not fall, and the predictors' casts do not meet them.
  RunFrames(10);
  EXPECT_EQ(display.Instances()[3]->transform().Position(), points[15]);
  // The ray starts 1 above the fourth marker and runs 2 down, straight through its place, so a
  // collider left active there would be hit.
  EXPECT_FALSE(physics().Raycast(Engine::Ray(points[15] + Vector3(0, 1, 0), {0, -1, 0}), 2.0f));

  display.DisableTrajectory();
  EXPECT_FALSE(aim.ActiveSelf());
  EXPECT_FALSE(display.Instances()[0]->ActiveSelf());
  EXPECT_FALSE(display.RigballTargetInstance()->ActiveSelf());
  display.SetEnabled(false);
  EXPECT_TRUE(display.Instances().empty());
}

/// Counts what reaches it.
class CountingTrajectory : public TrajectoryBase {
 public:
  int updates = 0;
  void EnableTrajectory() override {}
  void DisableTrajectory() override {}
  void UpdateTrajectory(Vector3) override { ++updates; }
};

TEST_F(TrajectoryDisplayTest, TheWrapperRecomputesOnlyWhenTheTargetMovedFarEnough) {
  Engine::GameObject& object = world().CreateObject("Aiming");
  auto& counting = object.AddComponent<CountingTrajectory>();
  auto& wrapper = object.AddComponent<TrajectoryCallOptimazed>(Engine::Ref<TrajectoryBase>(&counting));
  wrapper.EnableTrajectory();
  wrapper.UpdateTrajectory({1, 0, 0});
  ASSERT_EQ(counting.updates, 1);
  // The cases share one wrapper and run in order, so the counts are cumulative. The threshold is
  // 0.1, measured from the last target passed on: the third target is about 0.21 from the first
  // one but 0.05 from {1.2, 0, 0}, and is kept.
  const struct {
    const char* name;
    Vector3 target;
    int updates;
  } cases[] = {{"0.05 away: kept", {1.05f, 0, 0}, 1},
               {"0.2 away: recomputed", {1.2f, 0, 0}, 2},
               {"0.05 from the new one: kept", {1.2f, 0, 0.05f}, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    wrapper.UpdateTrajectory(c.target);
    EXPECT_EQ(counting.updates, c.updates);
  }
  wrapper.EnableTrajectory();  // forgets the last target
  // This is exactly the target last passed on, so without the forgetting it would be kept and the
  // count would stay at 2.
  wrapper.UpdateTrajectory({1.2f, 0, 0});
  EXPECT_EQ(counting.updates, 3);
}

}  // namespace
