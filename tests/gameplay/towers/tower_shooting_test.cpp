/*
 * Follows a tower through the stay of its target: entry, shots at a fixed interval, loss by death
 * or distance, the switch to another enemy, and the stop signal. Results are read from the
 * fixture's hit journal, timed by the world clock, and from the monitor's collider, which is on
 * while it searches and off while it tracks. An enemy that comes in during tracking therefore
 * causes no trigger entry and is considered only once the current target is lost. Positions are
 * set directly, so frames must run before a move takes effect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gameplay/towers/single_tower.h"
#include "gameplay/towers/target_monitor.h"
#include "gameplay/towers/tower_independent.h"
#include "platform/animation/animator.h"
#include "tests/gameplay/support/towers_scene.h"

namespace {

using Engine::Vector3;
using Quillon::Enemies::EnemyHandler;
using Quillon::Towers::TowerIndependent;
using Testing::kFrame;

class TowerShootingTest : public Testing::Towers::TowersTest {
 protected:
  static bool Searching(const TowerIndependent& tower) { return tower.Monitor()->Collider()->Enabled(); }
  /// Hits of `enemy` in the frames after time `since`.
  std::size_t HitsSince(const EnemyHandler& enemy, double since) const {
    // The comparison is strict, so a shot fired at the very moment `since` was taken is left out.
    std::size_t n = 0;
    for (const auto& hit : Hits(enemy)) n += hit.time > since ? 1 : 0;
    return n;
  }
  double Now() { return world().Clocks().Now(); }
};

TEST_F(TowerShootingTest, AnEnemyEnteringIsShotAtOnceAndThenEveryInterval) {
  TowerIndependent& tower = SpawnTower({0, 0, 0}, {.radius = 4.0f, .damage = 7});
  EXPECT_EQ(tower.Monitor()->Collider()->Radius(), 4.0f);
  EXPECT_EQ(tower.Scaler()->Visual()->transform().LocalScale(), Vector3(4, 1, 4))
      << "the range marker shows the radius";
  EnemyHandler& enemy = SpawnEnemy({10, 0, 0});
  RunFrames(5);
  EXPECT_TRUE(Hits(enemy).empty());
  EXPECT_TRUE(Searching(tower));

  const double entered = Now();
  Place(enemy, {2, 0, 0});
  // The entry is noticed only after a physics step, so the test waits for the first hit instead of
  // expecting it in the same frame.
  ASSERT_TRUE(RunUntil([&] { return !Hits(enemy).empty(); }, 0.2f));
  const Engine::Animator& animator = *tower.Gun()->Animator()->Animator();
  // The animator may already have used up the trigger and moved on to the state, so either one
  // proves the shot.
  EXPECT_TRUE(animator.IsTriggerSet("IsHit") || animator.IsInState("Shoot")) << "each shot fires \"IsHit\"";
  // Runs up to 1.6 s after the entry, less the time already spent waiting. Shots at 0, 0.5, 1.0
  // and 1.5 s fit in; a fifth at 2.0 s does not.
  RunFor(1.6f - static_cast<float>(Now() - entered));

  const auto& hits = Hits(enemy);
  ASSERT_EQ(hits.size(), 4u) << "at entry, then 0.5, 1.0 and 1.5 s later";
  EXPECT_LE(hits[0].time - entered, 3 * kFrame) << "the first shot comes with the entry";
  for (std::size_t i = 1; i < hits.size(); ++i) {
    SCOPED_TRACE(i);
    // Shots can fall only on frames, so an interval may be off by up to one frame.
    EXPECT_NEAR(hits[i].time - hits[i - 1].time, 0.5, kFrame + 1e-6);
  }
  for (const auto& hit : hits) EXPECT_EQ(hit.damage, 7);
  EXPECT_EQ(tower.CurrentEnemy(), &enemy);
  EXPECT_FALSE(Searching(tower)) << "the monitor does not search while it tracks";
}

TEST_F(TowerShootingTest, OnItsTargetsDeathTheTowerSwitchesToTheNearestLivingEnemyInRange) {
  TowerIndependent& tower = SpawnTower({0, 0, 0}, {.radius = 4.0f});
  EnemyHandler& first = SpawnEnemy({2, 0, 0});
  RunFrames(3);
  ASSERT_EQ(tower.CurrentEnemy(), &first);

  // These two come in while the monitor tracks: no trigger entry tells it of them.
  EnemyHandler& far = SpawnEnemy({0, 0, 3});
  EnemyHandler& near = SpawnEnemy({0, 0, -2});
  RunFrames(3);
  EXPECT_EQ(tower.CurrentEnemy(), &first);

  first.DealDamage(1000);
  // No frame runs between the damage and this check, so the switch has to happen inside the death
  // callback.
  EXPECT_EQ(tower.CurrentEnemy(), &near) << "switched at once, within the death";
  double since = Now();
  RunFor(1.2f);
  EXPECT_GE(HitsSince(near, since), 2u);
  EXPECT_EQ(HitsSince(far, since), 0u);

  near.DealDamage(1000);
  EXPECT_EQ(tower.CurrentEnemy(), &far);
  far.DealDamage(1000);
  EXPECT_EQ(tower.CurrentEnemy(), nullptr);
  EXPECT_TRUE(Searching(tower)) << "no living enemy left in range";

  // Spawned outside the radius and moved in later, so that the collider, now on again, gets a real
  // entry.
  EnemyHandler& late = SpawnEnemy({10, 0, 0});
  RunFrames(2);
  since = Now();
  Place(late, {-3, 0, 0});
  RunFrames(3);
  EXPECT_EQ(tower.CurrentEnemy(), &late) << "found by its trigger entry";
  RunFor(0.5f);
  EXPECT_GE(HitsSince(late, since), 1u);
}

TEST_F(TowerShootingTest, ATargetIsLostOnlyBeyondItsCapsuleRadiusAndTheThreshold) {
  // Radius 4 + capsule 0.5 + threshold 0.2: lost beyond 4.7 from the tower, even outside the sphere.
  const struct {
    const char* name;
    float distance;
    bool keptShooting;
  } cases[] = {{"walking along the edge inside the margin", 4.6f, true},
               {"walking beyond the margin", 4.8f, false}};
  float z = 0.0f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Vector3 at{0, 0, z};
    // Towers of earlier cases stay in the world. At 15 units apart, with a reach of 4.7, they
    // cannot take each other's enemies.
    z += 15.0f;
    TowerIndependent& tower = SpawnTower(at, {.radius = 4.0f});
    EnemyHandler& enemy = SpawnEnemy(at + Vector3{2, 0, 0});
    RunFrames(3);
    ASSERT_EQ(tower.CurrentEnemy(), &enemy);

    // The first 0.1 s is left out, because the tower may still hit the enemy before it notices the
    // loss.
    const double since = Now() + 0.1;
    for (int frame = 0; frame < 90; ++frame) {
      const float angle = 0.02f * static_cast<float>(frame);
      // The enemy walks an arc around the tower: it moves in each frame while its distance stays
      // the same, so only the distance decides the outcome.
      Place(enemy, at + c.distance * Vector3{std::cos(angle), 0, std::sin(angle)});
      RunFrames(1);
    }
    EXPECT_EQ(HitsSince(enemy, since) > 0, c.keptShooting);
    EXPECT_EQ(tower.Gun()->IsShooting(), c.keptShooting);
    EXPECT_EQ(Searching(tower), !c.keptShooting) << "a lost target sends the monitor back to searching";
  }
}

TEST_F(TowerShootingTest, TheDeathOfAnEnemyNoLongerAimedAtChangesNothing) {
  TowerIndependent& tower = SpawnTower({0, 0, 0}, {.radius = 4.0f});
  EnemyHandler& leaver = SpawnEnemy({2, 0, 0});
  RunFrames(3);
  EnemyHandler& second = SpawnEnemy({0, 0, 3});
  RunFrames(2);
  Place(leaver, {12, 0, 0});
  RunFrames(3);
  ASSERT_EQ(tower.CurrentEnemy(), &second) << "the loss found the other enemy in range";

  // At distance 1 this enemy is closer than the current target at 3. If the leaver's death set off
  // a new search, the tower would switch to it.
  EnemyHandler& nearer = SpawnEnemy({0, 0, -1});
  RunFrames(2);
  leaver.DealDamage(1000);
  EXPECT_EQ(tower.CurrentEnemy(), &second);
  const double since = Now();
  RunFor(1.0f);
  EXPECT_GE(HitsSince(second, since), 2u);
  EXPECT_EQ(HitsSince(nearer, since), 0u);
}

TEST_F(TowerShootingTest, TheGunTurnsItsYawTowardsTheTargetAndKeepsItsPitch) {
  TowerIndependent& tower = SpawnTower({0, 0, 0}, {.radius = 5.0f});
  Engine::Transform& head = tower.Gun()->RotateRoot()->transform();
  // The pitch is set before there is a target, so the check below can tell that aiming leaves it
  // alone. The target lies towards +x, which is a yaw of 90 degrees.
  head.SetRotation(Engine::FromEuler(10, 0, 0));
  SpawnEnemy({3, 0, 0});
  RunFor(1.0f);
  const Vector3 euler = head.EulerAngles();
  EXPECT_NEAR(euler.x, 10.0f, 0.5f);
  EXPECT_NEAR(euler.y, 90.0f, 0.5f);
  // Maps the roll to a value around zero, so that 359.9 reads as -0.1: 539.9 modulo 360 is 179.9,
  // less 180.
  EXPECT_NEAR(std::fmod(euler.z + 180.0f, 360.0f) - 180.0f, 0.0f, 0.5f);
}

TEST_F(TowerShootingTest, AfterTheStopShootingSignalNoShooterFiresAgain) {
  const struct {
    const char* name;
    bool base;
  } cases[] = {{"a tower", false}, {"the player base", true}};
  float z = 0.0f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Vector3 at{0, 0, z};
    z += 15.0f;
    std::vector<Quillon::Towers::SingleTower*> guns;
    if (c.base)
      guns = SpawnBase(at, {.radius = 4.0f}).Guns();
    else
      guns = {SpawnTower(at, {.radius = 4.0f}).Gun()};
    EnemyHandler& target = SpawnEnemy(at + Vector3{3, 0, 0});
    RunFrames(3);
    // In the second case this also shows that the signal does not last: the base is built after
    // the tower's stop was raised and still shoots.
    ASSERT_FALSE(Hits(target).empty());

    stopShooting->Raise();
    const double since = Now();
    // Three temptations follow: a new enemy enters, the old target leaves and returns, and each
    // gun is told directly to shoot.
    EnemyHandler& newcomer = SpawnEnemy(at + Vector3{20, 0, 0});
    RunFrames(2);
    Place(newcomer, at + Vector3{-2, 0, 0});
    Place(target, at + Vector3{20, 0, 0});
    RunFrames(2);
    Place(target, at + Vector3{0, 0, 2});
    for (auto* gun : guns) gun->StartShoot(newcomer);  // a disabled gun stays silent whoever asks
    RunFor(2.0f);
    EXPECT_EQ(HitsSince(target, since), 0u);
    EXPECT_EQ(HitsSince(newcomer, since), 0u);
  }
}

}  // namespace
