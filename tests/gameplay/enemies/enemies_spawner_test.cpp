/*
 * Checks the random placement of points inside bounds and the spawner that puts one enemy on each
 * point. The placement tests use seeded generators, so a second generator with the same seed can
 * predict the returned point and the number of draws. The spawner draws its points when it is
 * created; Spawn then refills the shared collection and raises the shared event. One table of
 * areas feeds both halves, so the bare function and the component answer to the same margin and
 * spacing rules.
 */
#include "gameplay/enemies/enemies_spawner.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "gameplay/enemies/bounds_extensions.h"
#include "gameplay/enemies/enemies_collection.h"
#include "platform/services/random.h"
#include "tests/gameplay/support/enemies_scene.h"

namespace {

using Engine::Bounds;
using Engine::Vector3;
using Quillon::Enemies::BoundsExtensions;
using Quillon::Enemies::EnemiesCollection;
using Quillon::Enemies::EnemiesSpawner;

struct SpawnCase {
  const char* name;
  // Centre, then half the size on each axis: {{0, 0, 0}, {10, 1, 10}} runs from −10 to 10 in x and
  // z.
  Bounds bounds;
  float radius;
  int count;
  bool roomy;  // the area holds `count` points `radius` apart with room to spare
};

// In the last case the margin of 1 leaves a square from −1 to 1, which cannot hold 20 points 1
// apart, so only the margin is checked there.
const SpawnCase kSpawnCases[] = {
    {"a few in a wide area", {{0, 0, 0}, {10, 1, 10}}, 1.0f, 8, true},
    {"an off-centre area", {{30, 2, -20}, {4, 0.5f, 6}}, 0.5f, 12, true},
    {"a narrow strip", {{0, 0, 0}, {1.2f, 1, 20}}, 1.0f, 6, true},
    {"too many for the area", {{0, 0, 0}, {2, 1, 2}}, 1.0f, 20, false},
};

// The margin applies to x and z only; y has to be exactly the bottom. For the off-centre area with
// r = 0.5, x lies in 26.5 to 33.5, z in −25.5 to −14.5, and y is 1.5.
void ExpectInside(const std::vector<Vector3>& points, const Bounds& b, float r) {
  for (const Vector3& p : points) {
    EXPECT_GE(p.x, b.Min().x + r);
    EXPECT_LE(p.x, b.Max().x - r);
    EXPECT_GE(p.z, b.Min().z + r);
    EXPECT_LE(p.z, b.Max().z - r);
    EXPECT_EQ(p.y, b.Min().y);
  }
}

void ExpectSpaced(const std::vector<Vector3>& points, float r) {
  for (std::size_t i = 0; i < points.size(); ++i)
    for (std::size_t j = i + 1; j < points.size(); ++j) EXPECT_GE(Engine::Distance(points[i], points[j]), r);
}

TEST(BoundsExtensionsTest, PointsKeepTheirMarginAndSpacingWhenTheyCan) {
  for (const auto& c : kSpawnCases) {
    SCOPED_TRACE(c.name);
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
      Engine::Random random(seed);
      // Grows with each result, since every new point is measured against the ones before it.
      std::vector<Vector3> used;
      for (int i = 0; i < c.count; ++i)
        used.push_back(BoundsExtensions::GetRandomPosition(c.bounds, used, c.radius, random));
      ASSERT_EQ(used.size(), static_cast<std::size_t>(c.count));
      ExpectInside(used, c.bounds, c.radius);
      if (c.roomy) ExpectSpaced(used, c.radius);
    }
  }
}

TEST(BoundsExtensionsTest, AtMostElevenCandidatesAreDrawn) {
  // Every candidate (x and z within 0.5 of the centre) is too close to the used centre: 11 draws, the
  // last one returned.
  const Bounds area{{0, 0, 0}, {2, 1, 2}};
  const std::vector<Vector3> used{{0, 0, 0}};
  Engine::Random random(7);
  Engine::Random replay(7);
  // Candidates lie on the bottom, y = −1, so even the farthest is √(0.5² + 0.5² + 1²) ≈ 1.22 from
  // the used centre, still under 1.5.
  const Vector3 got = BoundsExtensions::GetRandomPosition(area, used, 1.5f, random);
  Vector3 last{0.0f};
  // The `<=` gives one draw more than MaxAttemptCount: the first try plus the retries.
  for (int i = 0; i <= BoundsExtensions::MaxAttemptCount; ++i)
    last = BoundsExtensions::GenerateRandomPoint(area, 1.5f, replay);
  EXPECT_EQ(got, last);
  // Equal next numbers show that both generators were used equally often. Extra draws after the
  // returned point would slip past the check above but not this one.
  EXPECT_EQ(random.NextUInt(), replay.NextUInt());

  // With nothing used the first candidate is taken.
  Engine::Random first(9), firstReplay(9);
  EXPECT_EQ(BoundsExtensions::GetRandomPosition(area, {}, 0.5f, first),
            BoundsExtensions::GenerateRandomPoint(area, 0.5f, firstReplay));
}

class EnemiesSpawnerTest : public Testing::EnemiesTest {
 protected:
  EnemiesSpawner& Spawner(const SpawnCase& c, std::vector<Engine::Template> templates) {
    EnemiesSpawner* spawner = nullptr;
    world().Construct([&] {
      Engine::GameObject& object = world().CreateObject("Spawner");
      // The turn lets a test see that enemies take over the spawner's rotation; with no turn, a
      // forgotten rotation would go unnoticed.
      object.transform().SetRotation(Engine::FromEuler(0, 90, 0));
      spawner = &object.AddComponent<EnemiesSpawner>();
      spawner->SetBounds(c.bounds);
      spawner->SetRadius(c.radius);
      spawner->SetCount(c.count);
      spawner->SetTemplates(std::move(templates));
      spawner->SetEnemies(_enemies);
      spawner->SetEnemiesSpawnedEvent(_spawned);
    });
    return *spawner;
  }

  std::shared_ptr<EnemiesCollection> _enemies = std::make_shared<EnemiesCollection>();
  std::shared_ptr<Engine::SignalEvent<>> _spawned = std::make_shared<Engine::SignalEvent<>>();
};

TEST_F(EnemiesSpawnerTest, PointsAreDrawnOnCreationAndSpawnPlacesAnEnemyOnEach) {
  for (const auto& c : kSpawnCases) {
    SCOPED_TRACE(c.name);
    _enemies->Add(nullptr);  // whatever was there goes on creation
    EnemiesSpawner& spawner = Spawner(c, {Testing::EnemyTemplate()});
    EXPECT_EQ(_enemies->Count(), 0u);
    const auto points = spawner.Positions();
    ASSERT_EQ(points.size(), static_cast<std::size_t>(c.count));
    ExpectInside(points, c.bounds, c.radius);
    if (c.roomy) ExpectSpaced(points, c.radius);

    int raised = 0;
    // A fresh event for each case: the callback refers to this pass's `raised`, so an event kept
    // from an earlier pass would write to a variable that no longer exists.
    _spawned = std::make_shared<Engine::SignalEvent<>>();
    _spawned->AddCallback([&] { ++raised; });
    spawner.SetEnemiesSpawnedEvent(_spawned);
    // The second round has to replace the first round's entries: the count stays at the number of
    // points and does not double.
    for (int round = 0; round < 2; ++round) {
      spawner.Spawn();
      ASSERT_EQ(_enemies->Count(), points.size());
      for (std::size_t i = 0; i < points.size(); ++i) {
        const auto& enemy = (*_enemies)[i];
        ASSERT_TRUE(enemy);
        EXPECT_EQ(enemy->transform().Parent(), &spawner.transform());
        // World positions are compared. Under a parent turned by 90 degrees, a point used as a
        // local position would end up elsewhere.
        EXPECT_LT(Engine::Distance(enemy->transform().Position(), points[i]), 1e-4f);
        EXPECT_NEAR(Engine::AngleBetween(enemy->transform().Rotation(), spawner.transform().Rotation()), 0.0f,
                    0.01f);
      }
    }
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(spawner.Positions(), points);  // spawning again reuses the points
    world().Destroy(spawner.gameObject());
    RunFrames(1);
  }
}

TEST_F(EnemiesSpawnerTest, EachEnemyIsARandomOneOfTheTemplates) {
  auto named = [](const char* name) {
    return Engine::Template(name, [](Engine::GameObject& root) { Quillon::Enemies::BuildEnemy(root); });
  };
  // With 30 even picks from three templates, the chance that one is never picked is about 3 ·
  // (2/3)³⁰, or 1.6 in 100,000.
  EnemiesSpawner& spawner =
      Spawner({"", {{0, 0, 0}, {20, 1, 20}}, 1.0f, 30, true}, {named("Red"), named("Blue"), named("Green")});
  spawner.Spawn();
  std::set<std::string> used;
  for (const auto& enemy : *_enemies) used.insert(enemy->gameObject().Name());
  EXPECT_EQ(used.size(), 3u);
}

TEST_F(EnemiesSpawnerTest, MisconfiguredTemplatesAreRefused) {
  EnemiesSpawner& none = Spawner({"", {{0, 0, 0}, {5, 1, 5}}, 1.0f, 2, true}, {});
  EXPECT_THROW(none.Spawn(), std::logic_error);

  // This template builds an object without an enemy on it, so having a template is not enough for
  // Spawn.
  EnemiesSpawner& plain = Spawner({"", {{0, 0, 0}, {5, 1, 5}}, 1.0f, 2, true},
                                  {Engine::Template("Crate", [](Engine::GameObject&) {})});
  EXPECT_THROW(plain.Spawn(), std::logic_error);

  // No points needs no templates.
  EnemiesSpawner& empty = Spawner({"", {{0, 0, 0}, {5, 1, 5}}, 1.0f, 0, true}, {});
  int raised = 0;
  _spawned->AddCallback([&] { ++raised; });
  empty.Spawn();
  EXPECT_EQ(raised, 1);
}

}  // namespace
