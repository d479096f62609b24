// The level's pools: what a level makes by the dozen is reused (damage numbers, shot streaks,
// bursts), and the enemies of one level serve the next.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "content/pools/level_pools.h"
#include "gameplay/enemies/damage_indicator.h"
#include "gameplay/enemies/enemies_spawner.h"
#include "gameplay/enemies/enemy_handler.h"
#include "gameplay/enemies/enemy_health.h"
#include "gameplay/enemies/enemy_health_bar.h"
#include "gameplay/towers/shot_tracer.h"
#include "platform/physics/rigidbody.h"
#include "tests/content/level_fixture.h"

namespace {

using Content::Pools::LevelPools;
using Quillon::Enemies::DamageIndicator;
using Quillon::Enemies::EnemyHandler;

// Plays configured levels with the bot and then counts the objects left in the world, hidden ones
// included, to show which are reused and which are made anew. A test builds a level, starts it and
// hands it to PlayCountingHits, which runs the frames and leaves the number of hits in a member
// the test checks afterwards. The fixture's list of finishes is shared by the levels of one test
// and ends the play loops, so it has to be cleared before a second level is played. A separate
// fixture at the end throws a dead enemy into a tree.
class LevelPoolsTest : public Testing::LevelTest {
 protected:
  template <class T>
  int AllOf() {
    // The `true` counts inactive objects too; without it FindObjectsOfType gives the active ones
    // only, and the difference between the two counts is what waits hidden.
    return static_cast<int>(world().FindObjectsOfType<T>(true).size());
  }
  /// Plays `seconds` with the bot (no grenade), counting the hits the enemies take.
  int PlayCountingHits(Content::Level::LevelContext& level, float seconds) {
    hits = 0;
    bool subscribed = false;
    Content::Autoplay::AutoplayBot bot(3, {.grenade = false});
    // A finish recorded earlier ends this loop before its first frame, so `finishes` must be empty
    // on entry.
    for (float t = 0.0f; t < seconds && finishes.empty(); t += Testing::kFrame) {
      // The listeners go on in the first pass that finds enemies, and once only: adding them every
      // frame would count one hit many times. Enemies that join the list after that pass are not
      // counted.
      if (!subscribed && level.Assets().enemies->Count() > 0) {
        for (const auto& enemy : level.Assets().enemies->ToArray())
          enemy->Health()->OnTookDamage().AddListener([this](int) { ++hits; });
        subscribed = true;
      }
      bot.BeforeFrame(world(), view);
      RunFrames(1);
    }
    return hits;
  }

  /// Hits taken since the last PlayCountingHits began (its listeners stay for the level's life).
  int hits = 0;
};

TEST_F(LevelPoolsTest, HitNumbersAndShotsAreReusedRatherThanMadeForEachHit) {
  Content::Level::LevelContext& level = Build(Configured(2));
  Start();
  PlayCountingHits(level, 14.0f);
  // More hits than the 24 numbers made in advance, so a count that is still 24 proves reuse: 31
  // hits would need at least 7 numbers to serve twice.
  ASSERT_GT(hits, 30) << "the towers shot";
  // The game makes 24 of each in advance: they served every hit and every shot.
  EXPECT_EQ(AllOf<DamageIndicator>(), 24);
  EXPECT_EQ(AllOf<Quillon::Towers::ShotTracer>(), 24);
  EXPECT_LT(static_cast<int>(world().FindObjectsOfType<DamageIndicator>().size()), AllOf<DamageIndicator>())
      << "the idle ones wait hidden";
  ExpectNoErrors();
}

TEST_F(LevelPoolsTest, WithoutPoolsEachHitMakesItsNumberAndEndsIt) {
  // Switched off before the level is built, so that nothing in this level is made with the pools
  // on.
  LevelPools::SetEnabled(false);
  Content::Level::LevelContext& level = Build(Configured(2));
  Start();
  PlayCountingHits(level, 8.0f);
  ASSERT_GT(hits, 10);
  RunFor(1.5f);
  // Equal counts mean that no number is inactive. One that is still showing adds to both sides and
  // cannot upset the comparison.
  EXPECT_EQ(AllOf<DamageIndicator>(), static_cast<int>(world().FindObjectsOfType<DamageIndicator>().size()))
      << "none is kept once its life is over";
}

TEST_F(LevelPoolsTest, TheEnemiesOfALevelServeTheNextOneAsNew) {
  Content::Level::LevelContext& first = Build(Configured(0));
  Start();
  PlayCountingHits(first, 9.0f);
  // The addresses serve only to recognise the enemies later; they are compared, never
  // dereferenced, after the first level is destroyed.
  std::set<const EnemyHandler*> before;
  int hurt = 0;
  for (const auto& enemy : first.Assets().enemies->ToArray()) {
    before.insert(enemy.Get());
    // Counts the enemies below full health. Without at least one, the full health found in the
    // second level would say nothing about a reset.
    hurt += enemy->Health()->HealthCount() < enemy->Health()->FullHealth() ? 1 : 0;
  }
  ASSERT_GT(hurt, 0) << "the first level's enemies were hit";

  // The game loop's restart: Clear, then the level is destroyed and built again.
  EventManager::Invoke(MainEnumEvent::Clear);
  world().Destroy(first.gameObject());
  RunFrames(1);
  // Build adds to the same list, and a result left from the first level would make Play return at
  // once without playing the second.
  finishes.clear();
  Content::Level::LevelContext& second = Build(Configured(0));
  Start();
  const Quillon::Enemies::EnemiesSpawner& spawner = *second.Parts().enemiesSpawner;
  const auto enemies = second.Assets().enemies->ToArray();
  ASSERT_EQ(enemies.size(), before.size());
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    const EnemyHandler& enemy = *enemies[i];
    SCOPED_TRACE(i);
    EXPECT_TRUE(before.contains(&enemy)) << "the same enemy, taken from the pool";
    EXPECT_FALSE(enemy.IsDead());
    EXPECT_EQ(enemy.Health()->HealthCount(), enemy.Health()->FullHealth());
    EXPECT_FALSE(enemy.HealthBar()->Root()->ActiveSelf());
    EXPECT_TRUE(enemy.Body()->IsKinematic());
    EXPECT_TRUE(enemy.gameObject().ActiveInHierarchy());
    EXPECT_EQ(enemy.transform().Parent(), &spawner.transform());
    // Enemies and spawn positions are matched by index, so a reused enemy must stand at the place
    // of its new slot, not merely at some free one.
    EXPECT_LT(glm::distance(enemy.transform().Position(), spawner.Positions()[i]), 1e-3f);
  }
  EXPECT_TRUE(Play({.grenade = false})) << "the second level plays to its end";
  ExpectNoErrors();
}

}  // namespace

namespace {

class LevelSceneryTest : public Testing::LevelTest {};

TEST_F(LevelSceneryTest, ABodyThrownIntoATreeShakesLeavesOutOfIt) {
  Content::Level::LevelContext& level = Build(Configured(2));
  Start();
  Engine::GameObject* tree = nullptr;
  world().ForEachObject([&](Engine::GameObject& o) {
    // The walk visits every object; the null check keeps the first plant found.
    if (tree == nullptr && o.Name() == "Plant") tree = &o;  // the meadow's plants are trees
  });
  ASSERT_NE(tree, nullptr);
  EnemyHandler& enemy = *level.Assets().enemies->ToArray().front();
  const Engine::Vector3 crown = tree->transform().Position() + Engine::Vector3{0.0f, 1.5f, 0.0f};
  // Beside the crown at the same height, 3 units along x. At the speed of 12 set below, the way
  // takes about 0.25 s, well within the 1 s limit.
  enemy.transform().SetPosition(crown + Engine::Vector3{3.0f, 0.0f, 0.0f});
  RunFrames(1);
  enemy.DealExplosiveDamage(1000, 0.0f, enemy.transform().Position(), 1.0f);  // dead: its body is thrown free
  enemy.Body()->SetUseGravity(false);
  // Set after the explosion so that this velocity replaces whatever the blast gave the body. With
  // gravity off it keeps its height and flies straight at the crown.
  enemy.Body()->SetVelocity({-12.0f, 0.0f, 0.0f});
  EXPECT_TRUE(RunUntil([&] { return world().Find("Leaves") != nullptr; }, 1.0f))
      << "the tree's trigger spawned leaves";
}

}  // namespace
