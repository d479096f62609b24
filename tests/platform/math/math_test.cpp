/*
 * Checks the engine's rotation helpers, bounds and plane raycast against hand-worked values. The
 * rotation tests turn Euler angles in degrees into quaternions with FromEuler, then judge the
 * result by turning the forward axis or by reading angles back through ToEuler. Angle results go
 * through one helper that allows 0.01 degrees per axis.
 */
#include <gtest/gtest.h>

#include "platform/math/math.h"

namespace {

using Engine::Vector3;

void ExpectAngles(Vector3 actual, Vector3 expected) {
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(std::abs(Engine::DeltaAngle(actual[i], expected[i])), 0.0f, 1e-2f) << "axis " << i;
}

TEST(MathTest, EulerAnglesRoundTripNormalisedToZeroTo360) {
  // Inputs may be negative or exceed a turn, but outputs lie in [0, 360): -90 + 360 = 270 and 725
  // - 2 * 360 = 5.
  const struct {
    const char* name;
    Vector3 in;
    Vector3 out;
  } cases[] = {
      {"identity", {0, 0, 0}, {0, 0, 0}},         {"yaw only", {0, 90, 0}, {0, 90, 0}},
      {"negative yaw", {0, -90, 0}, {0, 270, 0}}, {"pitch only", {30, 0, 0}, {30, 0, 0}},
      {"roll only", {0, 0, 45}, {0, 0, 45}},      {"all three", {10, 200, 30}, {10, 200, 30}},
      {"over a turn", {0, 725, 0}, {0, 5, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Vector3 e = Engine::ToEuler(Engine::FromEuler(c.in));
    ExpectAngles(e, c.out);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f);
      EXPECT_LT(e[i], 360.0f);
    }
  }
}

TEST(MathTest, YawIsAppliedLastAndTurnsForwardTowardsRight) {
  Vector3 f = Engine::FromEuler(0, 90, 0) * Engine::Axis::Forward;
  EXPECT_NEAR(f.x, 1.0f, 1e-5f);
  EXPECT_NEAR(f.z, 0.0f, 1e-5f);
  Vector3 look = Engine::LookRotation({1, 0, 0}) * Engine::Axis::Forward;
  EXPECT_NEAR(look.x, 1.0f, 1e-5f);
}

TEST(MathTest, LookRotationYKeepsPitchAndRollAndTakesTheYawOfTheDirection) {
  // Only the yaw is replaced: {15, 40, 5} facing -x becomes {15, 270, 5}. The direction's height
  // is ignored, so {0, 5, 1} still means yaw 0.
  const struct {
    const char* name;
    Vector3 root;
    Vector3 direction;
    Vector3 expected;
  } cases[] = {
      {"level root, right", {0, 0, 0}, {1, 0, 0}, {0, 90, 0}},
      {"level root, behind", {0, 0, 0}, {0, 0, -1}, {0, 180, 0}},
      {"direction with height keeps the root level", {0, 0, 0}, {0, 5, 1}, {0, 0, 0}},
      {"tilted root keeps its tilt", {15, 40, 5}, {-1, 0, 0}, {15, 270, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectAngles(
        Engine::ToEuler(Utils::QuaternionExtensions::LookRotationY(Engine::FromEuler(c.root), c.direction)),
        c.expected);
  }
}

TEST(MathTest, NlerpTakesTheShortArcAndStaysNormalised) {
  auto a = Engine::FromEuler(0, 10, 0);
  auto b = Engine::FromEuler(0, 350, 0);
  // -b is the same rotation as b with the opposite sign. The short arc from 350 to 10 degrees
  // passes through 0, the long one through 180.
  auto mid = Engine::Nlerp(a, -b, 0.5f);
  EXPECT_NEAR(glm::length(mid), 1.0f, 1e-5f);
  ExpectAngles(Engine::ToEuler(mid), {0, 0, 0});
}

TEST(MathTest, BoundsAndPlaneRaycast) {
  auto box = Engine::Bounds::FromMinMax({-1, 0, -1}, {1, 2, 1});
  EXPECT_TRUE(box.Contains({0, 1, 0}));
  EXPECT_FALSE(box.Contains({0, 3, 0}));
  box.Encapsulate({4, 0, 0});
  EXPECT_FLOAT_EQ(box.Max().x, 4.0f);
  Engine::Plane ground({0, 1, 0}, {0, 0, 0});
  float enter = 0;
  // The direction has length 2, yet `enter` is the distance 10 and not the factor 5.
  ASSERT_TRUE(ground.Raycast(Engine::Ray({0, 10, 0}, {0, -2, 0}), enter));
  EXPECT_FLOAT_EQ(enter, 10.0f);
  EXPECT_FALSE(ground.Raycast(Engine::Ray({0, 10, 0}, {0, 1, 0}), enter));
}

}  // namespace
