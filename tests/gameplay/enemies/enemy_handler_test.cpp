/*
 * Checks the enemy as a whole: how one hit passes through health, bar, indicator, animator,
 * movement and body. Damage enters through DealDamage or DealExplosiveDamage; while the enemy
 * lives, a hit lowers its health, updates the bar and shows a number. The killing hit also hides
 * the bar, stops the walk and sets the animator flag before OnDeath is raised, and later hits no
 * longer count. Other tests follow what comes after death: the pose falling and sinking, a
 * revival, or a blast throwing the body.
 */
#include "gameplay/enemies/enemy_handler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include <string>
#include <vector>

#include "gameplay/enemies/damage_indicator.h"
#include "gameplay/enemies/death_pose.h"
#include "gameplay/enemies/enemy_animator.h"
#include "gameplay/enemies/enemy_health.h"
#include "gameplay/enemies/enemy_health_bar.h"
#include "platform/animation/animator.h"
#include "platform/camera/camera.h"
#include "platform/physics/rigidbody.h"
#include "platform/rendering/text_mesh.h"
#include "platform/ui/image.h"
#include "tests/gameplay/support/enemies_scene.h"

namespace {

using Engine::Vector3;
using Quillon::Enemies::DamageIndicator;
using Quillon::Enemies::EnemyHandler;

/// Counts the colliders entering the trigger on its object.
class TriggerProbe : public Engine::Component {
 public:
  int entered = 0;

 protected:
  void OnTriggerEnter(Engine::Collider& other) override {
    // Only colliders on an object with an enemy count, so ground or other scenery cannot raise the
    // number.
    if (other.GetComponent<EnemyHandler>() != nullptr) ++entered;
  }
};

class EnemyHandlerTest : public Testing::EnemiesTest {
 protected:
  EnemyHandler& Enemy(Vector3 at = {0, 0, 0}) {
    // The indicator template is passed in here because an enemy spawned without one shows no
    // numbers.
    return Testing::SpawnEnemy(world(), at, {.damageIndicator = Testing::DamageIndicatorTemplate()});
  }
  std::vector<std::string> IndicatorTexts() {
    std::vector<std::string> texts;
    for (DamageIndicator* d : world().FindObjectsOfType<DamageIndicator>())
      texts.push_back(d->CountText()->Text());
    return texts;
  }
  static bool BarShown(const EnemyHandler& e) { return e.HealthBar()->Root()->ActiveSelf(); }
  static bool AnimatorBool(const EnemyHandler& e, const char* name) {
    return e.Animator()->Animator()->GetBool(name);
  }
};

TEST_F(EnemyHandlerTest, HitsShowTheirDamageUntilTheEnemyDies) {
  const struct {
    const char* name;
    std::vector<int> hits;
    std::vector<std::string> shown;
    int health;
    int deaths;
  } cases[] = {
      {"a light hit", {2}, {"2"}, 1, 0},
      {"an overkill shows the full damage", {5}, {"5"}, 0, 1},
      {"an exact kill", {1, 2}, {"1", "2"}, 0, 1},
      {"hits on the dead show nothing", {5, 4, 1}, {"5"}, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world also removes the indicators of the previous case, which IndicatorTexts would
    // otherwise find.
    RestartWorld();
    Testing::UseEnemiesConfig({.health = 3});
    Testing::BuildEnemiesGround(world());
    EnemyHandler& enemy = Enemy();
    int deaths = 0;
    enemy.OnDeath().AddListener([&deaths] { ++deaths; });

    // No frame runs between the hits, so no indicator has had time to fade away before the texts
    // are read.
    for (int hit : c.hits) enemy.DealDamage(hit);

    EXPECT_EQ(IndicatorTexts(), c.shown);
    // Health stops at 0: a hit of 5 on 3 leaves 0, not −2, while the indicator still says 5.
    EXPECT_EQ(enemy.Health()->HealthCount(), c.health);
    EXPECT_EQ(enemy.IsDead(), c.deaths > 0);
    EXPECT_EQ(deaths, c.deaths);
  }
}

TEST_F(EnemyHandlerTest, DeathStopsEverythingBeforeOnDeathIsRaised) {
  EnemyHandler& enemy = Enemy();
  enemy.SetPath({{0, 0, 0}, {0, 0, 30}}, 2.0f);
  RunFrames(5);
  // A light hit first, so that the bar is visible; otherwise "bar hidden" would hold without death
  // doing anything.
  enemy.DealDamage(1);
  ASSERT_TRUE(BarShown(enemy));

  std::vector<std::string> seen;
  // Records what is already true at the moment the event is raised. The list follows the order of
  // these checks, not the order in which the parts were stopped.
  enemy.OnDeath().AddListener([&] {
    if (!BarShown(enemy)) seen.push_back("bar hidden");
    if (!enemy.Movement()->IsFollowingPath() && !enemy.Movement()->Agent()->Enabled())
      seen.push_back("stopped");
    if (AnimatorBool(enemy, "IsDead")) seen.push_back("IsDead");
    if (enemy.IsDead()) seen.push_back("dead");
  });
  enemy.DealDamage(10);
  EXPECT_EQ(seen, (std::vector<std::string>{"bar hidden", "stopped", "IsDead", "dead"}));

  // The body stays where it fell and does not walk on; its bar stays hidden.
  const Vector3 fell = enemy.transform().Position();
  RunFor(1.0f);
  EXPECT_EQ(enemy.transform().Position(), fell);
  EXPECT_FALSE(BarShown(enemy));
  EXPECT_FALSE(enemy.gameObject().IsDestroyRequested());
  // A dead enemy does not get up when the column sets off late.
  enemy.SetPath({{0, 0, 0}, {0, 0, 30}}, 2.0f);
  EXPECT_FALSE(enemy.Movement()->IsFollowingPath());
  ExpectNoErrors();
}

TEST_F(EnemyHandlerTest, ADeadEnemyFallsLiesSinksAndGoesAndARevivedOneStandsAgain) {
  using Phase = Quillon::Enemies::DeathPose::Phase;
  EnemyHandler& enemy = Enemy();
  auto* death = enemy.GetComponent<Quillon::Enemies::DeathPose>();
  ASSERT_NE(death, nullptr);
  Engine::GameObject& pose = enemy.transform().Find("Pose")->gameObject();
  // The y part of the pose's up direction: 1 when upright, 0 when flat on the ground.
  auto upness = [&] { return glm::dot(pose.transform().Up(), Vector3{0, 1, 0}); };
  RunFrames(3);
  EXPECT_EQ(death->CurrentPhase(), Phase::Standing);
  EXPECT_NEAR(upness(), 1.0f, 1e-4f);

  enemy.DealDamage(1000);
  RunFor(0.2f);
  EXPECT_EQ(death->CurrentPhase(), Phase::Falling);
  EXPECT_LT(upness(), 1.0f) << "it is tipping over";
  // Now 0.8 s after the death, which has to be enough for the fall to end.
  RunFor(0.6f);
  EXPECT_EQ(death->CurrentPhase(), Phase::Lying);
  EXPECT_NEAR(upness(), 0.0f, 1e-3f) << "it lies on the ground";
  EXPECT_TRUE(pose.ActiveSelf());
  // Waits for the phase instead of a fixed time, so the test does not depend on how long lying and
  // sinking take.
  ASSERT_TRUE(RunUntil([&] { return death->CurrentPhase() == Phase::Gone; }, 5.0f));
  EXPECT_FALSE(pose.ActiveSelf()) << "the body is removed from sight";
  EXPECT_LT(pose.transform().LocalPosition().y, 0.0f) << "after sinking";

  // Reviving has to undo the phase, the tilt and the hidden pose together.
  enemy.Revive();
  RunFrames(1);
  EXPECT_EQ(death->CurrentPhase(), Phase::Standing);
  EXPECT_TRUE(pose.ActiveSelf());
  EXPECT_NEAR(upness(), 1.0f, 1e-4f);
  ExpectNoErrors();
}

TEST_F(EnemyHandlerTest, TheBarShowsFromTheFirstHitUntilDeath) {
  Testing::UseEnemiesConfig({.health = 4});
  EnemyHandler& enemy = Enemy();
  EXPECT_FALSE(BarShown(enemy));
  RunFrames(3);
  EXPECT_FALSE(BarShown(enemy));

  enemy.DealDamage(1);
  EXPECT_TRUE(BarShown(enemy));
  // One point off four leaves 3 / 4; the next hit of 2 leaves 1 / 4.
  EXPECT_FLOAT_EQ(enemy.HealthBar()->Slider()->FillAmount(), 0.75f);
  enemy.DealDamage(2);
  EXPECT_FLOAT_EQ(enemy.HealthBar()->Slider()->FillAmount(), 0.25f);

  enemy.DealDamage(3);
  EXPECT_FALSE(BarShown(enemy));
  EXPECT_FLOAT_EQ(enemy.HealthBar()->Slider()->FillAmount(), 0.25f);  // the killing hit no longer reaches it
}

TEST_F(EnemyHandlerTest, TheBarFillIsClampedAndZeroWithoutMaxHealth) {
  const struct {
    int maxHp;
    int current;
    float fill;
  } cases[] = {{4, 2, 0.5f}, {4, 9, 1.0f}, {4, -1, 0.0f}, {0, 3, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.maxHp << " " << c.current);
    Testing::UseEnemiesConfig({.health = c.maxHp});
    EnemyHandler& enemy = Enemy();
    // Calling the bar directly allows values that damage would not produce, such as 9 of 4 or −1.
    // With a maximum of 0 the fill has to be 0, not the result of a division by zero.
    enemy.HealthBar()->HealthChanged(c.current);
    EXPECT_TRUE(BarShown(enemy));
    EXPECT_FLOAT_EQ(enemy.HealthBar()->Slider()->FillAmount(), c.fill);
  }
}

TEST_F(EnemyHandlerTest, AToughKindStartsWithScaledHealthAndItsBarMeasuresAgainstIt) {
  Testing::UseEnemiesConfig({.health = 10});
  EnemyHandler& tough = Testing::SpawnEnemy(world(), {0, 0, 0}, {.healthScale = 1.25f});
  EXPECT_EQ(tough.Health()->HealthCount(), 13) << "12.5 rounds to the nearest";
  EXPECT_EQ(tough.HealthBar()->MaxHp(), 13);
  // Damage given to the health part directly still reaches the bar: 13 − 10 leaves 3 of 13.
  tough.Health()->DealDamage(10);
  EXPECT_FALSE(tough.Health()->IsDead()) << "a hit that kills the plain kind";
  EXPECT_FLOAT_EQ(tough.HealthBar()->Slider()->FillAmount(), 3.0f / 13.0f);

  // NaN needs its own case: every ordered comparison with it is false, so a plain `scale <= 0`
  // test would let it through.
  for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(tough.Health()->SetHealthScale(bad), std::invalid_argument);
  }
}

TEST_F(EnemyHandlerTest, AShownBarFacesTheMainCameraWhicheverWayItsEnemyTurns) {
  auto& cameraObject = world().CreateObject("Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.transform().SetPositionAndRotation({0, 20, -10}, Engine::FromEuler(60.0f, 0.0f, 0.0f));
  cameraObject.AddComponent<Engine::Camera>();
  EnemyHandler& enemy = Enemy();
  // The bar hangs on the enemy, so without a correction of its own it would turn by these 90
  // degrees too.
  enemy.transform().SetRotation(Engine::FromEuler(0.0f, 90.0f, 0.0f));
  enemy.HealthBar()->HealthChanged(1);
  RunFrames(1);
  const Engine::Quaternion bar = enemy.HealthBar()->Root()->transform().Rotation();
  // A quaternion and its negative are the same rotation, so the dot product may be 1 or −1; hence
  // the absolute value.
  EXPECT_NEAR(std::abs(glm::dot(bar, cameraObject.transform().Rotation())), 1.0f, 1e-4f);
}

TEST_F(EnemyHandlerTest, OnlyAKillingBlastThrowsTheBody) {
  const struct {
    const char* name;
    int earlierHit;
    int blastDamage;
    bool thrown;
  } cases[] = {
      {"a survivor is not pushed", 0, 2, false},
      {"a killing blast throws the body", 0, 3, true},
      {"a blast throws a body killed before", 3, 1, true},
  };
  // With 3 health, a blast of 2 leaves 1 and the enemy lives, while a blast of 3 kills. In the
  // last case a plain hit kills first and the blast finds a body.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RestartWorld();
    Testing::UseEnemiesConfig({.health = 3});
    Testing::BuildEnemiesGround(world());
    // Standing at x = 1 beside a blast at x = 0 gives the push a known direction, towards +x.
    EnemyHandler& enemy = Enemy({1, 0, 0});
    RunFrames(2);
    if (c.earlierHit > 0) enemy.DealDamage(c.earlierHit);

    // The blast centre above the enemy's middle: only a push from 2 units below it lifts the body.
    enemy.DealExplosiveDamage(c.blastDamage, 400.0f, {0, 2.5f, 0}, 3.0f);
    RunFrames(3);

    EXPECT_EQ(enemy.Body()->UseGravity(), c.thrown);
    const Vector3 p = enemy.transform().Position();
    if (c.thrown) {
      EXPECT_GT(p.x, 1.05f);
      EXPECT_GT(p.y, 0.05f);
      EXPECT_GT(enemy.Body()->Velocity().y, 0.0f);
    } else {
      // Compared exactly: a survivor may not move at all, not even by a small push.
      EXPECT_EQ(p, Vector3(1, 0, 0));
    }
  }
}

TEST_F(EnemyHandlerTest, TheBlastForceComesFromBelowTheEpicenterWithAWiderReach) {
  // An enemy 11 units from the point 2 below the epicentre: inside radius + 10, outside the radius.
  Testing::UseEnemiesConfig({.health = 1});
  EnemyHandler& enemy = Enemy({0, 0, 10});
  RunFrames(2);
  // The damage does not depend on the radius: 10 units away with a radius of 2, the enemy still
  // loses its last point, without which it would not be thrown.
  enemy.DealExplosiveDamage(1, 400.0f, {0, 0, 0}, 2.0f);
  RunFrames(2);
  EXPECT_GT(enemy.transform().Position().z, 10.0f);
  EXPECT_GT(enemy.transform().Position().y, 0.0f);
}

TEST_F(EnemyHandlerTest, AnIndicatorAppearsNearTheEnemyRisesFadesAndGoes) {
  EnemyHandler& enemy = Enemy({5, 0, 5});
  enemy.DealDamage(1);
  auto indicators = world().FindObjectsOfType<DamageIndicator>();
  ASSERT_EQ(indicators.size(), 1u);
  // The reference turns false once the indicator is destroyed, so it can still be asked after the
  // object has gone.
  Engine::Ref<DamageIndicator> indicator(indicators[0]);
  // Without a parent the number does not follow the enemy's movement or rotation.
  EXPECT_EQ(indicator->transform().Parent(), nullptr);
  const Vector3 start = indicator->transform().Position();
  EXPECT_LE(Engine::Distance(start, Vector3(5, 1, 5)), 1.0f);

  RunFor(0.5f);
  ASSERT_TRUE(indicator);
  EXPECT_GT(indicator->transform().Position().y, start.y);
  EXPECT_LT(indicator->CountText()->Color().a, 1.0f);

  // Together 1.1 s after the hit, by when the indicator has to have removed itself.
  RunFor(0.6f);
  EXPECT_FALSE(indicator);
}

TEST_F(EnemyHandlerTest, PartsAreReachableAndTheColliderRadiusIsTheCapsules) {
  EnemyHandler& enemy = Testing::SpawnEnemy(world(), {0, 0, 0}, {.colliderRadius = 0.7f});
  EXPECT_FLOAT_EQ(enemy.ColliderRadius(), 0.7f);
  EXPECT_FALSE(enemy.IsDead());
  EXPECT_FALSE(enemy.Body()->UseGravity());
  EXPECT_FALSE(AnimatorBool(enemy, "IsRun"));
  enemy.SetPath({{0, 0, 5}}, 1.0f);
  EXPECT_TRUE(AnimatorBool(enemy, "IsRun"));
  // A walking enemy meets trigger volumes (the base's, the towers').
  auto& zone = world().CreateObject("Zone");
  zone.transform().SetPosition({0, 0.5f, 3});
  // The sphere covers z from 2.5 to 3.5. Walking from 0 to 5 at 1 unit per second, the enemy
  // passes through it once within the 6 s.
  zone.AddComponent<Engine::SphereCollider>(0.5f).SetIsTrigger(true);
  auto& probe = zone.AddComponent<TriggerProbe>();
  RunFor(6.0f);
  EXPECT_EQ(probe.entered, 1);
  // A hit without an indicator template shows nothing and still counts.
  enemy.DealDamage(1);
  EXPECT_TRUE(world().FindObjectsOfType<DamageIndicator>().empty());
  EXPECT_EQ(enemy.Health()->HealthCount(), 2);
}

}  // namespace
