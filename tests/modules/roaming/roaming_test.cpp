/*
 * Plays out the life of roaming enemies on a flat walkable ground: following the player, hitting
 * in close combat, dying and being removed. Damage that uses up an enemy's health leads to its
 * death, and from there the ragdoll, the corpse time and the sinking follow. The shared AIConfig
 * instance supplies the timings, so a test that needs others replaces it before making its enemy.
 * A follower has its path as soon as it is made, so the player has to exist first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/core/player.h"
#include "modules/roaming/ai_config.h"
#include "modules/roaming/ai_follow_player.h"
#include "modules/roaming/close_combat_enemy.h"
#include "modules/roaming/enemy.h"
#include "modules/roaming/enemy_death_animation.h"
#include "modules/roaming/ragdoll.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_obstacle.h"
#include "platform/navigation/nav_surface.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "tests/support/engine_test.h"
#include "toolkit/damage/damageable.h"

namespace {

using Core::Damagables::Damageable;
using Core::Damagables::Team;
using Engine::Vector3;
using namespace Misc::Enemies;

constexpr float kStep = 0.02f;  // one physics step a frame

class RoamingTest : public Testing::EngineTest {
 protected:
  RoamingTest() {
    Configure(R"({"_corpseTime": 3})");
    Engine::GameObject& ground = world().CreateObject("Ground");
    // The slab is 1 thick, so its centre at -0.5 puts the walkable top at y = 0. The bounds of the
    // surface take half sizes: 20 for the slab's 40.
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<Engine::BoxCollider>(Vector3(40, 1, 40));
    ground.AddComponent<Engine::NavSurface>().SetArea(Engine::Bounds{{0, -0.5f, 0}, {20, 0.5f, 20}});
  }
  // Installs a new config object instead of changing the current one, so fields set by an earlier
  // call and not named in this JSON are not carried over.
  static void Configure(const char* json) {
    auto config = std::make_shared<Bramble::Enemies::AIConfig>();
    config->ReadFields(Engine::ParseJson(json, "test"));
    Bramble::Enemies::AIConfig::OverrideInstance(config);
  }

  /// The player: a damageable of 100 points with the Player component.
  Damageable& MakePlayer(Vector3 position) {
    Engine::GameObject& object = world().CreateObject("Player");
    object.transform().SetPosition(position);
    auto& damageable = object.AddComponent<Damageable>(Damageable::Settings{Team::Player, false, 100});
    object.AddComponent<Main::Game::Player>().SetDamageable(Engine::Ref<Damageable>(&damageable));
    return damageable;
  }
  /// An enemy floating at height 0.5 (no gravity), with a follower when `follow` is given.
  Enemy& MakeEnemy(Vector3 position, const AIFollowPlayer::Settings* follow = nullptr) {
    Engine::GameObject& object = world().CreateObject("Enemy");
    object.transform().SetPosition(position);
    object.AddComponent<Engine::SphereCollider>(0.4f);
    auto& body = object.AddComponent<Engine::Rigidbody>();
    body.SetUseGravity(false);
    // Keeps contacts from tipping the body over.
    body.SetConstraints(Engine::RigidbodyConstraints::FreezeRotation);
    object.AddComponent<Damageable>(Damageable::Settings{Team::Enemy, false, 30});
    auto& enemy = object.AddComponent<Enemy>();
    // The follower is added last, when the body, the damageable, the enemy and the agent are
    // already on the object.
    if (follow != nullptr) {
      object.AddComponent<Engine::NavAgent>();
      object.AddComponent<AIFollowPlayer>(*follow);
    }
    return enemy;
  }
  void Steps(int n) { RunFrames(n, kStep); }
};

TEST_F(RoamingTest, AnEnemyDiesOnceAndAnAutoDestroyFollowsAfterTheCorpseTime) {
  Enemy& enemy = MakeEnemy({0, 0.5f, 0});
  std::vector<DeathState> states;
  enemy.Dead.AddListener([&](DeathState s) { states.push_back(s); });
  ASSERT_EQ(Enemy::All().size(), 1u);
  // Exactly the 30 points MakeEnemy gives, so this one hit kills.
  enemy.Damagable()->DealDamage(30, Team::Player);
  EXPECT_EQ(states, std::vector<DeathState>{DeathState::Die});
  EXPECT_TRUE(enemy.IsDeadProgress());
  EXPECT_TRUE(Enemy::All().empty());
  EXPECT_FALSE(enemy.GetComponent<Engine::Collider>()->Enabled());
  EXPECT_EQ(enemy.Body()->Constraints(), Engine::RigidbodyConstraints::FreezeAll);
  // A second death has to be ignored, or listeners would hear Die twice.
  enemy.Death();
  EXPECT_EQ(states.size(), 1u);

  Enemy& second = MakeEnemy({2, 0.5f, 0});
  // The reference turns false once the object is destroyed, so it can be tested afterwards where a
  // plain reference would dangle.
  const Engine::Ref<Engine::GameObject> object(&second.gameObject());
  second.Dead.AddListener([&](DeathState s) { states.push_back(s); });
  second.Death(true);
  // The fixture's corpse time is 3 s: the object is still there after 2.9 s and gone after 3.1 s.
  RunFor(2.9f, kStep);
  EXPECT_TRUE(object);
  RunFor(0.2f, kStep);
  EXPECT_FALSE(object);
  // Both enemies report into the same list. The first died without auto-destroy and adds just its
  // Die, although more than the corpse time has passed for it too.
  EXPECT_EQ(states, (std::vector<DeathState>{DeathState::Die, DeathState::Die, DeathState::Destroy}));
}

TEST_F(RoamingTest, AFollowerWalksItsSpeedPerStepAtItsOwnHeightFromCornerToCorner) {
  MakePlayer({6, 0, 0});
  // The interval of 100 s between path calculations is far longer than the test, so the corners
  // stay the same throughout.
  const AIFollowPlayer::Settings settings{TargetType::Player, Team::Enemy, 2.0f, 100.0f, 0.1f};
  Enemy& enemy = MakeEnemy({0, 0.5f, 0}, &settings);
  auto& follower = *enemy.GetComponent<AIFollowPlayer>();
  ASSERT_GE(follower.Path().corners.size(), 2u);
  EXPECT_EQ(follower.Path().corners.back().y, 0.0f);  // on the surface, below the enemy
  Steps(1);
  const Vector3 start = enemy.Body()->Position();
  Steps(1);
  // Speed 2 times a step of 0.02 s gives 0.04 units.
  EXPECT_NEAR(glm::length(enemy.Body()->Position() - start), 0.04f, 1e-4f);
  EXPECT_NEAR(enemy.Body()->Position().y, 0.5f, 1e-5f);
  // It turns to face the player and stops at the path's end, within 0.1 of its last corner.
  EXPECT_NEAR(Engine::ToEuler(enemy.transform().Rotation()).y, 90.0f, 0.1f);
  // The 6 units take 3 s, or 150 steps, at this speed; 200 leave room for the stop.
  Steps(200);
  EXPECT_EQ(follower.IndexInPath(), follower.Path().corners.size());
  const Vector3 end = follower.Path().corners.back();
  // The corner is lifted to the enemy's height first, because the path runs along the ground 0.5
  // below it.
  EXPECT_LT(glm::length(Vector3(end.x, 0.5f, end.z) - enemy.Body()->Position()), 0.1f);
}

TEST_F(RoamingTest, AFollowerRecalculatesItsPathAroundABlockMovedIntoItsWay) {
  MakePlayer({8, 0, 0});
  const AIFollowPlayer::Settings settings{TargetType::Player, Team::Enemy, 3.0f, 0.5f, 0.1f};
  Enemy& enemy = MakeEnemy({-8, 0.5f, 0}, &settings);
  auto& follower = *enemy.GetComponent<AIFollowPlayer>();
  EXPECT_EQ(follower.Path().corners.size(), 2u);  // straight at first
  Steps(10);
  Engine::GameObject& block = world().CreateObject("Block");
  // Created at the edge of the ground, clear of the straight path, so that moving an existing
  // obstacle is what has to change the route.
  block.transform().SetPosition({0, 0.5f, 20});
  block.AddComponent<Engine::NavObstacle>(Vector3(2, 1, 8));
  block.transform().SetPosition({0, 0.5f, 0});  // slid into the way
  // Together with the 10 steps before, 0.7 s have passed, more than the 0.5 s between two path
  // calculations.
  Steps(25);
  ASSERT_GT(follower.Path().corners.size(), 2u);
  float widest = 0.0f;
  for (int i = 0; i < 300; ++i) {
    Steps(1);
    const Vector3 p = enemy.Body()->Position();
    widest = std::max(widest, std::abs(p.z));
    // The block is 2 by 8 around the origin, so its inside is |x| < 1 and |z| < 4. Checking after
    // each step catches a short cut that the end position would hide.
    ASSERT_FALSE(std::abs(p.x) < 1.0f && std::abs(p.z) < 4.0f) << "inside the block at step " << i;
  }
  EXPECT_GT(widest, 4.0f);
  // 300 steps at speed 3 cover 18 units, enough for the detour.
  EXPECT_LT(glm::length(enemy.Body()->Position() - Vector3(8, 0.5f, 0)), 0.5f);
}

// Of the settings, 10 is the damage, 0.5 the delay in seconds and 1.5 the reach. The player stands
// 1 away at first, then 3 away, then 1 away again from a dead enemy.
TEST_F(RoamingTest, AnAttackerHitsAtItsRhythmWithinReachAndNotWhenDead) {
  Damageable& player = MakePlayer({1, 0.5f, 0});
  Enemy& enemy = MakeEnemy({0, 0.5f, 0});
  std::vector<double> hits;
  enemy.OnAttack.AddListener([&] { hits.push_back(world().Clocks().Now()); });
  enemy.gameObject().AddComponent<CloseCombatEnemy>(
      CloseCombatEnemy::Settings{TargetType::Player, 10, 0.5f, 1.5f, {}});
  const double enabled = world().Clocks().Now();
  // Four hits fit even if each wait ends a frame late: 4 · 0.52 = 2.08 s. They take the player
  // from 100 to 60.
  RunFor(2.1f, kStep);
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(player.HP(), 60);
  // One delay after enabling, then every delay (each wait ends on the frame after its time is up).
  EXPECT_NEAR(hits[0] - enabled, 0.5, kStep + 1e-6);
  for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_NEAR(hits[i] - hits[i - 1], 0.5, kStep + 1e-6);
  player.transform().SetPosition({3, 0.5f, 0});  // out of reach
  RunFor(1.0f, kStep);
  EXPECT_EQ(player.HP(), 60);
  // The player is back within reach before the enemy is killed, so the missing hits are due to the
  // death and not to the distance.
  player.transform().SetPosition({1, 0.5f, 0});
  enemy.Damagable()->DealDamage(30, Team::Player);
  RunFor(1.0f, kStep);
  EXPECT_EQ(player.HP(), 60);
  EXPECT_EQ(hits.size(), 4u);
}

/// A ragdoll of four parts under one root; each part a body and a collider.
struct Doll {
  // These pointers own nothing; the world owns the objects, so they must not be used once the root
  // is destroyed.
  Misc::Physic::Ragdoll* ragdoll = nullptr;
  std::vector<Engine::Rigidbody*> bodies;
  std::vector<Engine::Collider*> colliders;
};

Doll MakeDoll(Engine::World& world, Engine::GameObject& root, float mass) {
  Doll doll;
  Misc::Physic::Ragdoll::Settings settings;
  settings.mass = mass;
  world.Construct([&] {
    for (int i = 0; i < 4; ++i) {
      Engine::GameObject& part = world.CreateObject("Part", &root.transform());
      // Puts the parts at x = -0.45, -0.15, 0.15 and 0.45. At a width of 0.25 they stay 0.05
      // apart, so they do not start out overlapping.
      part.transform().SetLocalPosition({0.3f * static_cast<float>(i) - 0.45f, 0.6f, 0});
      doll.colliders.push_back(&part.AddComponent<Engine::BoxCollider>(Vector3(0.25f)));
      doll.bodies.push_back(&part.AddComponent<Engine::Rigidbody>());
      settings.rbs.emplace_back(doll.bodies.back());
      settings.colliders.emplace_back(doll.colliders.back());
    }
    // The second part is the centre body, the one a death throws; the last test reads its velocity
    // through bodies[1].
    settings.centerBody = doll.bodies[1];
    doll.ragdoll = &root.AddComponent<Misc::Physic::Ragdoll>(settings);
  });
  return doll;
}

TEST_F(RoamingTest, ARagdollSharesItsMassAndReloadsItsBones) {
  Engine::GameObject& root = world().CreateObject("Doll");
  root.transform().SetPosition({0, 1, 0});
  Doll doll = MakeDoll(world(), root, 8.0f);
  // Inactive comes first so that the loop leaves the ragdoll active for the fall that follows.
  for (bool active : {false, true}) {
    SCOPED_TRACE(active ? "active" : "inactive");
    doll.ragdoll->SetIsRagdollActive(active);
    for (auto* body : doll.bodies) {
      // The mass of 8 is shared equally by four bodies, in both states.
      EXPECT_FLOAT_EQ(body->Mass(), 2.0f);
      EXPECT_EQ(body->IsKinematic(), !active);
    }
    for (auto* collider : doll.colliders) EXPECT_EQ(collider->Enabled(), active);
  }
  RunFor(1.0f, kStep);
  // The parts start at a world height of 1.6 and the root stays at 1, so a part lying on the
  // ground has a local height near -0.9.
  EXPECT_LT(doll.bodies[0]->transform().LocalPosition().y, 0.0f);  // fallen to the ground
  doll.ragdoll->Reload();
  EXPECT_FALSE(doll.ragdoll->IsRagdollActive());
  // Reload has to undo the fall exactly: the first part is back at the local position MakeDoll
  // gave it.
  EXPECT_EQ(doll.bodies[0]->transform().LocalPosition(), Vector3(-0.45f, 0.6f, 0));
}

TEST_F(RoamingTest, AKilledEnemyFallsLiesAsACorpseSinksAndIsDestroyed) {
  Configure(
      R"({"_corpseTime": 1, "_disposeYPoint": -2, "_disposeTimeInMilisecond": 500, "_minVelocity": 0.1})");
  Enemy& enemy = MakeEnemy({0, 0.5f, 0});
  Engine::GameObject& object = enemy.gameObject();
  Doll doll = MakeDoll(world(), object, 4.0f);
  Engine::GameObject& shadow = world().CreateObject("Shadow", &object.transform());
  auto& death = object.AddComponent<EnemyDeathAnimation>(
      EnemyDeathAnimation::Settings{Engine::Ref<Enemy>(&enemy),
                                    Engine::Ref<Engine::Collider>(object.GetComponent<Engine::Collider>()),
                                    {},
                                    Engine::Ref<Engine::GameObject>(&shadow)});
  const Engine::Ref<Engine::GameObject> alive(&object);
  // Set before the fatal hit, because the death that the hit causes passes this direction on as
  // the centre body's velocity.
  enemy.Damagable()->SetRagdollDir({0, 3, 2});
  enemy.Damagable()->DealDamage(30, Team::Player);
  EXPECT_TRUE(doll.ragdoll->IsRagdollActive());
  EXPECT_EQ(doll.bodies[1]->Velocity(), Vector3(0, 3, 2));
  EXPECT_FALSE(shadow.ActiveSelf());
  // Shorter than the corpse time of 1 s, so sinking must not have begun.
  RunFor(0.9f, kStep);
  EXPECT_TRUE(alive);
  EXPECT_FALSE(death.IsSinking());
  // The start of sinking is waited for instead of timed, since it also depends on the body slowing
  // down to the configured 0.1.
  ASSERT_TRUE(RunUntil([&] { return death.IsSinking(); }, 5.0f, kStep));
  // The ragdoll is off by now, so physics no longer moves the parts while the corpse is lowered.
  EXPECT_FALSE(doll.ragdoll->IsRagdollActive());
  EXPECT_LE(glm::length(doll.bodies[1]->Velocity()), 0.1f);
  // Sinking takes 500 ms: at 0.4 s the object is below the ground but still exists, and 0.2 s
  // later it is gone.
  RunFor(0.4f, kStep);
  EXPECT_TRUE(alive);
  EXPECT_LT(object.transform().Position().y, 0.0f);
  RunFor(0.2f, kStep);
  EXPECT_FALSE(alive);
}

}  // namespace
