/*
 * Checks when the player base reports a lost level, that its guns share one target, and that a win
 * can still follow a loss. The base and the enemies counter report through the same levelFinish
 * signal, and the fixture appends each value to a list, so tests can compare both the number and
 * the order of outcomes. Enemies are moved into the base by position, and a few frames must run
 * before physics notices them.
 */
#include "gameplay/towers/player_base.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gameplay/enemies/enemies_counter.h"
#include "platform/shared/shared_value.h"
#include "tests/gameplay/support/towers_scene.h"

namespace {

using Engine::Vector3;
using Quillon::Enemies::EnemyHandler;
using Quillon::Towers::PlayerBase;

class PlayerBaseTest : public Testing::Towers::TowersTest {
 protected:
  PlayerBaseTest() {
    levelFinish->AddCallback([this](const bool& won) { results.push_back(won); });
  }
  /// The enemies counter of the level, following every enemy spawned so far.
  void StartCounting() {
    // Call this after the enemies have been spawned, since the counter takes over the list as it
    // stands.
    auto& counter = world().CreateObject("Counter").AddComponent<Quillon::Enemies::EnemiesCounter>();
    counter.SetEnemies(enemies);
    counter.SetEnemiesTotalCount(std::make_shared<Engine::SharedInt>());
    counter.SetEnemiesAliveCount(std::make_shared<Engine::SharedInt>());
    counter.SetLevelFinish(levelFinish);
    counter.Init();
  }
  static bool Ruined(const PlayerBase& base) {
    return base.BaseAnimator()->Animator()->GetBool("IsDestroyed");
  }

  std::vector<bool> results;
};

TEST_F(PlayerBaseTest, OnlyTheFirstLivingEnemyInsideLosesTheLevel) {
  PlayerBase& base = SpawnBase({0, 0, 0}, {.radius = 5.0f});
  EnemyHandler& body = SpawnEnemy({15, 0, 0});
  EnemyHandler& first = SpawnEnemy({15, 0, 5});
  EnemyHandler& second = SpawnEnemy({15, 0, -5});
  RunFrames(2);

  // The kill must come before the move: a living enemy placed this close would lose the level.
  body.DealDamage(1000);
  Place(body, {0, 0, 0.5f});
  RunFrames(3);
  EXPECT_TRUE(results.empty()) << "a dead body never counts";
  EXPECT_FALSE(base.IsDestroyed());
  EXPECT_FALSE(Ruined(base));

  Place(first, {0.5f, 0, 0});
  Place(second, {-0.5f, 0, 0});
  RunFrames(3);
  // Leaving and coming back gives the second enemy a fresh entry, which must not add another loss.
  Place(second, {15, 0, -5});
  RunFrames(2);
  Place(second, {0, 0, -0.5f});
  RunFrames(3);
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_TRUE(base.IsDestroyed());
  EXPECT_TRUE(Ruined(base));
}

TEST_F(PlayerBaseTest, EveryGunShootsTheSameTarget) {
  PlayerBase& base = SpawnBase({0, 0, 0}, {.radius = 5.0f, .damage = 4, .gunCount = 3});
  ASSERT_EQ(base.Guns().size(), 3u);
  EnemyHandler& enemy = SpawnEnemy({3, 0, 0});
  // With an interval of 0.5 s, rounds fall at about 0 and 0.5 s and the next only at 1.0 s, so 0.6
  // s holds two rounds of three guns.
  RunFor(0.6f);
  ASSERT_EQ(Hits(enemy).size(), 6u) << "three guns, twice each";
  for (const auto* gun : base.Guns()) EXPECT_EQ(gun->Enemy(), &enemy);
  EXPECT_EQ(base.CurrentEnemy(), &enemy);
}

TEST_F(PlayerBaseTest, ABaseHitFollowedByTheLastDeathReportsALossThenAWin) {
  SpawnBase({0, 0, 0}, {.radius = 5.0f});
  EnemyHandler& intruder = SpawnEnemy({15, 0, 0});
  EnemyHandler& straggler = SpawnEnemy({15, 0, 5});
  StartCounting();
  RunFrames(2);

  Place(intruder, {0, 0, 0});
  RunFrames(3);
  ASSERT_EQ(results, std::vector<bool>{false});
  // Silences the guns, so that the deaths below come from the DealDamage calls alone.
  stopShooting->Raise();

  intruder.DealDamage(1000);
  EXPECT_EQ(results, std::vector<bool>{false}) << "one enemy is still alive";
  straggler.DealDamage(1000);
  EXPECT_EQ(results, (std::vector<bool>{false, true}));
}

}  // namespace
