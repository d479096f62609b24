/*
 * Checks how an enemy follows a list of points: reaching corners, walking and turning at given
 * rates, replacing a path, and stopping. SetPath takes the first step itself, before a frame runs,
 * so expected distances include one extra frame for each call. A point counts as reached inside a
 * radius whose square is ThresholdSqr, and after the last one the enemy stays where it is.
 */
#include "gameplay/enemies/enemy_movement.h"

#include <gtest/gtest.h>

#include <vector>

#include "gameplay/enemies/enemy_animator.h"
#include "platform/animation/animator.h"
#include "tests/gameplay/support/enemies_scene.h"

namespace {

using Engine::Vector3;
using Quillon::Enemies::EnemyHandler;

class EnemyMovementTest : public Testing::EnemiesTest {};

TEST_F(EnemyMovementTest, CloseCornersArePassedInOneFrame) {
  EnemyHandler& enemy = Testing::SpawnEnemy(world(), {0, 0, 0});
  RunFrames(1);
  // The first three points all lie within the reach radius: the enemy heads for the fourth at once.
  enemy.SetPath({{0, 0, 0}, {0.3f, 0, 0}, {0, 0, 0.5f}, {10, 0, 0}}, 3.0f);
  // No frame has run since SetPath, so this is the step taken inside the call: 3 units per second
  // for one frame, straight along x.
  const Vector3 p = enemy.transform().Position();
  EXPECT_NEAR(p.x, 3.0f * Testing::kFrame, 1e-4f);
  EXPECT_NEAR(p.z, 0.0f, 1e-5f);
}

TEST_F(EnemyMovementTest, TheEnemyWalksAtItsSpeedAndTurnsByAngularSpeed) {
  const struct {
    const char* name;
    float angularSpeed;
    // The factor is angularSpeed times the frame time, at most 1: 6 · 1/60 = 0.1, while 1000 ·
    // 1/60 is cut to 1.
    float expectedTurnAfterOneFrame;  // share of the way to facing +x (Nlerp factor)
  } cases[] = {
      {"no turning rate keeps its heading", 0.0f, 0.0f},
      {"a rate of 6/s turns a tenth per frame", 6.0f, 0.1f},
      {"a huge rate turns fully (factor clamped to 1)", 1000.0f, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Testing::UseEnemiesConfig({.angularSpeed = c.angularSpeed});
    EnemyHandler& enemy = Testing::SpawnEnemy(world(), {0, 0, 0});
    RunFrames(1);
    enemy.SetPath({{20, 0, 0}}, 2.0f);
    const Engine::Quaternion facingX = Engine::LookRotation({1, 0, 0});
    const Engine::Quaternion expected =
        Engine::Nlerp(Engine::kIdentity, facingX, c.expectedTurnAfterOneFrame);
    EXPECT_NEAR(Engine::AngleBetween(enemy.transform().Rotation(), expected), 0.0f, 0.05f);

    RunFor(1.0f);
    // One second of walking plus the step made by SetPath: 2 · (1 + 1/60) ≈ 2.03.
    EXPECT_NEAR(enemy.transform().Position().x, 2.0f * (1.0f + Testing::kFrame), 0.05f);
    world().Destroy(enemy.gameObject());
    RunFrames(1);
  }
}

TEST_F(EnemyMovementTest, StandingOnAPointThatCountsAsUnreachedMovesNothing) {
  // With no reach radius the enemy stays on its point for good: a zero direction moves and turns
  // nothing (and never becomes a non-finite move).
  EnemyHandler& enemy = Testing::SpawnEnemy(world(), {1, 0, 1});
  enemy.transform().SetRotation(Engine::FromEuler(0, 40, 0));
  RunFrames(1);
  // A squared distance of 0 is not less than 0, so even an enemy exactly on the point has not
  // reached it.
  enemy.Movement()->SetThresholdSqr(0.0f);
  enemy.SetPath({{1, 0, 1}}, 2.0f);
  RunFrames(10);
  EXPECT_TRUE(enemy.Movement()->IsFollowingPath());
  EXPECT_EQ(enemy.transform().Position(), Vector3(1, 0, 1));
  EXPECT_NEAR(Engine::AngleBetween(enemy.transform().Rotation(), Engine::FromEuler(0, 40, 0)), 0.0f, 0.01f);
  ExpectNoErrors();
}

TEST_F(EnemyMovementTest, AnEnemyReachingTheLastPointStopsThereAndKeepsRunning) {
  EnemyHandler& enemy = Testing::SpawnEnemy(world(), {0, 0, 0});
  RunFrames(1);
  enemy.SetPath({{0, 0, 2}, {2, 0, 2}}, 4.0f);
  // The corners add up to about 4 units, or 1 s at this speed; the 5 s limit only keeps a failure
  // from running on.
  ASSERT_TRUE(RunUntil([&] { return !enemy.Movement()->IsFollowingPath(); }, 5.0f));

  const Vector3 end = enemy.transform().Position();
  // The enemy stops as soon as it is within reach and is not moved onto the point, so the distance
  // is compared with the radius.
  EXPECT_LT(glm::length2(end - Vector3(2, 0, 2)), enemy.Movement()->ThresholdSqr());
  RunFor(1.0f);
  EXPECT_EQ(enemy.transform().Position(), end);
  // Arriving is not the same as Stop(false) or death: the running animation goes on and the agent
  // stays enabled.
  EXPECT_TRUE(enemy.Animator()->Animator()->GetBool("IsRun"));
  EXPECT_TRUE(enemy.Movement()->Agent()->Enabled());
  ExpectNoErrors();
}

TEST_F(EnemyMovementTest, AnotherPathReplacesTheOneBeingFollowed) {
  EnemyHandler& enemy = Testing::SpawnEnemy(world(), {0, 0, 0});
  RunFrames(1);
  enemy.SetPath({{0, 0, 20}}, 2.0f);
  enemy.SetPath({{0, 0, 20}}, 2.0f);
  RunFor(1.0f);
  // Both calls make a first step, hence two extra frames: 2 · (1 + 2/60) ≈ 2.07. If both paths
  // were followed at once, z would be near 4.
  EXPECT_NEAR(enemy.transform().Position().z, 2.0f * (1.0f + 2 * Testing::kFrame), 0.05f);
}

TEST_F(EnemyMovementTest, StopEndsTheWalkAndSetsTheAgentFlag) {
  for (bool agentEnabled : {false, true}) {
    SCOPED_TRACE(agentEnabled);
    EnemyHandler& enemy = Testing::SpawnEnemy(world(), {0, 0, 0});
    RunFrames(1);
    enemy.SetPath({{0, 0, 20}}, 2.0f);
    RunFrames(10);
    // The argument decides only whether the agent stays enabled; the walk ends either way.
    enemy.Movement()->Stop(agentEnabled);
    const Vector3 stopped = enemy.transform().Position();
    RunFrames(10);
    EXPECT_EQ(enemy.transform().Position(), stopped);
    EXPECT_EQ(enemy.Movement()->Agent()->Enabled(), agentEnabled);
    world().Destroy(enemy.gameObject());
  }
}

}  // namespace
