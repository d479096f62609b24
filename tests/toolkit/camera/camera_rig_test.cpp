/*
 * Runs the camera rig and FollowTarget inside a real world, stepping frames and comparing the
 * positions and blended values that result. The rig tests build their objects through BuildRig and
 * then steer the switcher, manager or animator directly. Both fixtures hold game flags, because
 * pausing stops the rig and FollowTarget waits for a started level.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/camera/camera.h"
#include "tests/toolkit/toolkit_fixture.h"
#include "toolkit/camera/camera_manager.h"
#include "toolkit/camera/camera_parts.h"
#include "toolkit/camera/camera_state_switcher.h"
#include "toolkit/camera/follow_target.h"

namespace {

using namespace Toolkit::Cameras;

// Each call makes a separate state, so tests can tell states apart by pointer.
std::shared_ptr<FollowCameraState> MakeState(float smoothSpeed, Engine::Vector3 offset, float transitionTime,
                                             float fov = 70.0f) {
  auto state = std::make_shared<FollowCameraState>();
  state->smoothSpeed = smoothSpeed;
  state->offset = offset;
  state->transitionTime = transitionTime;
  state->fov = fov;
  return state;
}

class CameraRigTest : public Testing::EngineTest {
 protected:
  /// The rig: manager, switcher and mover on one object; the camera (holder, rotator) below it.
  void BuildRig(std::vector<std::shared_ptr<CameraState>> states) {
    world().Construct([&] {
      Engine::GameObject& rig = world().CreateObject("Rig");
      manager = &rig.AddComponent<CameraManager>();
      switcher = &rig.AddComponent<CameraStateSwitcher>();
      switcher->SetStates(std::move(states));
      rig.AddComponent<CameraMover>();
      Engine::GameObject& cameraObject = world().CreateObject("Camera", &rig.transform());
      camera = &cameraObject.AddComponent<Engine::Camera>();
      cameraObject.AddComponent<CameraHolder>().SetMain(camera);
      cameraObject.AddComponent<CameraRotator>();
      // Reset comes last, when the switcher, mover and camera parts are all in place.
      manager->Reset();
    });
  }

  // Can use world() in its initializer because the base fixture's constructor has already built
  // the world.
  Testing::GameFlagsFixture flags{world()};
  CameraManager* manager = nullptr;
  CameraStateSwitcher* switcher = nullptr;
  Engine::Camera* camera = nullptr;
};

TEST_F(CameraRigTest, NextAndPreviousWrapAroundTheStates) {
  auto a = MakeState(0.1f, {}, 0.0f), b = MakeState(0.2f, {}, 0.0f), c = MakeState(0.3f, {}, 0.0f);
  BuildRig({a, b, c});
  // No state is current until a frame has run, so this step has to come before the first check.
  RunFrames(1);
  EXPECT_EQ(switcher->State(), a.get()) << "the first frame changes to the first state";
  EXPECT_EQ(a->Controller(), switcher);

  switcher->SetNextState();
  switcher->SetNextState();
  switcher->SetNextState();
  EXPECT_EQ(switcher->State(), a.get()) << "next from the third is the first";
  switcher->SetPreviousState();
  EXPECT_EQ(switcher->State(), c.get()) << "previous from the first is the third";
}

// A blend lasts as long as the transition time of the state being entered: 0 seconds for `start`,
// 1 second for `wide`.
TEST_F(CameraRigTest, AStateChangeBlendsSpeedOffsetAndFieldOfView) {
  auto start = MakeState(0.2f, {0.0f, 10.0f, 0.0f}, 0.0f, 60.0f);
  auto wide = MakeState(0.6f, {0.0f, 20.0f, -8.0f}, 1.0f, 80.0f);
  BuildRig({start, wide});
  RunFrames(1);
  EXPECT_FLOAT_EQ(switcher->SmoothSpeed(), 0.2f) << "a transition time of 0 blends at once";

  switcher->SetNextState();
  // Half of the 1 second blend: speed goes from 0.2 to 0.4 on its way to 0.6, offset y from 10 to
  // 15, and offset z from 0 to -4. The tolerances allow for time advancing in whole frames.
  RunFor(0.5f);
  // Halfway: u = 0.5, w = u² × (3 − 2u) = 0.5.
  EXPECT_NEAR(switcher->SmoothSpeed(), 0.4f, 0.02f);
  EXPECT_NEAR(switcher->SmoothedOffset().y, 15.0f, 0.5f);
  EXPECT_NEAR(switcher->SmoothedOffset().z, -4.0f, 0.2f);

  // Brings the total to 1.1 seconds, past the end of the blend, so the speed must now equal the
  // target value.
  RunFor(0.6f);
  EXPECT_FLOAT_EQ(switcher->SmoothSpeed(), 0.6f);
  EXPECT_NEAR(camera->FieldOfView(), 80.0f, 1e-3f);
}

// The rig settles at target plus offset: (4, 0, 4) + (0, 10, -5) = (4, 10, -1).
TEST_F(CameraRigTest, TheRigFollowsItsTargetAndStandsStillWhilePaused) {
  BuildRig({MakeState(0.5f, {0.0f, 10.0f, -5.0f}, 0.0f)});
  Engine::GameObject& target = world().CreateObject("Target");
  target.transform().SetPosition({4.0f, 0.0f, 4.0f});
  manager->SetTarget(target.transform());
  RunFor(2.0f);
  const Engine::Vector3 settled = manager->transform().Position();
  EXPECT_NEAR(settled.x, 4.0f, 0.05f);
  EXPECT_NEAR(settled.y, 10.0f, 0.05f);
  EXPECT_NEAR(settled.z, -1.0f, 0.05f);

  flags.SetPaused(true);
  // Moved 10 units away during the pause, so a rig that still followed would clearly leave its
  // settled x.
  target.transform().SetPosition({-6.0f, 0.0f, 4.0f});
  RunFor(1.0f);
  EXPECT_NEAR(manager->transform().Position().x, settled.x, 1e-3f) << "paused: the states are not updated";
  flags.SetPaused(false);
  RunFor(2.0f);
  // After the pause the rig catches up with the place the target moved to meanwhile.
  EXPECT_NEAR(manager->transform().Position().x, -6.0f, 0.05f);
}

TEST_F(CameraRigTest, AFrozenSwitcherWaitsForTheCameraAnimationsEnd) {
  BuildRig({MakeState(1.0f, {}, 0.0f)});
  auto& animator = manager->gameObject().AddComponent<CameraAnimator>();
  int ended = 0;
  animator.Play(
      "Fly", [&] { ++ended; }, true);
  EXPECT_TRUE(switcher->IsFreezed());
  animator.EndAnimation();
  // The second call finds no animation to end, so the counter must stay at 1.
  animator.EndAnimation();
  EXPECT_EQ(ended, 1) << "the end action runs once";
  EXPECT_FALSE(switcher->IsFreezed());
}

class FollowTargetTest : public Testing::EngineTest {
 protected:
  Testing::GameFlagsFixture flags{world()};
};

TEST_F(FollowTargetTest, FollowsOnlyItsAxesMinusTheirOffsets) {
  auto& follower = world().CreateObject("Follower").AddComponent<FollowTarget>();
  follower.transform().SetPosition({1.0f, 8.0f, 0.0f});
  // Only z is followed, with the offset subtracted: 20 - 5 = 15. The target's x of 30 and y of -2
  // must leave the follower's 1 and 8 untouched.
  follower.moveType = MoveType::OnlyZ;
  follower.ZOffset = 5.0f;
  Engine::GameObject& target = world().CreateObject("Target");
  target.transform().SetPosition({30.0f, -2.0f, 20.0f});
  follower.SetTarget(&target);

  RunFor(0.5f);
  EXPECT_FLOAT_EQ(follower.transform().Position().z, 0.0f) << "inert while no level is played";

  flags.SetStarted(true);
  RunFor(3.0f);
  const Engine::Vector3 p = follower.transform().Position();
  EXPECT_NEAR(p.z, 15.0f, 0.05f) << "the target's z minus ZOffset";
  EXPECT_FLOAT_EQ(p.x, 1.0f) << "x kept";
  EXPECT_FLOAT_EQ(p.y, 8.0f) << "y kept";

  // 9 matches no move type, and Goal must throw instead of falling back to some axis.
  follower.moveType = static_cast<MoveType>(9);
  EXPECT_THROW(follower.Goal(target.transform().Position()), std::out_of_range);
}

}  // namespace
