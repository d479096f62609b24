#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "modules/trajectory/trajectory_calculation.h"
#include "modules/trajectory/trajectory_display.h"
#include "tests/modules/trajectory/trajectory_fixture.h"

namespace {

using Engine::Vector3;
using Misc::Trajectory::MathCalculation;
using Misc::Trajectory::Result;

/// Where its object first touched something.
class LandingSpy : public Engine::Component {
 public:
  std::optional<Vector3> landed;

 protected:
  void OnCollisionEnter(const Engine::Collision& c) override {
    if (!landed) landed = c.contacts.empty() ? transform().Position() : c.contacts.front().point;
  }
};

class MathCalculationTest : public Testing::TrajectoryTest {
 protected:
  MathCalculationTest() {
    Configure(R"({"_simulationFramesCount": 100, "_trajectorySimulationToleraste": 0.02})");
  }
  MathCalculation math{Misc::Trajectory::TrajectoryConfig::Instance(), physics()};
  Engine::Template ball = BallTemplate();
};

TEST_F(MathCalculationTest, WithoutObstacleTheLineIsAParabolaThatLandsOnItsLastPoint) {
  const Vector3 origin(1, 50, 2), speed(4, 3, -2);
  const Result& r = math.ShowTrajectory(ball, origin, speed, Vector3(0));
  ASSERT_EQ(r.Points.size(), 100u);
  EXPECT_EQ(r.Points[0], origin);
  EXPECT_EQ(r.Points[1], origin);
  for (int i = 1; i < 100; ++i) {
    const float t = static_cast<float>(i - 1) * 0.02f;
    const Vector3 exact = origin + speed * t + 0.5f * physics().Gravity() * t * t;
    EXPECT_NEAR(r.Points[i].x, exact.x, 1e-4f);
    EXPECT_NEAR(r.Points[i].z, exact.z, 1e-4f);
    // Stepping the velocity first puts each point at most g·dt·t/2 under the exact parabola.
    EXPECT_NEAR(r.Points[i].y, exact.y - 0.5f * 9.81f * 0.02f * t, 1e-3f);
  }
  EXPECT_FALSE(math.Bounce().has_value());
  EXPECT_EQ(r.FirstCollisionPoint, r.Points[99]);
  EXPECT_EQ(r.SecondCollisionPointIndex, 99);
}

TEST_F(MathCalculationTest, AWallBouncesTheLineOnceAndTheNextHitStopsIt) {
  Ground();
  Engine::GameObject& wall = Block("Wall", {3.5f, 5, 0}, {1, 10, 10});
  Block("Trigger", {1.5f, 5, 0}, {0.5f, 10, 10}).GetComponent<Engine::BoxCollider>()->SetIsTrigger(true);
  const Vector3 origin(0, 2, 0), speed(10, 0, 0);
  wall.SetActive(false);
  const std::vector<Vector3> withoutWall = math.ShowTrajectory(ball, origin, speed, Vector3(0)).Points;
  wall.SetActive(true);
  const Result& r = math.ShowTrajectory(ball, origin, speed, Vector3(0));

  ASSERT_TRUE(math.Bounce().has_value());
  EXPECT_NEAR(math.Bounce()->x, 3.0f, 1e-3f);  // the wall's face, not the trigger's
  ASSERT_TRUE(math.SecondHitIndex().has_value());
  const int second = *math.SecondHitIndex();
  // After the bounce the line comes back with the mirrored speed and falls to the ground.
  int bounceStep = 1;
  while (r.Points[bounceStep + 1].x > r.Points[bounceStep].x) ++bounceStep;
  EXPECT_NEAR(r.Points[bounceStep].x, 3.0f, 1e-3f);
  EXPECT_NEAR(r.Points[bounceStep + 1].x, 3.0f - 10 * 0.02f, 1e-3f);
  EXPECT_NEAR(r.Points[second - 1].y, 0.0f, 0.3f);  // within two steps of the ground
  for (std::size_t i = second; i < r.Points.size(); ++i) EXPECT_EQ(r.Points[i], withoutWall[i]) << i;
  // The result lands on the wall and ends with the last point written.
  EXPECT_EQ(r.FirstCollisionPoint, math.Bounce());
  EXPECT_EQ(r.SecondCollisionPointIndex, second - 1);
}

TEST_F(MathCalculationTest, ThePredictionLandsWhereARealThrowLands) {
  Ground();
  const Vector3 origin(0, 1.5f, 0), speed(3, 5, 2);
  const Result& r = math.ShowTrajectory(ball, origin, speed, Vector3(0));
  ASSERT_TRUE(math.Bounce().has_value());

  Engine::GameObject& thrown = world().Instantiate(ball, origin, Engine::kIdentity);
  auto& landing = thrown.AddComponent<LandingSpy>();
  thrown.GetComponent<Engine::Rigidbody>()->SetVelocity(speed);
  ASSERT_TRUE(RunUntil([&] { return landing.landed.has_value(); }, 5.0f, Testing::kPhysicsFrame));
  // Within 0.15 units on the ground: the prediction starts one step late (its first two points are
  // the origin) and the real ball meets the ground with its radius of 0.1.
  const Vector3 landed = *landing.landed;
  EXPECT_LT(
      glm::length(Engine::Vector2(landed.x - r.FirstCollisionPoint->x, landed.z - r.FirstCollisionPoint->z)),
      0.15f);
}

}  // namespace
