/*
 * Checks how a column of enemies is set walking: the speed each one gets and the moment it falls
 * back to the common speed. Enemies stand on the negative z axis and the path starts at the
 * origin, so an enemy's distance is simply −z. Tests fill the shared collection through Column,
 * build the component through Starter, and StartMoving then reads both the collection and the
 * path.
 */
#include "gameplay/enemies/enemies_start.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gameplay/enemies/enemies_collection.h"
#include "tests/gameplay/support/enemies_scene.h"

namespace {

using Engine::Vector3;
using Quillon::Enemies::EnemiesCollection;
using Quillon::Enemies::EnemiesStart;
using Quillon::Enemies::EnemyHandler;

class EnemiesStartTest : public Testing::EnemiesTest {
 protected:
  /// Enemies on the −z axis at `distances` from the path's start (the origin), in list order.
  std::vector<EnemyHandler*> Column(const std::vector<float>& distances) {
    std::vector<EnemyHandler*> enemies;
    for (float d : distances) {
      enemies.push_back(&Testing::SpawnEnemy(world(), {0.0f, 0.0f, -d}));
      _enemies->Add(enemies.back());
    }
    return enemies;
  }
  EnemiesStart& Starter(std::vector<Vector3> path = {{0, 0, 0}, {0, 0, 20}, {0, 0, 40}}) {
    auto& start = world().CreateObject("Start").AddComponent<EnemiesStart>();
    start.SetEnemies(_enemies);
    start.SetPath(Testing::MakeEnemiesPath(path));
    return start;
  }
  std::size_t DelayedActions(const EnemyHandler& enemy) { return world().Routines().Count(&enemy); }

  std::shared_ptr<EnemiesCollection> _enemies = std::make_shared<EnemiesCollection>();
};

TEST_F(EnemiesStartTest, SpeedsAndDelaysFollowTheColumnRule) {
  // The nearest enemy walks at v and arrives after distance / v; each later one is due g / v after
  // the one before, and gets the speed that brings it there on time. With v = 2, g = 1 and
  // distances 2, 4, 8, arrivals are 1, 1.5 and 2 s, so the speeds are 2, 4 / 1.5 and 8 / 2. The
  // arrival time is also the delay.
  struct Expect {
    float speed;  // given at the start
    float delay;  // 0: no delayed action
  };
  const struct {
    const char* name;
    float v, g;
    std::vector<float> distances;  // list order
    std::vector<Expect> expected;  // in list order
  } cases[] = {
      {"one enemy walks at MovementSpeed", 2, 1, {4}, {{2, 0}}},
      {"the second arrives a gap after the first", 2, 1, {3, 5}, {{2, 0}, {2.5f, 2.0f}}},
      {"list order does not matter, distance does", 2, 1, {5, 3}, {{2.5f, 2.0f}, {2, 0}}},
      {"a far enemy hurries to catch up", 2, 1, {0.1f, 10}, {{2, 0}, {10 / 0.55f, 0.55f}}},
      {"three in a row", 2, 1, {2, 4, 8}, {{2, 0}, {4 / 1.5f, 1.5f}, {8 / 2.0f, 2.0f}}},
      // Guards: the agent refuses non-finite speeds.
      {"no gap behind one standing on the start: no delay, no hurry", 2, 0, {0, 4}, {{2, 0}, {2, 0}}},
      {"those standing on the start wait their turn", 2, 1, {0, 0, 0}, {{2, 0}, {0, 0.5f}, {0, 1.0f}}},
      {"a column that cannot walk stays put", 0, 1, {1, 2}, {{0, 0}, {0, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RestartWorld();
    // The collection belongs to the fixture and outlives the restart, so it would still list the
    // previous case's enemies.
    _enemies->Clear();
    Testing::UseEnemiesConfig({.movementSpeed = c.v, .startGapDistance = c.g});
    Testing::BuildEnemiesGround(world());
    RunFrames(1);
    auto enemies = Column(c.distances);
    Starter().StartMoving();

    for (std::size_t i = 0; i < enemies.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(Testing::WalkingSpeed(*enemies[i]), c.expected[i].speed, 1e-4f);
      EXPECT_EQ(DelayedActions(*enemies[i]), c.expected[i].delay > 0 ? 1u : 0u);
    }
    // Each delayed enemy falls back to MovementSpeed exactly at its delay.
    float elapsed = 0.0f;
    std::vector<Expect> pending(c.expected.begin(), c.expected.end());
    // Three seconds go past the longest delay in the table, 2 s, so the speed is also checked
    // after the switch.
    while (elapsed < 3.0f) {
      RunFrames(1);
      elapsed += Testing::kFrame;
      for (std::size_t i = 0; i < enemies.size(); ++i) {
        if (pending[i].delay <= 0) continue;
        SCOPED_TRACE(i);
        const float expected = elapsed + 1e-4f < pending[i].delay ? pending[i].speed : c.v;
        // Frames within one and a half frames of the switch are skipped, since summed frame times
        // may put it on either side.
        if (std::fabs(elapsed - pending[i].delay) > 1.5f * Testing::kFrame) {
          EXPECT_NEAR(Testing::WalkingSpeed(*enemies[i]), expected, 1e-4f) << "at " << elapsed;
        }
      }
    }
  }
}

TEST_F(EnemiesStartTest, EveryoneSetsOffInTheSameFrameAlongACopyOfThePath) {
  auto enemies = Column({3, 5});
  auto& start = Starter({{0, 0, 0}, {0, 0, 20}});
  start.StartMoving();
  start.Path()->Add({100, 0, 100});  // the path growing later changes nothing

  EXPECT_EQ(start.StartPoint(), Vector3(0, 0, 0));
  // The array keeps two points although the path now has three.
  EXPECT_EQ(start.PathArray().size(), 2u);
  for (EnemyHandler* e : enemies) EXPECT_TRUE(e->Movement()->IsFollowingPath());
  // The second walks at 2.5 towards the start: after 1 s it is 2.5 units nearer.
  RunFor(1.0f);
  EXPECT_NEAR(enemies[1]->transform().Position().z, -2.5f, 0.1f);
  // The nearer enemy goes from −3 at 2 units per second. The tolerance covers a step of one frame,
  // about 0.04 at the faster speed.
  EXPECT_NEAR(enemies[0]->transform().Position().z, -1.0f, 0.1f);
}

TEST_F(EnemiesStartTest, NothingHappensWithoutEnemiesOrPath) {
  auto& empty = Starter();
  empty.StartMoving();
  // The path has three points here, so an empty array shows that StartMoving returned before
  // copying it.
  EXPECT_TRUE(empty.PathArray().empty());

  auto enemies = Column({3});
  auto& pathless = Starter({});
  pathless.StartMoving();
  EXPECT_FALSE(enemies[0]->Movement()->IsFollowingPath());
  ExpectNoErrors();
}

}  // namespace
