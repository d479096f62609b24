/*
 * Runs paths, agents and obstacles on a small walkable ground and compares them with distances
 * worked out from its geometry. The fixture builds the ground and a central box; tests move that
 * box or add further obstacles and then query the surface, the navigation system or an agent.
 * Obstacle changes have to show in the very next query, without a frame in between, while steering
 * towards a destination needs frames to run. With a radius of 0.5, agent centres stay within 9.5
 * of the middle on x and z, and 2.5 from the middle of the unturned box.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_obstacle.h"
#include "platform/navigation/nav_surface.h"
#include "platform/navigation/navigation_system.h"
#include "platform/rendering/renderer.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const char* what = "") {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " axis " << i;
}

/// Ground of 20 × 20 at height 0 (a plane renderer scaled by 2, the surface's area taken from it) with
/// the default agent radius of 0.5, and a 4 × 1 × 4 box standing at the centre.
class NavigationTest : public Testing::EngineTest {
 protected:
  // The box is 1 high and centred at y = 0.5, so it stands exactly on the ground. Tests keep the
  // pointers to surface and box in order to change them later.
  NavigationTest() {
    auto& ground = world().CreateObject("Ground");
    ground.transform().SetLocalScale({2, 1, 2});
    ground.AddComponent<Engine::ShapeRenderer>(Engine::PrimitiveShape::Plane);
    surface = &ground.AddComponent<Engine::NavSurface>();
    box = &MakeObstacle({0, 0.5f, 0}, 0);
  }

  Engine::NavObstacle& MakeObstacle(Vector3 position, float yaw, Vector3 size = {4, 1, 4}) {
    auto& object = world().CreateObject("Obstacle");
    object.transform().SetPositionAndRotation(position, Engine::FromEuler(0, yaw, 0));
    return object.AddComponent<Engine::NavObstacle>(size);
  }

  Engine::NavAgent& MakeAgent(Vector3 position) {
    auto& object = world().CreateObject("Agent");
    object.transform().SetPosition(position);
    return object.AddComponent<Engine::NavAgent>();
  }

  /// How far `p` lies outside the obstacle's box on x/z (negative inside).
  static float Clearance(const Engine::NavObstacle& o, Vector3 p) {
    // Undoing the obstacle's rotation makes the box axis-aligned, so half its size can be
    // subtracted per axis. The object's scale and the obstacle's own centre offset do not enter,
    // so this suits unscaled obstacles whose centre is at the object.
    Vector3 local = glm::inverse(o.transform().Rotation()) * (p - o.transform().Position());
    float dx = std::abs(local.x) - o.Size().x * 0.5f;
    float dz = std::abs(local.z) - o.Size().z * 0.5f;
    // Inside, the larger of the two negative values belongs to the nearest face. Outside, negative
    // parts count as 0: for the 4 × 4 box, local (3, 0) gives 1, and local (5, 6) gives dx = 3, dz
    // = 4 and so 5.
    if (dx <= 0 && dz <= 0) return std::max(dx, dz);
    return std::sqrt(std::max(dx, 0.0f) * std::max(dx, 0.0f) + std::max(dz, 0.0f) * std::max(dz, 0.0f));
  }

  /// The smallest clearance along the path's segments.
  static float PathClearance(const Engine::NavObstacle& o, const Engine::NavPath& path) {
    // A path with fewer than two corners has no segments and returns this start value, which would
    // pass a "greater than" check. Callers therefore assert the number of corners first.
    float least = 1e9f;
    for (std::size_t i = 1; i < path.corners.size(); ++i)
      for (int s = 0; s <= 200; ++s)
        least = std::min(least, Clearance(o, glm::mix(path.corners[i - 1], path.corners[i], s / 200.0f)));
    return least;
  }

  Engine::NavSurface* surface = nullptr;
  Engine::NavObstacle* box = nullptr;
};

TEST_F(NavigationTest, PathsGoAroundObstaclesByShortCornersAndEndAtTheTarget) {
  // The first length goes from (-6, 0) to the grown corner (-2.5, 2.5), along the face for 5, and
  // down again: 2 * 4.30 + 5 = 13.60. Turned by 45 degrees, the box has a single corner in the
  // way, 2.5 * sqrt(2) = 3.54 from the middle, which gives 13.93.
  const struct {
    const char* name;
    float yaw;
    Vector3 from;
    Vector3 to;
    float shortest;  // length of the shortest way around the box grown by the agent radius
    std::size_t maxCorners;
  } cases[] = {
      {"straight through the box", 0, {-6, 0, 0}, {6, 0, 0}, 2 * std::sqrt(3.5f * 3.5f + 2.5f * 2.5f) + 5, 4},
      {"box turned by 45 degrees", 45, {-6, 0, 0}, {6, 0, 0}, 2 * std::sqrt(6 * 6 + 2 * 2.5f * 2.5f), 3},
      {"corner to corner", 0, {-5, 0, -5}, {5, 0, 5}, 2 * std::sqrt(2.5f * 2.5f + 7.5f * 7.5f), 3},
      {"nothing in the way", 0, {-6, 0, 5}, {6, 0, 5}, 12, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share the fixture's box, so each sets the yaw anew, including back to 0.
    box->transform().SetRotation(Engine::FromEuler(0, c.yaw, 0));
    Engine::NavPath path;
    ASSERT_TRUE(world().System<Engine::NavigationSystem>().CalculatePath(c.from, c.to, path));
    EXPECT_EQ(path.status, Engine::NavPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 2u);
    ExpectNear(path.corners.front(), c.from, 1e-4f, "first corner");
    ExpectNear(path.corners.back(), c.to, 1e-4f, "last corner");
    // The limit is half the agent radius, which leaves room for corners that cut slightly into the
    // grown outline; the length limit below likewise allows 5 percent over the ideal way.
    EXPECT_GT(PathClearance(*box, path), 0.25f) << "the path keeps clear of the box";
    EXPECT_LE(path.corners.size(), c.maxCorners);
    EXPECT_LE(path.Length(), c.shortest * 1.05f);
    for (const Vector3& corner : path.corners) EXPECT_FLOAT_EQ(corner.y, 0.0f);

    Engine::NavPath again;
    world().System<Engine::NavigationSystem>().CalculatePath(c.from, c.to, again);
    EXPECT_EQ(again.corners, path.corners) << "the same query gives the same path";
  }
}

TEST_F(NavigationTest, TargetsOffTheWalkableAreaOrWalledInGiveTheNearestReachablePoint) {
  auto& navigation = world().System<Engine::NavigationSystem>();
  Engine::NavPath path;
  // The target is moved to the nearest walkable point, here from x = -1.5 to the face at -2 less
  // the radius, and the path to that point still counts as complete.
  ASSERT_TRUE(navigation.CalculatePath({-6, 0, 0}, {-1.5f, 0, 0}, path)) << "a target inside the box";
  EXPECT_EQ(path.status, Engine::NavPathStatus::PathComplete);
  ExpectNear(path.corners.back(), {-2.5f, 0, 0}, 1e-3f, "the box's grown face");

  // The ground ends at z = 10, so the last reachable centre is at 10 - 0.5 = 9.5.
  ASSERT_TRUE(navigation.CalculatePath({0, 0, -6}, {0, 0, 30}, path)) << "a target beyond the ground";
  ExpectNear(path.corners.back(), {0, 0, 9.5f}, 1e-3f, "the ground's edge less the radius");

  // Walls all round the point (6, 0, 6).
  MakeObstacle({6, 0.5f, 4}, 0, {4, 1, 0.5f});
  // The walls overlap at their corners and leave no gap. The point inside is walkable itself but
  // cut off, hence a partial path. The outer faces lie 2.25 from the point, and with the radius
  // the nearest reachable centre is about 2.75 away, between the two limits below.
  MakeObstacle({6, 0.5f, 8}, 0, {4, 1, 0.5f});
  MakeObstacle({4, 0.5f, 6}, 0, {0.5f, 1, 4});
  MakeObstacle({8, 0.5f, 6}, 0, {0.5f, 1, 4});
  ASSERT_TRUE(navigation.CalculatePath({-6, 0, -6}, {6, 0, 6}, path));
  EXPECT_EQ(path.status, Engine::NavPathStatus::PathPartial);
  EXPECT_GT(Engine::Distance(path.corners.back(), {6, 0, 6}), 2.0f) << "it stops outside the walls";
  EXPECT_LT(Engine::Distance(path.corners.back(), {6, 0, 6}), 4.0f) << "as near as it can";
}

TEST_F(NavigationTest, MoveStaysOnTheWalkableAreaAndSlidesAlongItsEdges) {
  // Only the blocked part of an offset is lost. From (8, 5) the offset (5, 1) would end at (13,
  // 6); x is held at 9.5 while z still reaches 6. Heights in the start or the offset are dropped
  // in favour of the surface's.
  const struct {
    const char* name;
    Vector3 start;
    Vector3 offset;
    Vector3 expected;
  } cases[] = {
      {"free move", {-6, 0, 5}, {1, 0, 1}, {-5, 0, 6}},
      {"height is the surface's", {-6, 3, 5}, {1, 2, 0}, {-5, 0, 5}},
      {"stops at the ground's edge less the radius", {8, 0, 5}, {5, 0, 0}, {9.5f, 0, 5}},
      {"slides along the ground's edge", {8, 0, 5}, {5, 0, 1}, {9.5f, 0, 6}},
      {"held in the corner", {8, 0, 8}, {5, 0, 5}, {9.5f, 0, 9.5f}},
      {"stops at the box grown by the radius", {-5, 0, 0}, {4, 0, 0}, {-2.5f, 0, 0}},
      {"slides along the box", {-5, 0, 1}, {4, 0, 1}, {-2.5f, 0, 2}},
      {"starts off the ground: brought onto it first", {20, 0, 5}, {0, 0, 0}, {9.5f, 0, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& agent = MakeAgent(c.start);
    agent.Move(c.offset);
    ExpectNear(agent.transform().Position(), c.expected, 1e-3f);
    // Removing the agent at once leaves the next case with a single agent in the world.
    world().DestroyImmediate(agent.gameObject());
  }
}

TEST_F(NavigationTest, AnAgentWalksItsDestinationAroundTheBoxAndStopsThere) {
  auto& agent = MakeAgent({-6, 0, 0});
  agent.SetSpeed(4);
  ASSERT_TRUE(agent.SetDestination({6, 0, 0}));
  EXPECT_TRUE(agent.HasPath());
  const float length = agent.Path().Length();
  EXPECT_NEAR(agent.RemainingDistance(), length, 1e-3f);

  float least = 1e9f;
  float seconds = 0;
  float lastRemaining = agent.RemainingDistance();
  // The time limit ends the loop for an agent that never arrives; the HasPath check after it then
  // fails instead of the test hanging.
  while (agent.HasPath() && seconds < 10) {
    RunFrames(1);
    seconds += Testing::kFrame;
    least = std::min(least, Clearance(*box, agent.transform().Position()));
    // The remaining distance may only shrink from frame to frame, apart from rounding.
    EXPECT_LE(agent.RemainingDistance(), lastRemaining + 1e-4f);
    lastRemaining = agent.RemainingDistance();
  }
  EXPECT_FALSE(agent.HasPath());
  ExpectNear(agent.transform().Position(), {6, 0, 0}, 1e-3f, "arrived");
  EXPECT_GT(least, 0.25f) << "never touched the box";
  EXPECT_GE(seconds, length / 4) << "no faster than its speed";
  // A way of about 13.6 at speed 4 takes 3.4 seconds at the least, so roughly 4.9 seconds are
  // allowed.
  EXPECT_LE(seconds, length / 4 + 1.5f) << "speeding up and braking take about a second";
  Vector3 facing = agent.transform().Forward();
  EXPECT_GT(facing.x, 0.5f) << "it turned towards where it walked";
  RunFrames(1);
  EXPECT_EQ(agent.Velocity(), Vector3{0.0f});
}

TEST_F(NavigationTest, SwitchesLeaveTheTransformToItsOwner) {
  auto& agent = MakeAgent({-6, 0, 5});
  agent.SetUpdatePosition(false);
  agent.SetUpdateRotation(false);
  agent.SetUpdateUpAxis(false);
  // From here on the agent's own position and the object's differ: Move takes the agent from x =
  // -6 to -5 at z = 0, while the object stays at z = 5.
  agent.SetNextPosition({-6, 0, 0});
  agent.Move({1, 0, 0});
  ExpectNear(agent.NextPosition(), {-5, 0, 0}, 1e-4f, "the agent's own position");
  ExpectNear(agent.transform().Position(), {-6, 0, 5}, 1e-6f, "the object stays");

  Engine::NavPath path;
  ASSERT_TRUE(agent.CalculatePath({6, 0, 0}, path));
  ExpectNear(path.corners.front(), {-5, 0, 0}, 1e-4f, "paths start at the agent's own position");

  agent.SetSpeed(3);
  // Half a second at speed 3 covers at most 1.5 of the 4 units, so the agent is still under way
  // when its position is checked.
  agent.SetDestination({-5, 0, -4});
  RunFor(0.5f);
  ExpectNear(agent.transform().Position(), {-6, 0, 5}, 1e-6f, "steering moves only the agent's position");
  EXPECT_EQ(agent.transform().Rotation(), Engine::kIdentity);
  EXPECT_LT(agent.NextPosition().z, -0.1f);
}

TEST_F(NavigationTest, SurfacesFollowTheirObstaclesAndRefuseMisuse) {
  EXPECT_TRUE(surface->IsWalkable({5, 0, 0}));
  // No frame runs between a change and its query, so the surface has to notice the move when it is
  // asked.
  box->transform().SetPosition({5, 0.5f, 0});
  EXPECT_FALSE(surface->IsWalkable({5, 0, 0})) << "a moved obstacle carves where it now stands";
  EXPECT_TRUE(surface->IsWalkable({0, 0, 0}));
  box->SetEnabled(false);
  EXPECT_TRUE(surface->IsWalkable({5, 0, 0})) << "a disabled obstacle carves nothing";
  box->SetEnabled(true);
  // The box is 1 high, so its underside now hangs at 2.5 above the ground.
  box->transform().SetPosition({5, 3, 0});
  EXPECT_TRUE(surface->IsWalkable({5, 0, 0})) << "an obstacle above the agents' height carves nothing";

  auto& agent = MakeAgent({0, 0, 0});
  EXPECT_THROW(agent.Move({std::nanf(""), 0, 0}), std::invalid_argument);
  // A disabled agent refuses both calls with an exception. Without a surface the two differ: Move
  // throws, but SetDestination reports failure by returning false.
  agent.SetEnabled(false);
  EXPECT_THROW(agent.Move({1, 0, 0}), std::logic_error);
  EXPECT_THROW(agent.SetDestination({1, 0, 0}), std::logic_error);
  agent.SetEnabled(true);
  surface->SetEnabled(false);
  EXPECT_THROW(agent.Move({1, 0, 0}), std::logic_error) << "no surface to walk on";
  EXPECT_FALSE(agent.SetDestination({1, 0, 0}));
  EXPECT_THROW(surface->SetCellSize(0), std::invalid_argument);
}

TEST_F(NavigationTest, SurfacesCarveAgainWhenAnObstacleChangedAndOnlyThen) {
  auto& agent = MakeAgent({-8, 0, -8});
  auto& bystander = world().CreateObject("Bystander");
  auto& holder = world().CreateObject("Holder");
  // The holder stands at the origin, so the post starts at (6, 6) on x/z. Moving the holder by -12
  // later carries the post to (-6, 6) without touching the post's own transform.
  auto& post = world()
                   .CreateObject("Post", &holder.transform(), {6, 0.5f, 6})
                   .AddComponent<Engine::NavObstacle>(Vector3{1, 1, 1});
  Engine::NavObstacle* added = nullptr;
  // The steps build on one another and cannot be reordered: each starts with the obstacles as the
  // previous one left them, and several probes lie where an earlier step put something.
  const struct {
    const char* name;
    std::function<void()> change;
    Vector3 probe;
    bool walkable;
    bool carves;  // the surface builds its grid again
  } steps[] = {
      {"nothing", [] {}, {0, 0, 0}, false, false},
      {"an agent moves",
       [&] {
         agent.Move({1, 0, 0});
       },
       {0, 0, 0},
       false,
       false},
      {"another object moves",
       [&] {
         bystander.transform().SetPosition({3, 0, 3});
       },
       {6, 0, 6},
       false,
       false},
      {"the post's parent moves",
       [&] {
         holder.transform().SetPosition({-12, 0, 0});
       },
       {-6, 0, 6},
       false,
       true},
      {"the box's centre moves",
       [&] {
         box->SetCenter({0, 0, 5});
       },
       {0, 0, 5},
       false,
       true},
      {"the box shrinks",
       [&] {
         // The box is centred at z = 5 since the previous step. With size 1 and the radius it
         // covers z from 4 to 6, so the probe at z = 3, blocked at size 4, becomes free.
         box->SetSize({1, 1, 1});
       },
       {0, 0, 3},
       true,
       true},
      {"an obstacle is added",
       [&] {
         added = &MakeObstacle({-5, 0.5f, -5}, 0, {1, 1, 1});
       },
       {-5, 0, -5},
       false,
       true},
      {"the box is disabled", [&] { box->SetEnabled(false); }, {0, 0, 5}, true, true},
      {"the disabled box grows",
       [&] {
         box->SetSize({8, 1, 8});
       },
       {0, 0, 5},
       true,
       false},
      {"a frame closes up the list", [&] { RunFrames(1); }, {-5, 0, -5}, false, false},
      {"then the last one moves",
       [&] {
         // This obstacle was added last, and a frame has run since the box was disabled; its moves
         // must still be followed afterwards.
         added->transform().SetPosition({5, 0.5f, -5});
       },
       {5, 0, -5},
       false,
       true},
      {"the post is destroyed", [&] { world().DestroyImmediate(post.gameObject()); }, {-6, 0, 6}, true, true},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    // The post was added just before the first step, yet that step expects no new grid, so the
    // value read here must already account for earlier changes. The second reading comes after the
    // probe, so that a grid built on demand by the query is counted too.
    const std::uint64_t before = surface->Version();
    step.change();
    EXPECT_EQ(surface->IsWalkable(step.probe), step.walkable) << "queried in the same frame";
    EXPECT_EQ(surface->Version() != before, step.carves);
  }
}

TEST_F(NavigationTest, AgentsThatLeaveAndComeBackAreSteeredOnceAFrame) {
  std::vector<Engine::NavAgent*> agents;
  // The lanes at z = ±6 and ±8 are clear of the box, so all four agents have straight ways of
  // equal length and can be compared directly.
  for (float z : {-8.0f, -6.0f, 6.0f, 8.0f}) agents.push_back(&MakeAgent({-8, 0, z}));
  // The agents leave in different ways: the first is off during a whole frame, the third is
  // switched off and on between frames, the second goes with its object, and the fourth never
  // leaves.
  agents[0]->SetEnabled(false);
  RunFrames(1);
  agents[2]->SetEnabled(false);
  agents[2]->SetEnabled(true);
  agents[1]->gameObject().SetActive(false);
  agents[1]->gameObject().SetActive(true);
  agents[0]->SetEnabled(true);
  for (auto* agent : agents)
    ASSERT_TRUE(agent->SetDestination(agent->transform().Position() + Vector3{16, 0, 0}));
  RunFrames(30);
  const float walked = agents[0]->transform().Position().x + 8;
  EXPECT_GT(walked, 1.0f);
  // An agent steered twice in a frame would be ahead of the others and one left out would lag
  // behind; adding 8 turns x into the distance from the start.
  for (auto* agent : agents) EXPECT_NEAR(agent->transform().Position().x + 8, walked, 1e-4f);
}

}  // namespace
