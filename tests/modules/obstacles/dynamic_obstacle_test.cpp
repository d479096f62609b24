/*
 * Drives obstacles through physics steps of fixed length and checks the value, position or
 * rotation they reach. In auto mode an obstacle turns time and speed into a value between 0 and 1,
 * by ping-pong or repeat, and its movement kind turns that value into a pose for the kinematic
 * body. A step sets the value first and advances the time afterwards, so the value after n steps
 * belongs to (n - 1) · 0.02 s.
 */
#include "modules/obstacles/dynamic_obstacle.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "modules/obstacles/obstacle_multiply_speed.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::Vector3;
using namespace Misc::Entities::DynamicObstacles;

/// One frame is one physics step of 0.02 s.
constexpr float kStep = 0.02f;

class DynamicObstacleTest : public Testing::EngineTest {
 protected:
  // The body field is overwritten on each call, so it refers to the obstacle made last.
  DynamicObstacle& Obstacle(Vector3 position, DynamicObstacle::Settings settings, bool kinematic = true) {
    Engine::GameObject& object = world().CreateObject("Obstacle");
    object.transform().SetPosition(position);
    object.AddComponent<Engine::BoxCollider>(Vector3(1.0f));
    body = &object.AddComponent<Engine::Rigidbody>();
    body->SetIsKinematic(kinematic);
    return object.AddComponent<DynamicObstacle>(*body, std::move(settings));
  }
  void Steps(int n) { RunFrames(n, kStep); }

  Engine::Rigidbody* body = nullptr;
};

// At speed 1, step 76 is 1.5 s in, where ping-pong is back down to 0.5. At speed 0.5, step 102
// reaches 1.01, which repeat wraps to 0.01; step 101 would lie right on the wrap, where rounding
// could give either end.
TEST_F(DynamicObstacleTest, TheCyclesRiseAndFallAtTheirSpeed) {
  struct Case {
    const char* name;
    AutoModeLoopType loop;
    float speed;
    std::vector<std::pair<int, float>> valueAtStep;  // after n steps, the value the last step set
  };
  const Case cases[] = {
      {"ping-pong, speed 1",
       AutoModeLoopType::PingPong,
       1.0f,
       {{1, 0.0f}, {26, 0.5f}, {51, 1.0f}, {76, 0.5f}, {101, 0.0f}}},
      {"repeat, speed 0.5",
       AutoModeLoopType::Repeat,
       0.5f,
       {{1, 0.0f}, {51, 0.5f}, {100, 0.99f}, {102, 0.01f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& obstacle = Obstacle(
        {0, 0, 0}, {std::make_shared<Moving>(Vector3(0), Vector3(1, 0, 0)), c.speed, true, c.loop, false});
    int done = 0;
    for (auto [step, value] : c.valueAtStep) {
      // The table counts steps from the start, so just the difference is run: 25 steps to get from
      // 1 to 26.
      Steps(step - done);
      done = step;
      EXPECT_NEAR(obstacle.Value(), value, 1e-4f) << "after step " << step;
    }
    world().DestroyImmediate(obstacle.gameObject());
  }
}

// The ends lie 1 to either side of the authored x of 5, so the block stands halfway and its cycle
// begins at 0.5 instead of 0.
TEST_F(DynamicObstacleTest, ABlockAuthoredHalfwayStartsWhereItStandsAndKeepsItsCycleOverALongRun) {
  auto& obstacle = Obstacle({5, 1, 0}, {std::make_shared<Moving>(Vector3(-1, 0, 0), Vector3(1, 0, 0)), 1.0f});
  Steps(1);
  EXPECT_FLOAT_EQ(obstacle.Value(), 0.5f);
  EXPECT_EQ(body->Position(), Vector3(5, 1, 0));
  std::vector<Vector3> firstCycle;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    firstCycle.push_back(body->Position());
  }
  EXPECT_NEAR(firstCycle[24].x, 6.0f, 1e-4f);  // half a second later: at the far end
  EXPECT_NEAR(firstCycle[74].x, 4.0f, 1e-4f);  // a second after that at the near end

  Steps(10'000 - 100);  // 200 s later, the same phase
  // The sum includes the very first step, hence 10'001. Time is one step ahead of the value last
  // set.
  EXPECT_DOUBLE_EQ(obstacle.Time(), 0.5 + 10'001 * static_cast<double>(kStep));
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    ASSERT_NEAR(body->Position().x, firstCycle[i].x, 1e-4f) << "step " << i;
    ASSERT_EQ(body->Position().y, 1.0f);
  }
}

// Without a distance between the ends there is no fraction to derive a start from; the body has to
// stay exactly where it was authored and not shift by the ends' offset of 1.
TEST_F(DynamicObstacleTest, EqualEndsNeverMoveTheBody) {
  Obstacle({2, 0, 3}, {std::make_shared<Moving>(Vector3(1, 0, 0), Vector3(1, 0, 0)), 1.0f});
  Steps(80);
  EXPECT_EQ(body->Position(), Vector3(2, 0, 3));
}

TEST_F(DynamicObstacleTest, ABladeAtAQuarterIsTurnedNinetyDegreesFromItsAuthoredRotation) {
  auto& obstacle = Obstacle({0, 0, 0}, {std::make_shared<Rotating>(Vector3(0, 1, 0)), 0.0f, false});
  const Engine::Quaternion authored = Engine::FromEuler(0, 30, 0);
  // Set before the first SetValue, so that the turn is measured from it: a quarter is 90 degrees,
  // and 30 + 90 gives the 120 checked at the end.
  body->SetRotation(authored);
  obstacle.SetValue(0.25f);
  EXPECT_TRUE(log().Contains(Engine::LogLevel::Warning,
                             "этот тип передвижение не умеет начинать движение с стартовой позиции"));
  EXPECT_FLOAT_EQ(obstacle.Value(), 0.25f);
  Steps(1);
  EXPECT_NEAR(Engine::AngleBetween(body->Rotation(), authored * Engine::FromEuler(0, 90, 0)), 0.0f, 0.05f);
  EXPECT_NEAR(Engine::ToEuler(body->Rotation()).y, 120.0f, 0.05f);
}

TEST_F(DynamicObstacleTest, AMissingKindFailsAndADynamicBodyIsMadeKinematic) {
  auto& empty = Obstacle({0, 0, 0}, {nullptr, 1.0f});
  EXPECT_THROW(
      {
        try {
          empty.SetValue(0.5f);
        } catch (const std::logic_error& error) {
          EXPECT_STREQ(error.what(), "тип передвижения не задан");
          // Rethrown so that EXPECT_THROW still sees the exception after its text has been
          // checked.
          throw;
        }
      },
      std::logic_error);
  auto& dynamicBody =
      Obstacle({0, 3, 0}, {std::make_shared<Moving>(Vector3(0), Vector3(0, 0, 1)), 1.0f}, false);
  dynamicBody.SetValue(0.0f);
  EXPECT_TRUE(body->IsKinematic());
  EXPECT_TRUE(log().Contains(Engine::LogLevel::Warning, "Динамическим препядствиям запрещено иметь физику"));
}

TEST_F(DynamicObstacleTest, TheSpeedCurveScalesTheSpeedAndGivesItBackWhenDisabled) {
  auto& obstacle = Obstacle({0, 0, 0}, {std::make_shared<Moving>(Vector3(0), Vector3(1, 0, 0)), 2.0f, true,
                                        AutoModeLoopType::PingPong, false});
  auto& multiply =
      obstacle.gameObject().AddComponent<ObstacleMultiplySpeed>(Engine::AnimationCurve::Linear(0, 1, 1, 0));
  // The curve falls from 1 to 0 within a second, so at 0.5 s it halves the speed of 2 to 1.
  Steps(26);  // 26 steps along the curve, the last one at 0.5 s
  EXPECT_FLOAT_EQ(multiply.StartSpeed(), 2.0f);
  EXPECT_NEAR(obstacle.Speed(), 1.0f, 1e-4f);
  // Disabling has to put the starting speed back, or the obstacle would go on at the scaled speed.
  multiply.SetEnabled(false);
  EXPECT_FLOAT_EQ(obstacle.Speed(), 2.0f);
}

}  // namespace
