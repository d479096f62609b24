/*
 * Runs a trajectory prediction in a world that already holds live bodies and checks that it leaves
 * no trace on them. The ghost ball really hits a resting one, so contacts are raised and a body is
 * moved during the run; states saved before it are then compared with the states after it. The spy
 * reactor tells contacts that are delivered from collisions that are handled. A second test checks
 * that a run refused for want of a template leaves automatic stepping on.
 */
#include "modules/trajectory/physic/physic_calculation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "modules/trajectory/physic/physic_calculated_body.h"
#include "tests/modules/trajectory/trajectory_fixture.h"

namespace {

using Engine::Rigidbody;
using Engine::Vector3;
using Misc::Trajectory::Physic::PhysicCalculatedBody;
using Misc::Trajectory::Physic::PhysicCalculation;
using Misc::Trajectory::Physic::PhysicReact;

/// A reactor that counts the collisions it handles, and a spy of every contact callback.
class CountingReact : public PhysicReact {
 public:
  int handled = 0;
  std::vector<std::string> contacts;
  void HandleCollision(const Engine::Collision&) override { ++handled; }

 protected:
  void OnCollisionEnter(const Engine::Collision& c) override {
    PhysicReact::OnCollisionEnter(c);
    contacts.push_back("enter " + c.gameObject->Name());
  }
  void OnCollisionExit(const Engine::Collision& c) override {
    contacts.push_back("exit " + c.gameObject->Name());
  }
};

class Marker : public Engine::Component {};

class PhysicCalculationTest : public Testing::TrajectoryTest {
 protected:
  PhysicCalculationTest() { Configure(R"({"_simulationFramesCount": 60})"); }

  Rigidbody& Ball(const char* name, Vector3 position) {
    Engine::GameObject& object = world().CreateObject(name);
    object.transform().SetPosition(position);
    object.AddComponent<Engine::SphereCollider>(0.5f);
    return object.AddComponent<Rigidbody>();
  }
};

TEST_F(PhysicCalculationTest, AfterARunEveryBodyIsAsItWasAndTheRunEndsForReactorsAtTheFrameEnd) {
  Ground();
  // The top face is at 0.25 + 0.25 = 0.5, so a ball of radius 0.5 rests on it with its centre at
  // 1.0, the height Resting starts from.
  Block("Pedestal", {2, 0.25f, 0}, {0.6f, 0.5f, 0.6f});
  Rigidbody& resting = Ball("Resting", {2, 1.0f, 0});
  Rigidbody& rolling = Ball("Rolling", {-4, 0.5f, 3});
  // Stands clear of the pedestal, whose side is at z = 0.3 while this ball reaches in to z = 0.7.
  // Like Rolling it gets no PhysicCalculatedBody, so the run must also restore bodies without one.
  Rigidbody& unregistered = Ball("Unregistered", {2, 0.5f, 1.2f});
  auto& react = resting.gameObject().AddComponent<CountingReact>();
  auto& hidden = resting.gameObject().AddComponent<Marker>();
  auto& participant = resting.gameObject().AddComponent<PhysicCalculatedBody>(
      std::vector<Engine::Ref<Engine::Component>>{Engine::Ref<Engine::Component>(&hidden)},
      std::vector<Engine::Ref<PhysicReact>>{Engine::Ref<PhysicReact>(&react)});
  int ended = 0;
  participant.OnEndSimulate.AddListener([&] { ++ended; });
  RunFor(3.0f, Testing::kPhysicsFrame);
  // The later comparison of the sleeping flag covers a body woken and put back to sleep only if
  // this one sleeps now.
  ASSERT_TRUE(resting.IsSleeping());
  rolling.SetVelocity({1, 0, 0});
  // A spin of 2 on a radius of 0.5 gives a surface speed of 1, equal to the velocity, so the ball
  // rolls without slipping.
  rolling.SetAngularVelocity({0, 0, -2});
  RunFrames(1, Testing::kPhysicsFrame);
  react.contacts.clear();
  react.handled = 0;

  std::vector<Rigidbody*> bodies{&resting, &rolling, &unregistered};
  std::vector<Engine::BodyState> before;
  for (Rigidbody* b : bodies) before.push_back(b->SaveState());
  // The ghost, thrown from beside the resting ball into it, knocks it off its pedestal.
  PhysicCalculation physic(Misc::Trajectory::TrajectoryConfig::Instance(), world());
  const auto& result = physic.ShowTrajectory(BallTemplate(0.5f), {0, 1.1f, 0}, {12, 0.5f, 0}, Vector3(0));
  // Both radii are 0.5, so the balls meet with the ghost near x = 1; the path has to go on beyond
  // that.
  EXPECT_GT(result.Points.back().x, 1.0f);
  EXPECT_FALSE(result.SecondCollisionPointIndex.has_value());
  EXPECT_EQ(react.handled, 0);
  // The run's own contacts are delivered during the run.
  EXPECT_NE(std::find(react.contacts.begin(), react.contacts.end(), "exit Pedestal"), react.contacts.end());

  for (std::size_t i = 0; i < bodies.size(); ++i) {
    SCOPED_TRACE(bodies[i]->gameObject().Name());
    const Engine::BodyState now = bodies[i]->SaveState();
    EXPECT_EQ(now.position, before[i].position);
    EXPECT_EQ(now.rotation, before[i].rotation);
    EXPECT_EQ(now.velocity, before[i].velocity);
    EXPECT_EQ(now.angularVelocity, before[i].angularVelocity);
    EXPECT_EQ(now.sleeping, before[i].sleeping);
  }
  // Just the three balls are left, so the ghost's body is gone from the world again.
  EXPECT_EQ(physics().BodyCount(), 3u);
  EXPECT_TRUE(physics().AutoSimulation());
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(hidden.Enabled());
  EXPECT_TRUE(react.isSimulationEnabled);  // until the end of this frame
  react.contacts.clear();
  RunFrames(1, Testing::kPhysicsFrame);
  EXPECT_FALSE(react.isSimulationEnabled);
  // The steps after the run report what they would have reported without it: nothing new.
  RunFor(1.0f, Testing::kPhysicsFrame);
  EXPECT_TRUE(react.contacts.empty()) << react.contacts.front();
  EXPECT_EQ(react.handled, 0);
  EXPECT_TRUE(resting.IsSleeping());
  EXPECT_EQ(resting.Position(), before[0].position);
}

TEST_F(PhysicCalculationTest, ARunWithoutTemplateFails) {
  PhysicCalculation physic(Misc::Trajectory::TrajectoryConfig::Instance(), world());
  EXPECT_THROW(physic.ShowTrajectory(Engine::Template(), Vector3(0), Vector3(0), Vector3(0)),
               std::invalid_argument);
  EXPECT_TRUE(physics().AutoSimulation());
}

}  // namespace
